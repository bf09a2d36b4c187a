#pragma once
// Peng-Robinson fugacity coefficients of the species of a mixture.

#include <array>

#include "engine/core/Species.h"

namespace Globals {

/// |ln φ| from which the fugacity coefficients fall back to φ = 1: e^227 ≈
/// 4e98 is kept well inside the double range, so f = x·φ·P stays finite for
/// any P a window takes.
inline constexpr double kLargestLnPhi = 227.0;

/// Fugacities f_i = x_i·φ_i·P [MPa] at T [K], P [MPa] and molar volume
/// V [cm³/mol]; leaves φ_i in Coefficient. Falls back to φ = 1, f = 0 for
/// every species unless P > 0, T > 0 and V > b, and to φ_i = 1 for a species
/// that is absent or whose ln φ_i is not computable or |ln φ_i| ≥ 227.
SpeciesTable Fugacities(const Composition& x, double T, double P, double V);

/// ln φ_i [-] of every species present (x_i > 0) at T [K], P [MPa] and
/// V [cm³/mol], as computed, without Fugacities' fallbacks: no bound on its
/// size, NaN where it is no number. NaN for absent species and for every
/// species unless P > 0, T > 0 and V > b. Leaves Coefficient alone; rewrites
/// ap and bp.
SpeciesTable LnFugacityCoefficients(const Composition& x, double T, double P, double V);

/// One species' fugacity as computed, for display.
struct ComputedFugacity {
    double fugacityMPa = 0.0;  ///< f_i = x_i·φ_i·P [MPa]
    double coefficient = 0.0;  ///< φ_i = exp(ln φ_i)
    /// Both are normal doubles: finite and not rounded to 0 or a subnormal.
    bool representable = false;
    /// ln φ_i is a number (false: it is none, e.g. at a negative pressure).
    bool number = false;
};

/// f_i and φ_i of every species from LnFugacityCoefficients, where a window
/// shows them: as computed while they are numbers a double holds, with no
/// fallback to φ = 1. Leaves Coefficient alone; rewrites ap and bp.
std::array<ComputedFugacity, kSpeciesCount> FugacitiesAsComputed(const Composition& x, double T, double P,
                                                                 double V);

}  // namespace Globals
