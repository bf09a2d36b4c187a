#pragma once
// Coefficients of the third derivatives of the Peng-Robinson Helmholtz
// energy (see Hessian.h) at one state.

#include "engine/stability/Hessian.h"

namespace Globals {

// The third derivatives of A (DerivativeMatrix, AmountDerivatives) are linear
// in a few symmetric combinations of the species data, with coefficients
// that depend on the state alone:
//   ∂³A/∂V²∂n_i         = λ·b_i + μ·S_i + ν,
//   ∂³A/∂V∂n_i∂n_j      = α₂·a_ij + β₂·(b_i·S_j + b_j·S_i) + γ₂·b_i·b_j + ε₂·(b_i + b_j),
//   ∂³A/∂n_i∂n_j∂n_l    = α₃·(b_l·a_ij + b_j·a_il + b_i·a_jl)
//                       + β₃·(b_j·b_l·S_i + b_i·b_l·S_j + b_i·b_j·S_l)
//                       + γ₃·b_i·b_j·b_l + ε₃·(b_i·b_j + b_i·b_l + b_j·b_l)
//                       − [i = j = l]·R·T/x_i².
// Contracted with cofactors or with a direction, each sum over a pair or a
// triple of indices then becomes a few weighted sums over one index.
struct ThirdDerivativeTerms {
    double AVVV;
    double lambda, mu, nu;
    double alpha2, beta2, gamma2, epsilon2;
    double alpha3, beta3, gamma3, epsilon3;
};

/// The coefficients at the point s [same units as the derivatives they build].
ThirdDerivativeTerms ThirdDerivativeTermsAt(const HelmholtzPoint& s);

}  // namespace Globals
