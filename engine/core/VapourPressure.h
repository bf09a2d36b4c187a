#pragma once
// Vapour pressures of the pure species.

#include "engine/core/Species.h"

namespace Globals {

/// Vapour pressure [MPa] of species i at T [K]: the species' own correlation
/// between triple point and critical point with its fall-back outside, the
/// hydrogen curve from the triple point up, or for Ar and C3H8..n-C10H22 the
/// straight line through (Ttrip, 0.1 MPa) and (Tc, Pc), unbounded both ways.
/// 0 for an index outside 0..20.
double SaturationPressure(SpeciesIndex i, double T);

}  // namespace Globals
