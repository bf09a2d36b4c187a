#pragma once
// Starting points of the phase-equilibrium searches and the normaliser of a
// phase composition.

#include "engine/core/Species.h"

namespace Globals {

/// Raoult's-law estimate [MPa] at T [K] over the species with x_i > 0:
/// mode 0 the bubble pressure Σ x_i·Ps_i, mode 1 the dew pressure
/// 1/Σ(x_i/Ps_i) (0 when that sum is not positive); 0 for any other mode.
double RaoultPressure(const Composition& x, double T, int mode);

/// The slope 5.373 of Wilson's correlation: ln(Pr_i) = 5.373·(1 + ω_i)·(1 − 1/Tr_i)
/// is a fit of the vapour pressure through the critical point and the
/// acentric factor's point at Tr = 0.7 [-].
inline constexpr double kWilsonSlope = 5.373;

/// Wilson's estimate of K_i = y_i/x_i at T [K] and P [MPa]:
/// K_i = (Pc_i/P)·exp(5.373·(1 + ω_i)·(1 − Tc_i/T)); 1 for every species
/// unless T > 0 and P > 0.
SpeciesTable WilsonDistribution(double T, double P);

/// Turns x into exact counts of 1/PrecisionFactor and, when they do not add
/// up to PrecisionFactor, rescales x in place to count_i / Σ counts. Returns
/// Σ counts / PrecisionFactor, the sum of x before rescaling. When the counts
/// add up to 0 x is left as it is and the result is 0; when a count or their
/// sum cannot be formed (NaN, infinity, beyond 64 bits) x is left as it is
/// and the result is NaN.
double Normaliser(Composition& x);

}  // namespace Globals
