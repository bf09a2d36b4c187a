#pragma once
// Excess properties of a mixture: its value less that of an ideal solution of
// the pure species at the same temperature and pressure.

#include "engine/core/Species.h"

namespace Globals {

/// Properties that Excess takes, by its kind argument.
inline constexpr int kExcessVolume = 0;     ///< molar volume [cm³/mol]
inline constexpr int kExcessEnergy = 1;     ///< internal energy [J/mol]
inline constexpr int kExcessEnthalpy = 2;   ///< enthalpy [J/mol]
inline constexpr int kExcessEntropy = 3;    ///< entropy [J/(mol·K)]
inline constexpr int kExcessHelmholtz = 4;  ///< Helmholtz energy [J/mol]
inline constexpr int kExcessGibbs = 5;      ///< Gibbs energy [J/mol]

/// Excess part of the property `kind` at T [K] and P [MPa], M being the
/// mixture's value of that property (in its unit):
///   volume, energy, enthalpy:  E = M − Σ x_i·M_i
///   entropy:                   E = M − Σ x_i·M_i + R·Σ x_i·ln x_i
///   Helmholtz, Gibbs energy:   E = M − Σ x_i·M_i − R·T·Σ x_i·ln x_i
/// over the species with a non-zero count (SpeciesCount), M_i the value of
/// pure i on its own root at (T, P): the vapour-like root below its vapour
/// pressure, else the liquid-like root. 0 for a pure fluid (a count equal to
/// PrecisionFactor); M itself for any other kind; 0 for entropy, Helmholtz
/// and Gibbs energy when a counted fraction is negative. Refreshes ap and bp.
/// *everySpeciesHadState (when given) tells whether every counted species had
/// a state of its own at (T, P): T > 0 and a real root above its co-volume.
/// Without one (P ≤ 0 leaves many species without), that M_i is taken as 0
/// and the result is no excess part of M.
double Excess(int kind, const Composition& x, double T, double P, double M,
              bool* everySpeciesHadState = nullptr);

}  // namespace Globals
