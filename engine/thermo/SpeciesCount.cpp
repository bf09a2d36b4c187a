#include "engine/thermo/SpeciesCount.h"

#include "engine/core/Counts.h"
#include "engine/core/State.h"

namespace Globals {

std::optional<std::int64_t> SpeciesCount(double x)
{
    return ToCount(static_cast<double>(PrecisionFactor) * x);
}

bool SpeciesPresent(double x)
{
    const std::optional<std::int64_t> n = SpeciesCount(x);
    return n && *n > 0;
}

}  // namespace Globals
