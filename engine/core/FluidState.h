#pragma once
// Whether a point of the (T, V) plane, with the pressure where what follows
// reads one, is a state of the fluid at all, before any property is computed
// from it. Every window asks this one test.

#include <optional>

#include "engine/core/Species.h"

namespace Globals {

/// True when x is a fluid at all: its co-volume b is above 0, some species
/// present (not an empty composition, nor one of negative fractions).
/// Rewrites bp.
bool HasFluid(const Composition& x);

/// True when V [cm³/mol] is finite and above the co-volume b of x, the
/// least a molar volume of the fluid must have. Rewrites bp.
bool IsAboveCoVolume(const Composition& x, double V);

/// A point asked about: the temperature and molar volume of a root of the
/// cubic or a typed state, and the pressure when what is computed there reads
/// one (fugacities, activities and excess volumes against the pure species at
/// P); without it, a root above b at P ≤ 0 is the fluid under tension.
struct StatePoint {
    double TempKelvin;              ///< [K]
    double MolarVolume;             ///< [cm³/mol]
    std::optional<double> PresMPa = std::nullopt;  ///< [MPa]; tested only when given
};

/// True when `point` is a state of the mixture x: T finite and above 0, the
/// co-volume b above 0 (some species present), V finite and above b, and a
/// given P finite and above 0. A complex root's stored 0, a root at or below
/// b, a root of the cubic of an empty composition and a state left by a
/// failed calculation (T or P 0, NaN or infinite) are none. Rewrites bp.
bool IsFluidState(const Composition& x, const StatePoint& point);

/// Pressure(x, T, V) [MPa] where T is finite and at or above 0 K, x has
/// some species present, V is finite and above b, and the pressure comes out
/// finite (it may be negative: a stretched liquid, or any V at 0 K). Nothing
/// otherwise, in place of Pressure's 0 at V ≤ b. Unlike IsFluidState it takes
/// 0 K, where the equation of state still gives the attraction's pressure.
/// Rewrites ap and bp.
std::optional<double> StatePressure(const Composition& x, double T, double V);

}  // namespace Globals
