#pragma once
// Third derivatives of the Peng-Robinson Helmholtz energy (see Hessian.h) in
// the molar volume and two amounts, and in three amounts, by closed formulas.

#include "engine/stability/Hessian.h"

namespace Globals {

/// ∂³A/∂V∂n_i∂n_j [MPa/mol²] at the point s, from ap and bp as HelmholtzAt
/// left them: the V-derivative of the amount element of SpinodalMatrix
/// (which has no ideal-mixing term). 0 unless i and j are both present.
double PairDerivative(const HelmholtzPoint& s, SpeciesIndex i, SpeciesIndex j);

/// ∂³A/∂n_i∂n_j∂n_l [J/mol³] at the point s; the ideal mixing part adds
/// −R·T/x_i² where i = j = l, and nothing otherwise. 0 unless i, j and l are
/// all present.
double TripleDerivative(const HelmholtzPoint& s, SpeciesIndex i, SpeciesIndex j, SpeciesIndex l);

}  // namespace Globals
