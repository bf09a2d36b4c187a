#pragma once
// The "in K" / "in ˚C" pair beside a temperature. Beside a computed
// temperature, choosing a unit rewrites the unit label and the result from
// the shared TempKelvin; beside a typed temperature, it rewrites the unit
// label only, and the field is read in that unit at the next calculation.

#include "app/Window.h"

/// When the radio button `radio` ("Kelvin" or "Celsius") of `window` is on:
/// the unit label `unit` reads "Kelvin" or "˚Celsius" and the label `result`
/// shows TempKelvin in that unit wherever it holds a temperature (finite,
/// above 0 K), whichever window stored it. Where it holds none (0 K at
/// start-up or after a failed search, or not finite), `result` shows no
/// number: a failure text stays, a number goes. When the button just went
/// off, nothing.
void ShowComputedTemperature(Window& window, const char* radio, const char* unit, const char* result);

/// Kelvin_Action / Celsius_Action of a pair beside a typed temperature: when
/// `radio` is on, the unit label `unit` reads "Kelvin" or "˚Celsius". The
/// typed number, TempKelvin and every result stay as they are.
void ShowTypedTemperatureUnit(Window& window, const char* radio, const char* unit);

/// The temperature [K] typed in `field`, read in the unit the pair gives: the
/// lenient reading, plus kCelsiusOffset when "Celsius" is on. An empty field,
/// or one without a number, reads as 0 like any other: 0 K in K, 273.15 K in
/// ˚C. Whatever refuses 0 K refuses the empty field in K alike.
double ReadTypedKelvin(const Window& window, const char* field);
