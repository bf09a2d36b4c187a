#include "engine/core/FluidState.h"

#include <cmath>

#include "engine/core/Mixture.h"

namespace Globals {

bool IsFluidState(const Composition& x, double T, double P, double V)
{
    if (!(std::isfinite(T) && T > 0.0 && std::isfinite(P) && P > 0.0 && std::isfinite(V))) return false;
    return V > bMixture(x);
}

}  // namespace Globals
