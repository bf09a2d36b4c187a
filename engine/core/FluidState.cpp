#include "engine/core/FluidState.h"

#include <cmath>

#include "engine/core/Mixture.h"

namespace Globals {

bool HasFluid(const Composition& x) { return bMixture(x) > 0.0; }

bool IsAboveCoVolume(const Composition& x, double V) { return std::isfinite(V) && V > bMixture(x); }

bool IsFluidState(const Composition& x, const StatePoint& point)
{
    const double T = point.TempKelvin;
    const double V = point.MolarVolume;
    const double b = bMixture(x);
    const bool pressure = !point.PresMPa || (std::isfinite(*point.PresMPa) && *point.PresMPa > 0.0);
    return std::isfinite(T) && T > 0.0 && b > 0.0 && std::isfinite(V) && V > b && pressure;
}

std::optional<double> StatePressure(const Composition& x, double T, double V)
{
    // At 0 K the repulsive term R·T/(V − b) vanishes and the attraction alone
    // remains: a finite, negative pressure, as the isochore lists it.
    if (!std::isfinite(T) || T < 0.0 || !HasFluid(x) || !IsAboveCoVolume(x, V)) return std::nullopt;
    const double P = Pressure(x, T, V);
    if (!std::isfinite(P)) return std::nullopt;
    return P;
}

}  // namespace Globals
