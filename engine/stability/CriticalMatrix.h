#pragma once
// Critical-point matrix: the Helmholtz-energy Hessian with its last row
// replaced by the gradient of its determinant.

#include "engine/core/Species.h"
#include "engine/stability/Matrix.h"

namespace Globals {

/// Q = SpinodalMatrix(x, T [K], V [cm³/mol]) with row m replaced by
/// g(0) = ∂(det Q)/∂V, g(p) = ∂(det Q)/∂n_p (p = 1..m), each by Jacobi's
/// formula Σ_r Σ_c C(r,c)·∂Q(r,c), with ∂Q = DerivativeMatrix(−1 or the p-th
/// present species). C comes from one factorisation
/// (CofactorsByFactorisation, which holds on the spinodal, where Q is
/// singular) and the sums over ∂Q are taken in closed form from the
/// structure of the third derivatives, in O(m²); the row agrees with the
/// expansion into minors to about 1e-11 relative. At a critical point det Q
/// and the determinant of this matrix vanish together; a pure fluid gives
/// [∂³A/∂V³]. The empty matrix when no species is present. Refills ap and bp.
Matrix CriticalMatrix(const Composition& x, double T, double V);

}  // namespace Globals
