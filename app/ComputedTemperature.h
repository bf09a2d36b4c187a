#pragma once
// The "in K" / "in ˚C" pair beside a computed temperature: choosing a unit
// rewrites the unit label and the result from the shared TempKelvin.

#include "app/Window.h"

/// When the radio button `radio` ("Kelvin" or "Celsius") of `window` is on:
/// the unit label `unit` reads "Kelvin" or "˚Celsius" and the label `result`
/// shows TempKelvin in that unit. Otherwise (its button just went off) nothing.
void ShowComputedTemperature(Window& window, const char* radio, const char* unit, const char* result);
