#pragma once
// Chemical potential of one species of a mixture by the Peng-Robinson
// equation, on the standard state ideal gas at 298.15 K and 0.1 MPa.

#include "engine/core/Species.h"

namespace Globals {

/// μ_k = ∂(n·A)/∂n_k at constant T, total volume and other amounts [J/mol],
/// species k at T [K] and molar volume V [cm³/mol]:
///   μ_k = H_ig,k − T·S_ig,k − R·T·ln((V − b)/V) + R·T·b_k/(V − b)
///         + (Σ_k/b − a·b_k/b²)·L/√8 − a·b_k·V/(b·D) − R·T·ln(0.1·V/(x_k·R·T))
/// with H_ig,k and S_ig,k of pure k from IdealGas, Σ_k = Σ 2·x_i·a_ki over
/// the present species, and a, b, L, D as for the state functions. 0 unless
/// b < V and 0 < T, and 0 when b = 0, x_k ≤ 0 or k is no species index.
/// Refreshes ap and bp.
double ChemicalPotential(SpeciesIndex k, const Composition& x, double T, double V);

}  // namespace Globals
