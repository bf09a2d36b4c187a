#include "engine/core/Counts.h"

#include <cmath>

namespace Globals {

std::optional<std::int64_t> ToCount(double v)
{
    const double r = std::round(v);
    // 2⁶³ is exact as a double; every double below it converts safely.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(r >= -kLimit && r < kLimit)) return std::nullopt;
    return static_cast<std::int64_t>(r);
}

std::optional<std::int64_t> AddCounts(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
    return sum;
}

}  // namespace Globals
