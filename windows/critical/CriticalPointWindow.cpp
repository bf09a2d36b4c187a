#include "windows/critical/CriticalPointWindow.h"

#include "app/FailureTexts.h"
#include "app/Registry.h"
#include "engine/core/Mixture.h"
#include "engine/core/State.h"
#include "engine/critical/CriticalPointSearch.h"
#include "engine/critical/PseudoCritical.h"
#include "app/ComputedTemperature.h"
#include "windows/critical/Explain.h"
#include "windows/critical/MathAnal.h"

namespace {

/// A caption, result and unit of the pseudo-critical block.
Control PseudoText(const char* name, const char* text, int left, int top, int width)
{
    return StaticText(name, text, left, top, width, 20).Size(14);
}

/// A caption, result or unit of the critical point, inside the group.
Control ResultText(const char* name, const char* text, int left, int top, int width)
{
    return StaticText(name, text, left, top, width, 24).Size(16).In("GroupBox1");
}

}  // namespace

CriticalPointWindow::CriticalPointWindow() : Window({.title = "Critical Point", .width = 450, .height = 670})
{
    Build({
        StaticText("StaticText1",
                   "Determinant of matrices with elements of the derivatives of the Helmholtz Energy as a "
                   "function of volume (V), temperature (T) and amount of substance (n)",
                   135, 15, 300, 60)
            .Size(12)
            .MultiLine(),
        StaticText("StaticText2", "Definition", 20, 20, 105, 24).Size(18),
        PseudoText("ResultPseudoV", "", 150, 125, 150),
        PseudoText("ResultPseudoT", "", 150, 150, 150),
        PseudoText("ResultPseudoP", "", 150, 175, 150),
        GroupBox("GroupBox1", "Sectant Method (root-finding)", 15, 210, 420, 390).Size(16).Italic(),
        StaticText("Homogen", "First-guess Molar Volume", 30, 262, 170, 20).Size(14).In("GroupBox1"),
        StaticText("Homogen1", "V2", 210, 280, 22, 20).Size(14).In("GroupBox1"),
        StaticText("VcmText1", "cm /mol", 355, 247, 65, 20).Size(14).In("GroupBox1"),
        StaticText("VcmText11", "cm /mol", 355, 280, 65, 20).Size(14).In("GroupBox1"),
        Superscript("StaticText3", "3", "VcmText1", 8, 13).Size(11).In("GroupBox1"),
        Superscript("StaticText4", "3", "VcmText11", 8, 13).Size(11).In("GroupBox1"),
        EditField("dataEntry1", 235, 244, 115, 26).Size(14).In("GroupBox1"),
        EditField("dataEntry2", 235, 277, 115, 26).Size(14).In("GroupBox1"),
        ResultText("MolarVolume", "Molar Volume", 30, 370, 115),
        PushButton("calculate", "calculate", 170, 318, 110, 32).Size(18).Default().In("GroupBox1"),
        ResultText("Temperature", "Temperature", 30, 420, 115),
        ResultText("StaticText5", "MPa", 290, 470, 60),
        RadioButton("Kelvin", "in K", 367, 408, 58, 20).Size(12).On().In("GroupBox1"),
        RadioButton("Celsius", "in ˚C", 367, 430, 58, 20).Size(12).In("GroupBox1"),
        GroupBox("GroupBox2", "", 361, 401, 66, 54).In("GroupBox1"),
        ResultText("Pressure", "Pressure", 30, 470, 115),
        ResultText("ResultV", "", 150, 370, 135),
        ResultText("StaticText6", "cm /mol", 290, 370, 70),
        Superscript("StaticText7", "3", "StaticText6", 10, 14).Size(12).In("GroupBox1"),
        ResultText("StaticText8", "Kelvin", 290, 420, 70),
        ResultText("ResultT", "", 150, 420, 135),
        ResultText("ResultP", "", 150, 470, 135),
        StaticText("StaticText9", "*", 352, 366, 10, 16).Size(12).In("GroupBox1"),
        StaticText("StaticText10",
                   "* the pseudo-critical molar volume is equal to the critical molar volume for pure "
                   "gases. Temperature and pressure may differ.",
                   175, 530, 250, 60)
            .Size(10)
            .MultiLine()
            .In("GroupBox1"),
        StaticText("Homogen11", "V1", 210, 247, 22, 20).Size(14).In("GroupBox1"),
        StaticText("StaticText11", "Pseudo-critical Conditions", 20, 90, 240, 24).Size(18),
        PseudoText("PseudoV", "Molar Volume", 40, 125, 105),
        PushButton("Analysis", "Mathematical Analysis", 210, 620, 150, 28).Size(12),
        StaticText("StaticText12", "In case of a curious solution:", 25, 625, 180, 20).Size(12),
        PseudoText("PseudoT", "Temperature", 40, 150, 105),
        PseudoText("PseudoP", "Pressure", 40, 175, 105),
        PseudoText("VcmText", "cm /mol", 305, 125, 65),
        PseudoText("KelvinText", "Kelvin", 305, 150, 65),
        PseudoText("MPaText", "MPa", 305, 175, 65),
        Superscript("StaticText13", "3", "VcmText", 8, 13).Size(11),
        PushButton("pseudo", "Explain", 370, 93, 60, 20).Size(10),
    });
    OnAction("calculate", &CriticalPointWindow::calculate_Action);
    OnAction("Kelvin", &CriticalPointWindow::Kelvin_Action);
    OnAction("Celsius", &CriticalPointWindow::Celsius_Action);
    OnAction("Analysis", &CriticalPointWindow::Analysis_Action);
    OnAction("pseudo", &CriticalPointWindow::pseudo_Action);
}

void CriticalPointWindow::calculate_Action()
{
    using namespace Globals;
    // The pure fluid's critical volume is the pseudo-critical one as shown.
    const double Vpc = Number("ResultPseudoV");
    const CriticalPoint cp = CriticalPointSearch(fraction, Vpc, Number("dataEntry1"), Number("dataEntry2"));
    SetOn("Kelvin", true);
    SetText("StaticText8", "Kelvin");
    TempKelvin = cp.T;
    PresMPa = cp.T > 0.0 && cp.V > 0.0 ? Pressure(fraction, cp.T, cp.V) : 0.0;
    if (cp.converged && cp.T > 0.0) {
        SetNumber("ResultT", cp.T);
        SetNumber("ResultV", cp.V);
        SetNumber("ResultP", PresMPa);
    } else {
        SetText("ResultT", kNoSolutionText);
        SetText("ResultV", kNoSolutionText);
        SetText("ResultP", kNoSolutionText);
    }
}

void CriticalPointWindow::Kelvin_Action() { ShowComputedTemperature(*this, "Kelvin", "StaticText8", "ResultT"); }

void CriticalPointWindow::Celsius_Action() { ShowComputedTemperature(*this, "Celsius", "StaticText8", "ResultT"); }

void CriticalPointWindow::Analysis_Action() { Instance<MathAnal>()->Show(); }

void CriticalPointWindow::pseudo_Action() { Instance<Explain>()->Show(); }

void CriticalPointWindow::Event_Activate()
{
    // Every activation recomputes the block from the current composition and
    // replaces the first guesses, typed ones included.
    const Globals::PseudoCriticalPoint pc = Globals::PseudoCriticalConditions(Globals::fraction);
    if (!pc.valid) {
        SetText("ResultPseudoV", kNoSolutionText);
        SetText("ResultPseudoT", kNoSolutionText);
        SetText("ResultPseudoP", kNoSolutionText);
        SetText("dataEntry1", "");
        SetText("dataEntry2", "");
        return;
    }
    SetNumber("ResultPseudoV", pc.Vpc);
    SetNumber("ResultPseudoT", pc.Tpc);
    SetNumber("ResultPseudoP", pc.Ppc);
    SetNumber("dataEntry1", pc.FirstGuess1());
    SetNumber("dataEntry2", pc.FirstGuess2());
}
