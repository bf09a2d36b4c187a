#pragma once
// Pseudo-critical conditions of a mixture: the point where the Peng-Robinson
// pressure with the mixture's a(T) and b has ∂P/∂V = 0 and ∂²P/∂V² = 0, as a
// pure fluid has at its critical point.

#include "engine/core/Species.h"

namespace Globals {

/// The pseudo-critical point of a composition.
struct PseudoCriticalPoint {
    /// False when no species is present (no fraction above 0) or the mixture
    /// co-volume is not positive: there is no pseudo-critical point, and the
    /// numbers below are not to be shown.
    bool valid = false;
    double Tg = 0.0;   ///< Σ x_i·Tc_i over the species present [K]
    double b = 0.0;    ///< mixture co-volume [cm³/mol]
    double Vpc = 0.0;  ///< (1 + X)·b [cm³/mol]
    double Tpc = 0.0;  ///< pseudo-critical temperature [K]; Tg when its iteration fails
    double Ppc = 0.0;  ///< pseudo-critical pressure [MPa]
    bool TpcConverged = false;  ///< whether the iteration for Tpc met its tolerance

    /// First guesses of the critical molar volume [cm³/mol]: Vpc, and halfway
    /// between b and Vpc.
    double FirstGuess1() const { return Vpc; }
    double FirstGuess2() const { return b + (Vpc - b) / 2.0; }
};

/// Pseudo-critical point of x. With X = ∛(4 + √8) + ∛(4 − √8):
///   Vpc = (1 + X)·b,
///   Tpc solves T = [a(T)/(b·R)]·(4 + 2X)/(2/X + 4 + X)² by a half-step
///       secant from Tg and Tg + 1 (1000 passes at most; Tg when it fails),
///   Ppc = [a(Tpc)/b²]·(X² − 2)/(X² + 4X + 2)².
/// For a pure species these are its Tc and Pc. Refills ap (last at Tpc) and bp.
PseudoCriticalPoint PseudoCriticalConditions(const Composition& x);

}  // namespace Globals
