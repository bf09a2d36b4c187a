#pragma once
// Spinodal temperature at a given molar volume: where the determinant of the
// Helmholtz-energy Hessian vanishes.

#include "engine/core/Species.h"
#include "engine/stability/Secant.h"

namespace Globals {

/// Secant rule of the spinodal search in T: steps cut to a tenth of the
/// current temperature, converged below a relative step of 1e-20 (that is,
/// when the iterate no longer moves) or at a determinant of exactly 0,
/// failed at a step of 1e300 or more, at most 1001 passes.
inline constexpr SecantRule kSpinodalRule{10.0, 1e-20, 1e300, 1000};

/// Spinodal temperature [K] of composition x at molar volume V [cm³/mol]:
/// the root of T ↦ Det_LU_Decomposition(SpinodalMatrix(x, T, V)) by
/// the secant rule above from the start points T0 and 0.99·T0 [K]. Returns
/// 0.0 when the search fails: no species present, a determinant that is not
/// finite (V at or below the domain of the state), equal non-zero
/// determinants at temperatures that the determinant should tell apart (as
/// at two start points on a flat determinant), divergence, a temperature of
/// 0, or 1001 passes without convergence. Refills ap and bp at every
/// temperature tried.
double SpinDetSolution(const Composition& x, double T0, double V);

}  // namespace Globals
