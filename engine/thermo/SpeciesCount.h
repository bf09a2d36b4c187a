#pragma once
// Which species of a composition take part in the per-species sums of the
// thermodynamic functions.

#include <cstdint>
#include <optional>

namespace Globals {

/// Count of a mole fraction in units of 1/PrecisionFactor: the nearest integer
/// to PrecisionFactor·x [-]. No count when the product is NaN, infinite or
/// beyond 64 bits; such a fraction counts as absent everywhere.
std::optional<std::int64_t> SpeciesCount(double x);

/// True when x has a count greater than 0, i.e. x ≳ 1/PrecisionFactor: zero,
/// tiny, negative and non-countable fractions are absent.
bool SpeciesPresent(double x);

}  // namespace Globals
