#pragma once
// Critical-point matrix: the Helmholtz-energy Hessian with its last row
// replaced by the gradient of its determinant.

#include "engine/core/Species.h"
#include "engine/stability/Matrix.h"

namespace Globals {

/// Q = SpinodalMatrix(x, T [K], V [cm³/mol]) with row m replaced by
/// g(0) = ∂(det Q)/∂V, g(p) = ∂(det Q)/∂n_p (p = 1..m), each by Jacobi's
/// formula Σ_r Σ_c C(r,c)·∂Q(r,c) with C = CofactorMatrix(Q) and ∂Q from
/// DerivativeMatrix. At a critical point det Q and the determinant of this
/// matrix vanish together; a pure fluid gives [∂³A/∂V³]. The empty matrix
/// when no species is present. Refills ap and bp.
Matrix CriticalMatrix(const Composition& x, double T, double V);

}  // namespace Globals
