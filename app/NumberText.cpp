#include "app/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Magnitude of a well-formed unsigned number that lies outside the double
/// range: infinity when its decimal order of magnitude is positive, else 0.
double OutOfRange(std::string_view number)
{
    long long order = 0;  // decimal position of the first non-zero digit
    bool seenNonZero = false;
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') { afterPoint = true; continue; }
        if (!seenNonZero && c != '0') seenNonZero = true;
        if (seenNonZero && !afterPoint) ++order;
        if (!seenNonZero && afterPoint) --order;
    }
    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        bool minus = false;
        if (number[i] == '+' || number[i] == '-') minus = number[i++] == '-';
        // Saturate far beyond any order a text can hold in its digits, so that
        // mantissa and exponent are weighed together: "1" with 100 001 zeros
        // and "e-1000000" is below the double range, not above it.
        for (; i < number.size(); ++i) {
            if (exponent < 1000000000000000LL) exponent = exponent * 10 + (number[i] - '0');
        }
        if (minus) exponent = -exponent;
    }
    return order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

/// Whether a written number reads back as a finite double.
bool ReadsBackFinite(const std::string& text)
{
    double back = 0.0;
    const char* first = text.data() + (text[0] == '-' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), back);
    (void)end;
    return error != std::errc::result_out_of_range && std::isfinite(back);
}

/// Rounded to nearest, the largest doubles come out above the double range
/// ("1.79769313486232e+308" reads back as ∞); those are cut toward zero.
std::string WithinRange(double value, int digits, const std::string& rounded)
{
    if (ReadsBackFinite(rounded)) return rounded;

    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, 16);
    const std::string full(buffer, result.ptr);  // [-]d.dddddddddddddddde+308
    const std::size_t e = full.find('e');
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i)
        if (IsDigit(full[i])) mantissa += full[i];
    mantissa.resize(static_cast<std::size_t>(digits));
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    std::string text;
    text.reserve(full.size() + 1);
    if (value < 0) text.push_back('-');
    text.push_back(mantissa[0]);
    if (mantissa.size() > 1) {
        text.push_back('.');
        text.append(mantissa, 1);
    }
    text.append(full, e);
    return text;
}

}  // namespace

double ReadNumber(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;

    const std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const bool negative = i > start && text[start] == '-';

    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) { ++i; ++digits; }
    // A decimal comma, as many desktops write decimals, stands for the point.
    std::size_t point = std::string_view::npos;
    if (i < n && (text[i] == '.' || text[i] == ',')) {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < n && IsDigit(text[j])) { ++j; ++fraction; }
        // A point belongs to the number only beside a digit: "5." and ".5"
        // are numbers, "." alone is not.
        if (digits + fraction > 0) {
            point = i;
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0) return 0.0;

    // The exponent counts only when at least one digit follows "e" or "e-";
    // "2e" and "2e+" read as 2.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) ++j;
            i = j;
        }
    }

    // from_chars takes no '+' and works in the "C" format whatever the locale.
    std::size_t first = start;
    if (text[first] == '+' || text[first] == '-') ++first;
    std::string number(text.substr(first, i - first));
    if (point != std::string_view::npos) number[point - first] = '.';
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    (void)end;
    if (error == std::errc::result_out_of_range) value = OutOfRange(number);
    return negative ? -value : value;
}

std::string NumberText(double value) { return NumberTextDigits(value, 15); }

std::string NumberTextDigits(double value, int digits)
{
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0.0) return "0";
    digits = std::clamp(digits, 1, 15);

    // Fifteen significant digits at most: every decimal of up to fifteen
    // digits comes back as typed (0.999999999999 stays, 298.15 - 273.15 shows
    // 25), while the last binary digits of a sum such as 0.1 + 0.2 do not show.
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    // Near the top of the double range the rounded text may read back as
    // infinity ("2e+308" for 1.8e308). A digit fewer cut off would misstate
    // the number by up to a unit of its first digit, so more digits are
    // taken until the rounding stays within the range, and only where no
    // fifteen-digit rounding does is the number cut, at fifteen digits.
    while (std::fabs(value) > 1e308 && digits < 15 && !ReadsBackFinite(text)) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, ++digits);
        text.assign(buffer, result.ptr);
    }
    if (std::fabs(value) > 1e308) text = WithinRange(value, digits, text);

    // Shorten the exponent "e-05" to "e-5"; %g-style output keeps two digits.
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        std::size_t first = e + 2;
        while (first + 1 < text.size() && text[first] == '0') text.erase(first, 1);
    }
    return text;
}

namespace {

/// The text that `make` gives for the largest digit count that fits, else
/// the shortest of all.
std::string Fitted(const std::function<std::string(int)>& make,
                   const std::function<bool(std::string_view)>& fits)
{
    std::string shortest;
    for (int digits = 15; digits >= 1; --digits) {
        std::string text = make(digits);
        if (!fits || fits(text)) return text;
        if (shortest.empty() || text.size() < shortest.size()) shortest = std::move(text);
    }
    return shortest;
}

}  // namespace

std::string FittedNumberText(double value, const std::function<bool(std::string_view)>& fits)
{
    return Fitted([value](int digits) { return NumberTextDigits(value, digits); }, fits);
}

std::string RootText(double re, double im, const std::function<bool(std::string_view)>& fits)
{
    // A root beyond the double range is no number a user can read back.
    if (!std::isfinite(re) || !std::isfinite(im)) return "no solution";
    if (im == 0.0) return FittedNumberText(re, fits);
    return Fitted(
        [re, im](int digits) {
            return NumberTextDigits(re, digits) + " and " + NumberTextDigits(im, digits) + "\u00B7i";
        },
        fits);
}

std::string IntegerText(std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
