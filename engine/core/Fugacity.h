#pragma once
// Peng-Robinson fugacity coefficients of the species of a mixture.

#include "engine/core/Species.h"

namespace Globals {

/// Fugacities f_i = x_i·φ_i·P [MPa] at T [K], P [MPa] and molar volume
/// V [cm³/mol]; leaves φ_i in Coefficient. Falls back to φ = 1, f = 0 for
/// every species unless P > 0, T > 0 and V > b, and to φ_i = 1 for a species
/// that is absent or whose ln φ_i is not computable or |ln φ_i| ≥ 227.
SpeciesTable Fugacities(const Composition& x, double T, double P, double V);

}  // namespace Globals
