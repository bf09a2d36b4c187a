#include "engine/stability/SpinodalSearch.h"

#include <cmath>
#include <limits>

#include "engine/core/Mixture.h"
#include "engine/stability/Hessian.h"
#include "engine/stability/ScaledDeterminant.h"

namespace Globals {

namespace {

/// SpinodalMatrix(x, T, V) with the row of each amount n_p multiplied by the
/// power of two 2^ilogb(x_p), at most x_p and above x_p/2: the Hessian with
/// its amount rows taken nearly in ln n_p (∂/∂ln n_p = n_p·∂/∂n_p at n = x),
/// whose determinant is det Q times a factor of the composition alone. The
/// ideal-mixing diagonal R·T/x_p of a trace (5e15 J/mol² at 1e-12 and 650 K)
/// becomes about R·T, so det Q, which grows as Π_p R·T/x_p (past the double
/// range with twenty traces of 1e-12), stays about ∂²A/∂V²·(R·T)^m. The
/// factor is the same at every temperature and exact, and scaling rows by
/// powers of two leaves the pivot choice of the decomposition unchanged, so
/// its determinant is that same multiple of the plain one: where both lie
/// within the range ScaledDeterminant resolves, the secant in T takes the
/// very same steps.
Matrix AmountScaledHessian(const Composition& x, double T, double V)
{
    Matrix Q = SpinodalMatrix(x, T, V);
    const PresentSpecies present(x);
    for (int p = 1; p < Q.Order(); ++p) {
        // A product with a power of two rounds as ldexp does: exactly,
        // unless it leaves the normal range.
        const double factor = std::ldexp(1.0, std::ilogb(x[present[p]]));
        for (int c = 0; c < Q.Order(); ++c) Q(p, c) = Q(p, c) * factor;
    }
    return Q;
}

/// Whether det SpinodalMatrix(x, ·, V) takes resolved values of opposite
/// signs at T·(1 ± kZeroSignCheck) [K]: the spinodal then lies within that
/// distance of T. A root found where the determinant is no more than its own
/// rounding is none, and one that its rounding leaves uncertain by more
/// (near the co-volume, where the rounding grows as (b/(V − b))²) is not
/// shown with digits it does not have.
bool HessianChangesSignAcross(const Composition& x, double T, double V)
{
    const double below = ResolvedDeterminant(AmountScaledHessian(x, T * (1.0 - kZeroSignCheck), V));
    const double above = ResolvedDeterminant(AmountScaledHessian(x, T * (1.0 + kZeroSignCheck), V));
    return (below < 0.0 && above > 0.0) || (below > 0.0 && above < 0.0);
}

}  // namespace

double SpinDetSolution(const Composition& x, double T0, double V)
{
    // Without species there is no state; at or below the co-volume the
    // Helmholtz energy has no state either (a pure fluid's Hessian would
    // still be finite there and give a spurious root).
    if (PresentSpecies(x).Count() == 0) return 0.0;
    if (!std::isfinite(V) || !(V > bMixture(x))) return 0.0;
    // Steps are cut to a tenth of the current temperature, so a positive
    // start keeps every iterate positive; any other start has no state.
    if (!(T0 > 0.0) || !std::isfinite(T0)) return 0.0;

    const auto determinant = [&x, V](double T) { return ScaledDeterminant(AmountScaledHessian(x, T, V)); };
    const SecantResult r = SecantSearch(determinant, T0, 0.99 * T0, kSpinodalRule);
    if (r.status != SecantStatus::Converged || !(r.last.x > 0.0)) return 0.0;
    return HessianChangesSignAcross(x, r.last.x, V) ? r.last.x : 0.0;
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
