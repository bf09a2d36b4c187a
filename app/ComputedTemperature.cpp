#include "app/ComputedTemperature.h"

#include <cmath>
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

void ShowComputedTemperature(Window& window, const char* radio, const char* unit, const char* result, bool found)
{
    if (!window.IsOn(radio)) return;
    ShowUnit(window, radio, unit);
    const double T = Globals::TempKelvin;
    // A failed search leaves 0 K (or nothing) behind: in ˚C that would read
    // as −273.15, a temperature of no point at all.
    if (!found || !std::isfinite(T) || !(T > 0.0)) return;
    window.SetNumber(result, IsCelsius(radio) ? T - Globals::kCelsiusOffset : T);
}

void ShowTypedTemperatureUnit(Window& window, const char* radio, const char* unit)
{
    if (window.IsOn(radio)) ShowUnit(window, radio, unit);
}

double ReadTypedKelvin(const Window& window, const char* field)
{
    return window.Number(field) + (window.IsOn("Celsius") ? Globals::kCelsiusOffset : 0.0);
}
