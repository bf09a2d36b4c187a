#pragma once
// Whether a molar volume chosen among the roots of the cubic describes the
// fluid at all, before any property is computed from it.

#include "engine/core/Species.h"

namespace Globals {

/// True when V [cm³/mol] at T [K] and P [MPa] is a state of the mixture x:
/// T and P above 0 and finite, V finite and above the co-volume b. A complex
/// root's stored 0, a root at or below b and a state left by a failed
/// calculation (T or P 0, NaN or infinite) are none. Rewrites bp.
bool IsFluidState(const Composition& x, double T, double P, double V);

}  // namespace Globals
