#include "engine/stability/SpinodalSearch.h"

#include <cmath>
#include <limits>

#include "engine/core/Mixture.h"
#include "engine/stability/Hessian.h"
#include "engine/stability/ScaledDeterminant.h"

namespace Globals {

double SpinDetSolution(const Composition& x, double T0, double V)
{
    // Without species there is no state; at or below the co-volume the
    // Helmholtz energy has no state either (a pure fluid's Hessian would
    // still be finite there and give a spurious root).
    if (PresentSpecies(x).Count() == 0) return 0.0;
    if (!std::isfinite(V) || !(V > bMixture(x))) return 0.0;

    const auto determinant = [&x, V](double T) { return ScaledDeterminant(SpinodalMatrix(x, T, V)); };
    const SecantResult r = SecantSearch(determinant, T0, 0.99 * T0, kSpinodalRule);
    if (r.status != SecantStatus::Converged) return 0.0;
    if (r.last.f == 0.0 && !ChangesSignAround(determinant, r.last.x, kZeroSignCheck)) return 0.0;
    return r.last.x;
}

double SpinodalTemperature(const Composition& x, double V, std::span<const double> starts)
{
    for (double T0 : starts) {
        const double T = SpinDetSolution(x, T0, V);
        if (T >= kSpinodalAcceptance) return T;
    }
    return 0.0;
}

}  // namespace Globals
