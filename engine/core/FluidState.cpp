#include "engine/core/FluidState.h"

#include <cmath>

#include "engine/core/Mixture.h"

namespace Globals {

bool IsAboveCoVolume(const Composition& x, double V) { return std::isfinite(V) && V > bMixture(x); }

bool IsFluidState(const Composition& x, double T, double P, double V)
{
    return std::isfinite(T) && T > 0.0 && std::isfinite(P) && P > 0.0 && IsAboveCoVolume(x, V);
}

std::optional<double> StatePressure(const Composition& x, double T, double V)
{
    if (!(std::isfinite(T) && T >= 0.0) || !IsAboveCoVolume(x, V)) return std::nullopt;
    const double P = Pressure(x, T, V);
    if (!std::isfinite(P)) return std::nullopt;
    return P;
}

}  // namespace Globals
