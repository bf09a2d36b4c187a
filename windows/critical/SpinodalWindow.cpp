#include "windows/critical/SpinodalWindow.h"

#include "app/FailureTexts.h"
#include "engine/core/Mixture.h"
#include "engine/core/State.h"
#include "engine/stability/SpinodalSearch.h"
#include "app/ComputedTemperature.h"

SpinodalWindow::SpinodalWindow() : Window({.title = "Untitled", .width = 460, .height = 510})
{
    using namespace PictureCatalogue;
    Build({
        RoundRectangle("RoundRectangle1", 20, 330, 420, 135),
        StaticText("Pressure", "Pressure", 35, 415, 105, 24).Size(16).In("RoundRectangle1"),
        StaticText("ResultP", "", 145, 415, 135, 24).Size(16).In("RoundRectangle1"),
        StaticText("StaticText4", "Kelvin", 285, 355, 80, 24).Size(16).In("RoundRectangle1"),
        RadioButton("Kelvin", "in K", 374, 348, 58, 20).Size(12).On().In("RoundRectangle1"),
        RadioButton("Celsius", "in ˚C", 374, 370, 58, 20).Size(12).In("RoundRectangle1"),
        GroupBox("GroupBox1", "", 368, 341, 66, 54).In("RoundRectangle1"),
        StaticText("Temperature", "Temperature", 35, 355, 105, 24).Size(16).In("RoundRectangle1"),
        StaticText("ResultT", "", 145, 355, 135, 24).Size(16).In("RoundRectangle1"),
        StaticText("StaticText10", "MPa", 285, 415, 60, 24).Size(16).In("RoundRectangle1"),
        StaticText("StaticText1", "Spinodal\ndefinition", 28, 25, 100, 48).Size(18).MultiLine(),
        PushButton("calculate", "calculate", 175, 283, 110, 32).Size(18).Default(),
        StaticText("StaticText2", "cm /mol", 282, 242, 75, 24).Size(16),
        Superscript("StaticText3", "3", "StaticText2", 10, 14).Size(12),
        StaticText("StaticText5", "where", 20, 160, 45, 18).Size(12),
        StaticText("StaticText6", "where A represents the Helmholtz Energy", 70, 207, 300, 18).Size(12),
        StaticText("StaticText7", "*", 103, 22, 12, 16).Size(12),
        StaticText("StaticText8", "* Spinodal is also known as the \"stability limit\"", 175, 475, 270, 16)
            .Size(10)
            .RightAligned(),
        StaticText("StaticText9", "etc.", 400, 160, 40, 18).Size(12),
        StaticText("MolarVolume", "Molar Volume", 20, 242, 110, 24).Size(16),
        EditField("dataEntry", 135, 239, 140, 28).Size(16),
        PushButton("Clear", "clear", 395, 243, 50, 22).Size(10),
        Canvas("Canvas1", 130, 20, 295, 100).Picture(spinodal_295),
        Canvas("Canvas2", 65, 140, 161, 60).Picture(AVV_161),
        Canvas("Canvas3", 235, 140, 161, 60).Picture(ANV_166),
    });
    OnAction("Kelvin", &SpinodalWindow::Kelvin_Action);
    OnAction("Celsius", &SpinodalWindow::Celsius_Action);
    OnAction("calculate", &SpinodalWindow::calculate_Action);
    OnAction("Clear", &SpinodalWindow::Clear_Action);
}

void SpinodalWindow::Kelvin_Action() { ShowComputedTemperature(*this, "Kelvin", "StaticText4", "ResultT"); }

void SpinodalWindow::Celsius_Action() { ShowComputedTemperature(*this, "Celsius", "StaticText4", "ResultT"); }

void SpinodalWindow::calculate_Action()
{
    using namespace Globals;
    // No range check here: the search finds nothing where the volume is no
    // state of the fluid (empty, text, negative, at or below b).
    const double V = Number("dataEntry");
    TempKelvin = SpinodalTemperature(fraction, V, kSpinodalWindowStarts);
    SetOn("Kelvin", true);
    SetText("StaticText4", "Kelvin");
    if (TempKelvin > 0.0) {
        SetNumber("ResultT", TempKelvin);
        PresMPa = Pressure(fraction, TempKelvin, V);
        SetNumber("ResultP", PresMPa);
    } else {
        SetText("ResultT", kNoSolutonText);
        SetText("ResultP", kNoSolutionText);
    }
}

void SpinodalWindow::Clear_Action()
{
    SetText("dataEntry", "");
    SetText("ResultT", "");
    SetText("ResultP", "");
}
