#pragma once
// The half-step secant of the phase-equilibrium and pseudo-critical searches:
// half of each secant step, from a previous and a current point given with
// their residuals.

#include <functional>

#include "engine/stability/Secant.h"

namespace Globals {

/// Constants of the half-step secant of the phase-equilibrium searches.
struct HalfStepRule {
    double relativeTolerance = 1e-12;  ///< a step below |x|·this stops the search
    /// Such a stop counts as converged only when |f| is at most this; with a
    /// residual Σx − Σy further from 0 the search has come to rest (Stalled),
    /// its compositions still creeping towards a point they have not
    /// reached, which the equilibrium searches then make exact.
    double residualTolerance = 1e-4;
    double stepBound = 1e300;  ///< failed when |s| exceeds this
    int lastPass = 10000;      ///< iterations 0..lastPass, then the search is exhausted
};

/// The half-step secant from the previous point p and the current point c
/// with their residuals, and the step that led to c. Each iteration:
///   s = 0.5·(x_p − x_c)·f_c/(f_c − f_p), half the secant step; when
///   f_c = f_p, s = 2·s if x_c = x_p, else (x_c − x_p)/2;
///   the new point x_c + s, or half the old point when it is not positive;
///   f is evaluated there.
/// Failed at once when the step or the new point is not finite (the residual
/// is then not evaluated and last.f is NaN) or the residual is not finite;
/// failed when |s| > stepBound. Converged when f = 0, or when
/// |s/x| < relativeTolerance with |f| ≤ residualTolerance; the same small
/// step with a larger |f| has stalled. `passes` is the number of iterations begun,
/// so the index of the last one is passes − 1.
SecantResult HalfStepSecant(const std::function<double(double)>& f, SecantPoint p, SecantPoint c,
                            double step, const HalfStepRule& rule = {});

}  // namespace Globals
