/*
 * Computes the mixture's pressure from a typed molar volume and temperature, and opens the
 * isochore window. The calculate action writes both inputs into the shared Globals state
 * (TempKelvin and MolarVolumes[0]) before it evaluates the pressure. The isochore window therefore
 * sees the latest molar volume even when no pressure exists there. The unit buttons only relabel
 * the typed temperature, and clear empties the fields without touching the shared values.
 */
#include "windows/volumetric/PressureWindow.h"

#include "app/ComputedTemperature.h"
#include "app/FailureTexts.h"
#include "app/Registry.h"
#include "engine/engine.h"
#include "windows/volumetric/Isochore.h"

// Kelvin starts selected, and calculate is the default button.
PressureWindow::PressureWindow()
    : Window({.title = "Pressures", .width = 470, .height = 290, .placement = Placement::Centred})
{
    Build({
        RoundRectangle("RoundRectangle1", 70, 190, 330, 35),
        StaticText("Pressure", "Pressure", 80, 195, 100, 25).Size(16).In("RoundRectangle1"),
        StaticText("Result", "", 205, 195, 120, 25).Size(16).In("RoundRectangle1"),
        StaticText("StaticText4", "MPa", 340, 195, 45, 25).Size(16).In("RoundRectangle1"),
        StaticText("MolarVolume", "Molar Volume", 20, 20, 130, 25).Size(16),
        StaticText("Temperature", "Temperature", 20, 60, 130, 25).Size(16),
        EditField("dataEntry", 155, 20, 120, 25).Size(16),
        EditField("dataEntry1", 155, 60, 120, 25).Size(16),
        PushButton("calculate", "calculate", 185, 130, 100, 30).Size(18).Default(),
        StaticText("StaticText1", "cm /mol", 285, 20, 75, 25).Size(16),
        Superscript("StaticText2", "3", "StaticText1", 16, 20).Size(12),
        StaticText("StaticText3", "Kelvin", 285, 60, 70, 25).Size(16),
        RadioButton("Kelvin", "in K", 382, 67, 56, 20).Size(12).Set("units").On(),
        RadioButton("Celsius", "in ˚C", 382, 88, 56, 20).Size(12).Set("units"),
        GroupBox("GroupBox1", "", 375, 60, 70, 54),
        PushButton("Clear", "clear", 400, 20, 50, 20).Size(10),
        PushButton("PushButton1", "Isochore calculation", 310, 245, 140, 25).Size(12),
    });
    OnAction("calculate", &PressureWindow::calculate_Action);
    OnAction("Kelvin", &PressureWindow::Kelvin_Action);
    OnAction("Celsius", &PressureWindow::Celsius_Action);
    OnAction("Clear", &PressureWindow::Clear_Action);
    OnAction("PushButton1", &PressureWindow::PushButton1_Action);
}

void PressureWindow::calculate_Action()
{
    using namespace Globals;
    // Both inputs are stored before the pressure is tried, so a failed calculation still leaves
    // them in Globals.
    TempKelvin = ReadTypedKelvin(*this, "dataEntry1");
    MolarVolumes[0] = Number("dataEntry");
    // No pressure at or below the co-volume, below 0 K or off the double range.
    if (const std::optional<double> P = StatePressure(fraction, TempKelvin, MolarVolumes[0]))
        SetNumber("Result", *P);
    else
        SetText("Result", kNoSolutionText);
}

// Relabels StaticText3, the unit label beside the temperature field.
void PressureWindow::Kelvin_Action() { ShowTypedTemperatureUnit(*this, "Kelvin", "StaticText3"); }

void PressureWindow::Celsius_Action() { ShowTypedTemperatureUnit(*this, "Celsius", "StaticText3"); }

// Empties the fields only, so TempKelvin and MolarVolumes[0] keep the last inputs that calculate
// stored.
void PressureWindow::Clear_Action()
{
    SetText("dataEntry", QString());
    SetText("dataEntry1", QString());
    SetText("Result", QString());
}

// The isochore window works along MolarVolumes[0], which is the molar volume last stored by
// calculate here.
void PressureWindow::PushButton1_Action() { Instance<Isochore>()->Show(); }
