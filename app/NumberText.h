#pragma once
// Reading numbers from what the user typed and writing numbers as text, the
// same way in every window. Plain C++ (no Qt), '.' as the decimal point
// whatever the locale of the process.

#include <cstdint>
#include <string>
#include <string_view>

/// Lenient text-to-number conversion: skips leading blanks (space, tab), then
/// reads the longest prefix of the form [sign] digits [. digits] [e|E [sign]
/// digits] (at least one digit before or after the point). Whatever follows
/// is ignored; text without such a prefix ("", "abc", ".", "inf", "nan",
/// "0x" beyond its "0") reads as 0. A number beyond the double range reads as
/// ±infinity, one below it as ±0.
double ReadNumber(std::string_view text);

/// General number-to-text conversion: 15 significant digits, trailing zeros
/// dropped, exponent form ("1.5e-5", "2e+20") below 1e-4 and from 1e15 on in
/// magnitude. -0 is written "0"; NaN and infinities as "nan", "inf", "-inf".
std::string NumberText(double value);

/// An integer as plain decimal digits with a leading '-' when negative.
std::string IntegerText(std::int64_t value);
