#pragma once
// Activities of the species of a mixture against three standard states:
// the pure real gases at the mixture's T and P, the pure real gases at T and
// a reference pressure, and the pure ideal gases at T and a reference
// pressure, each as x_i·Pref (the ideal mixture's partial pressure).

#include "engine/core/Species.h"

namespace Globals {

/// The standard state against which activities are taken.
enum class StandardState {
    RealAtP = 0,      ///< pure real gas at T and P: f°_i = φ°_i(T, P)·P
    RealAtPref = 1,   ///< pure real gas at T and Pref: f°_i = φ°_i(T, Pref)·Pref
    IdealAtPref = 2,  ///< pure ideal gas: f°_i = x_i·Pref
};

/// Why a calculation was refused; Activity is then left as it was.
enum class ActivityRefusal {
    None,
    NoState,           ///< V, T or P is no state of the fluid (IsFluidState)
    ReferencePressure, ///< Pref not above 0 or not finite (states 1 and 2)
};

/// a_i = f_i / f°_i with f_i the fugacity of species i in mixture x at T [K],
/// P [MPa] and molar volume V [cm³/mol] (one root of the cubic); 0 where
/// f°_i = 0. The real-gas states take each pure species' root by the
/// vapour-pressure rule: VolumeChoice mode 0 (vapour-like) when the pressure
/// of the reference is below SaturationPressure(i, T), else mode 2. States 0
/// and 1 write Activity for the species with x_i ≠ 0 and keep the other
/// elements; state 2 writes all 21. A refusal writes nothing. Effects:
/// Coefficient holds the φ of the last Fugacities call (the mixture's for
/// state 2, the last pure species' for states 0 and 1); ap and bp at T.
ActivityRefusal Activities(const Composition& x, double T, double P, double V, StandardState state,
                           double PrefMPa);

}  // namespace Globals
