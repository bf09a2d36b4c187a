#pragma once
// The material balance of two phases of a feed with distribution
// coefficients K: the phase compositions at a phase-Y mole fraction β, and
// the β of the Rachford-Rice equation Σ z_i(K_i − 1)/(1 + β(K_i − 1)) = 0.

namespace Globals {

/// Phase compositions of the n amounts z (any sum) at the phase-Y mole
/// fraction β: x_i = z_i/d_i with d_i = 1 + β·(K_i − 1), y_i = K_i·x_i, not
/// divided by their sums. β = 0 gives the bubble condition (x = z, y = K·z),
/// β = 1 the dew condition (x = z/K, y = z). Where d_i ≤ 0, x_i = z_i; returns
/// false where that happened for some species (β beyond the poles).
bool PhasesFromK(const double* z, const double* K, int n, double beta, double* x, double* y);

/// The β of the Rachford-Rice equation between its poles 1/(1 − K_max) and
/// 1/(1 − K_min), by Newton's method kept inside a shrinking bracket (the
/// function falls with β), from beta as a guess. False where every K_i lies
/// on one side of 1 and no split exists, or where β is not finite.
bool RachfordRiceRoot(const double* z, const double* K, int n, double& beta);

}  // namespace Globals
