#pragma once
// Conversion of doubles into exact 64-bit counts, the one place where the
// program turns a double into an integer.

#include <cstdint>
#include <optional>

namespace Globals {

/// Rounds v to the nearest integer (halves away from zero). No count when v is
/// NaN, infinite or outside the signed 64-bit range.
std::optional<std::int64_t> ToCount(double v);

/// a + b, or no count when the sum leaves the signed 64-bit range.
std::optional<std::int64_t> AddCounts(std::int64_t a, std::int64_t b);

}  // namespace Globals
