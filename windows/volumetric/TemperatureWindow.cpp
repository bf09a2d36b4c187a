/*
 * Solves for the mixture's temperature at a typed molar volume and pressure, and shows it in
 * kelvin or degrees Celsius. The calculate action passes a convergence flag to Temperature and
 * also checks that the result is a state of the fluid. Only a temperature that passes both checks
 * is written to the shared Globals::TempKelvin. The typed volume and pressure are never stored.
 * The unit buttons hand the result field and its label to ShowComputedTemperature.
 */
#include "windows/volumetric/TemperatureWindow.h"

#include "app/ComputedTemperature.h"
#include "app/FailureTexts.h"
#include "engine/engine.h"

TemperatureWindow::TemperatureWindow()
    // Built hidden: it shows only when its opener calls Show().
    : Window({.title = "Temperatures",
              .width = 470,
              .height = 270,
              .placement = Placement::Centred,
              .visible = false})
{
    Build({
        StaticText("MolarVolume", "Molar Volume", 20, 20, 130, 25).Size(16),
        RoundRectangle("RoundRectangle1", 20, 180, 430, 70),
        StaticText("Temperature", "Temperature", 34, 188, 115, 25).Size(16).In("RoundRectangle1"),
        StaticText("Result", "", 160, 188, 120, 25).Size(16).In("RoundRectangle1"),
        StaticText("StaticText4", "Kelvin", 290, 188, 80, 25).Size(16).In("RoundRectangle1"),
        RadioButton("Kelvin", "in K", 377, 195, 56, 20).Size(12).In("RoundRectangle1").Set("units").On(),
        RadioButton("Celsius", "in ˚C", 377, 216, 56, 20).Size(12).In("RoundRectangle1").Set("units"),
        GroupBox("GroupBox1", "", 370, 188, 70, 54).In("RoundRectangle1"),
        StaticText("Pressure", "Pressure", 20, 60, 130, 25).Size(16),
        EditField("dataEntry", 155, 20, 120, 25).Size(16),
        EditField("dataEntry1", 155, 60, 120, 25).Size(16),
        PushButton("calculate", "calculate", 185, 120, 100, 30).Size(18).Default(),
        StaticText("StaticText1", "cm /mol", 285, 20, 80, 25).Size(16),
        Superscript("StaticText2", "3", "StaticText1", 16, 20).Size(12),
        StaticText("StaticText3", "MPa", 285, 60, 80, 25).Size(16),
        PushButton("Clear", "clear", 400, 20, 50, 20).Size(10),
    });
    OnAction("Kelvin", &TemperatureWindow::Kelvin_Action);
    OnAction("Celsius", &TemperatureWindow::Celsius_Action);
    OnAction("calculate", &TemperatureWindow::calculate_Action);
    OnAction("Clear", &TemperatureWindow::Clear_Action);
}

// Passes the result field and its unit label StaticText4, so the shown temperature follows the
// chosen unit.
void TemperatureWindow::Kelvin_Action() { ShowComputedTemperature(*this, "Kelvin", "StaticText4", "Result"); }

void TemperatureWindow::Celsius_Action() { ShowComputedTemperature(*this, "Celsius", "StaticText4", "Result"); }

void TemperatureWindow::calculate_Action()
{
    using namespace Globals;
    // Volume and pressure stay local; unlike the pressure window, this window puts neither into
    // Globals.
    const double V = Number("dataEntry");
    const double P = Number("dataEntry1");
    // Starts false, so the result is refused unless Temperature reports convergence.
    bool converged = false;
    const double T = Temperature(fraction, P, V, &converged);
    // A temperature that was not found is neither stored nor shown; nor is
    // one where (T, V) is no state of the fluid, as for a composition of no
    // species, whose "temperature" is that of an ideal gas of nothing.
    if (!converged || !IsFluidState(fraction, {.TempKelvin = T, .MolarVolume = V})) {
        SetText("Result", kNoSolutionText);
        return;
    }
    // Written only after both checks pass, so a failed solve keeps the previous TempKelvin.
    TempKelvin = T;
    // Both buttons belong to the set "units", so one of these writes applies. TempKelvin itself
    // stays in kelvin, and only the shown number is shifted by kCelsiusOffset.
    if (IsOn("Celsius")) SetNumber("Result", TempKelvin - kCelsiusOffset);
    if (IsOn("Kelvin")) SetNumber("Result", TempKelvin);
}

// Empties the fields only; TempKelvin keeps the last accepted temperature.
void TemperatureWindow::Clear_Action()
{
    SetText("dataEntry", QString());
    SetText("dataEntry1", QString());
    SetText("Result", QString());
}
