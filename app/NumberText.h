#pragma once
// Reading numbers from what the user typed and writing numbers as text, the
// same way in every window. Plain C++ (no Qt): '.' or ',' read as the decimal
// point, '.' written, whatever the locale of the process.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// Lenient text-to-number conversion: skips leading blanks (space, tab), then
/// reads the longest prefix of the form [sign] digits [. digits] [e|E [sign]
/// digits] (at least one digit before or after the point), where a comma in
/// the place of the point is read as the point ("0,5" is 0.5). Whatever follows
/// is ignored; text without such a prefix ("", "abc", ".", "inf", "nan",
/// "0x" beyond its "0") reads as 0. A number beyond the double range reads as
/// ±infinity, one below it as ±0.
double ReadNumber(std::string_view text);

/// General number-to-text conversion: 15 significant digits, trailing zeros
/// dropped, exponent form ("1.5e-5", "2e+20") below 1e-4 and from 1e15 on in
/// magnitude. -0 is written "0"; NaN and infinities as "nan", "inf", "-inf".
std::string NumberText(double value);

/// The general conversion with `digits` significant digits (1 to 15) in place
/// of 15: rounded, trailing zeros dropped, exponent form below 1e-4 and from
/// 10^digits on in magnitude ("1.23e+5" at three digits), exponent without
/// leading zeros. NumberTextDigits(v, 15) == NumberText(v). Where the
/// rounding would pass the double range (1.8e308 for the largest double at
/// two digits), as many more digits as keep it within the range, and where
/// none up to 15 does, the largest 15-digit text within it
/// ("1.79769313486231e+308"): never a text that reads back as infinity, nor
/// one cut short of the number by more than its last digit.
std::string NumberTextDigits(double value, int digits);

/// The fitting conversion of a result: the general conversion with as many
/// significant digits as `fits` accepts, at most 15, tried from 15 down. The
/// number is rounded to fewer digits, never cut: sign, point and exponent
/// always show. When not even one digit fits, the shortest of the texts.
/// The window layer passes a test of the text's width in the control's font
/// (Window::SetNumber); a test here may pass a length limit.
std::string FittedNumberText(double value, const std::function<bool(std::string_view)>& fits);

/// The text of a root of the cubic, real part re and imaginary part im
/// [cm³/mol]: the conversion of re for a real root (im exactly 0), else
/// text(re) + " and " + text(im) + "·i" (U+00B7 MIDDLE DOT, then i). With a
/// `fits` test both parts take the same, largest number of digits that fits,
/// and " and " and "·i" always show; without one, 15 digits. A root that
/// is no finite number (Volume's +∞ for a root beyond the double range)
/// reads "no solution".
std::string RootText(double re, double im, const std::function<bool(std::string_view)>& fits = {});

/// An integer as plain decimal digits with a leading '-' when negative.
std::string IntegerText(std::int64_t value);
