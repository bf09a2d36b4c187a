#include "app/ComputedTemperature.h"

#include <cstring>

#include "engine/core/Constants.h"
#include "engine/core/State.h"

namespace {

bool IsCelsius(const char* radio) { return std::strcmp(radio, "Celsius") == 0; }

void ShowUnit(Window& window, const char* radio, const char* unit)
{
    window.SetText(unit, IsCelsius(radio) ? "˚Celsius" : "Kelvin");
}

}  // namespace

void ShowComputedTemperature(Window& window, const char* radio, const char* unit, const char* result)
{
    if (!window.IsOn(radio)) return;
    ShowUnit(window, radio, unit);
    window.SetNumber(result, IsCelsius(radio) ? Globals::TempKelvin - Globals::kCelsiusOffset : Globals::TempKelvin);
}

void ShowTypedTemperatureUnit(Window& window, const char* radio, const char* unit)
{
    if (window.IsOn(radio)) ShowUnit(window, radio, unit);
}

double ReadTypedKelvin(const Window& window, const char* field)
{
    return window.Number(field) + (window.IsOn("Celsius") ? Globals::kCelsiusOffset : 0.0);
}
