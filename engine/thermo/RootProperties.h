#pragma once
// The properties the thermodynamic-function windows show for one chosen root
// of the cubic: a state function as total, ideal and excess part, and the
// chemical potentials of the species present. Each says whether the root is
// a state of the fluid at all, so that no number stands for a volume at or
// below the co-volume, a complex root (stored as 0) or a temperature ≤ 0 K.
//
// (T [K], V [cm³/mol]) is a state of mixture x as IsFluidState
// (engine/core/FluidState.h) says without a pressure: the pressure plays no
// part, a root of the cubic at P ≤ 0 above b is the fluid under tension.

#include <optional>
#include <vector>

#include "engine/core/Species.h"

namespace Globals {

/// A state function of a mixture at one root, split as the windows show it.
struct StateFunctionParts {
    bool state = false;  ///< (T, V) is a state of x, and the total came out finite
    double total = 0.0;  ///< the mixture's value, in the unit of the kind
    /// The ideal part (total − excess) and the excess part exist: every
    /// species that Excess counts had a state of its own at (T, P) and the
    /// excess came out finite. Always false when `state` is.
    bool split = false;
    double ideal = 0.0;   ///< total − excess
    double excess = 0.0;  ///< Excess(kind, x, T, P, total)
};

/// The state function of Excess kind 1..5 (internal energy, enthalpy,
/// entropy, Helmholtz energy, Gibbs energy; J/mol, entropy J/(mol·K)) of x at
/// T [K] and the root V [cm³/mol] of the cubic at P [MPa], with its excess
/// part against the pure species at (T, P). Nothing is evaluated when (T, V)
/// is no state of the fluid or the kind is none of these: `state` is false.
/// Refreshes ap and bp.
StateFunctionParts StateFunctionAtRoot(int kind, const Composition& x, double T, double P, double V);

/// Chemical potential of one species present.
struct SpeciesPotential {
    SpeciesIndex species;
    double mu;  ///< [J/mol]
};

/// Chemical potentials [J/mol] of every species with x_i > 0, in species
/// order, at T [K] and V [cm³/mol]; nothing (and nothing evaluated) when
/// (T, V) is no state of x, and nothing when a potential comes out other than
/// finite. Refreshes ap and bp.
std::optional<std::vector<SpeciesPotential>> ChemicalPotentialsAtRoot(const Composition& x, double T,
                                                                      double V);

}  // namespace Globals
