#include "app/ComputedTemperature.h"

#include <cmath>
#include <cstring>

#include "app/FailureTexts.h"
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
    const double T = Globals::TempKelvin;
    if (std::isfinite(T) && T > 0.0) {
        window.SetNumber(result, IsCelsius(radio) ? T - Globals::kCelsiusOffset : T);
        return;
    }
    // 0 K, left at start-up or by a failed search, is no temperature: in ˚C
    // it would read −273.15. A failure text holds in either unit; a number
    // shown before would now stand under the other unit's name.
    const QString shown = window.Text(result);
    if (shown != kNoSolutionText && shown != kNoSolutonText) window.SetText(result, QString());
}

void ShowTypedTemperatureUnit(Window& window, const char* radio, const char* unit)
{
    if (window.IsOn(radio)) ShowUnit(window, radio, unit);
}

double ReadTypedKelvin(const Window& window, const char* field)
{
    return window.Number(field) + (window.IsOn("Celsius") ? Globals::kCelsiusOffset : 0.0);
}
