#pragma once
// Whether a molar volume chosen among the roots of the cubic describes the
// fluid at all, before any property is computed from it.

#include <optional>

#include "engine/core/Species.h"

namespace Globals {

/// True when V [cm³/mol] is finite and above the co-volume b of x, the
/// least a molar volume of the fluid must have. Rewrites bp.
bool IsAboveCoVolume(const Composition& x, double V);

/// True when V [cm³/mol] at T [K] and P [MPa] is a state of the mixture x:
/// T and P above 0 and finite, V finite and above the co-volume b. A complex
/// root's stored 0, a root at or below b and a state left by a failed
/// calculation (T or P 0, NaN or infinite) are none. Rewrites bp.
bool IsFluidState(const Composition& x, double T, double P, double V);

/// Pressure(x, T, V) [MPa] where the equation of state describes the fluid:
/// T [K] finite and not below 0, V [cm³/mol] finite and above b, and the
/// pressure finite (it may be negative: a stretched liquid). Nothing
/// otherwise, in place of Pressure's 0 at V ≤ b. Rewrites ap and bp.
std::optional<double> StatePressure(const Composition& x, double T, double V);

}  // namespace Globals
