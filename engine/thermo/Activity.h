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
    ReferencePressure, ///< Pref not a normal double above 0, or no state of a pure species there
};

/// a_i = f_i / f°_i with f_i the fugacity of species i in mixture x at T [K],
/// P [MPa] and molar volume V [cm³/mol] (one root of the cubic); 0 where
/// x_i = 0 in state 2. The real-gas states take each pure species' root by
/// the vapour-pressure rule: VolumeChoice mode 0 (vapour-like) when the
/// pressure of the reference is below SaturationPressure(i, T), else mode 2.
/// The ratio is formed from ln φ_i and ln φ°_i as computed (no fallback to
/// φ = 1), so a_i is exact wherever a double holds it, ∞ or 0 beyond the
/// double range, NaN where ln φ_i is no number. Refuses a reference pressure
/// that is not a normal double above 0 (states 1 and 2), and a reference at
/// which a pure species present has no root that is a state (ReferencePressure
/// for states 1 and 2, NoState for state 0). States 0 and 1 write Activity
/// for the species with x_i ≠ 0 and keep the other elements; state 2 writes
/// all 21. A refusal writes nothing. Leaves Coefficient alone; ap and bp at T.
ActivityRefusal Activities(const Composition& x, double T, double P, double V, StandardState state,
                           double PrefMPa);

}  // namespace Globals
