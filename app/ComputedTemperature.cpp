#include "app/ComputedTemperature.h"

#include <cstring>

#include "engine/core/Constants.h"
#include "engine/core/State.h"

void ShowComputedTemperature(Window& window, const char* radio, const char* unit, const char* result)
{
    if (!window.IsOn(radio)) return;
    const bool celsius = std::strcmp(radio, "Celsius") == 0;
    window.SetText(unit, celsius ? "˚Celsius" : "Kelvin");
    window.SetNumber(result, celsius ? Globals::TempKelvin - Globals::kCelsiusOffset : Globals::TempKelvin);
}
