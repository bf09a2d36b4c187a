#pragma once
// Derivative of the Helmholtz-energy Hessian (SpinodalMatrix) with respect to
// the molar volume or to the amount of one species.

#include "engine/core/Species.h"
#include "engine/stability/Matrix.h"

namespace Globals {

/// ∂Q/∂V for k = −1, ∂Q/∂n_k for a species index k, of Q = SpinodalMatrix(x,
/// T [K], V [cm³/mol]), in the same order m + 1 and ordering:
///   k = −1:  (0,0) ∂³A/∂V³, (0,p) = (p,0) ∂³A/∂V²∂n_p, (p,q) ∂³A/∂V∂n_p∂n_q;
///   k:       (0,0) ∂³A/∂V²∂n_k, (0,p) = (p,0) ∂³A/∂V∂n_k∂n_p, (p,q) ∂³A/∂n_k∂n_p∂n_q.
/// A species k that is not present, or a k outside −1..20, gives the zero
/// matrix of order m + 1; no species present gives the empty matrix. Calls
/// aMixture(x, T), then bMixture(x), refilling ap and bp.
Matrix DerivativeMatrix(int k, const Composition& x, double T, double V);

}  // namespace Globals
