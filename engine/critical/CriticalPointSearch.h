#pragma once
// Critical point of a mixture: the molar volume on the spinodal at which the
// determinant of the critical-point matrix vanishes.

#include <functional>

#include "engine/core/Species.h"
#include "engine/stability/Secant.h"

namespace Globals {

/// Secant rule of the critical-point search in V: steps cut to a fifth of the
/// current volume, converged below a relative step of 1e-10 (or of the rule's
/// resolution) or at a determinant of exactly 0, failed at a step of 1e9
/// cm³/mol or more, at most 101 passes. Cut steps cross the whole range from
/// twice (1 + X)·b down to b in about ten passes, and a secant that closes on
/// a critical point does so within a few tens; one still going after a
/// hundred is creeping towards the co-volume after a critical determinant
/// that fades there without changing sign, and the bracketing route takes
/// over (each pass costs a spinodal search and a critical matrix).
inline constexpr SecantRule kCriticalRule{5.0, 1e-10, 1e9, 100};

/// Trial volumes above this multiple of the pseudo-critical molar volume
/// (1 + X)·b end the secant route: it has walked away from any critical point.
inline constexpr double kCriticalVolumeBound = 2.0;

/// How the critical point was found.
enum class CriticalRoute {
    None,     ///< not found
    Pure,     ///< a pure fluid: the spinodal temperature at its critical volume
    Secant,   ///< the secant in V from the two first guesses
    Bracket,  ///< the secant failed; a sign change of the cubic form along
              ///< the spinodal, refined by bracketing
};

struct CriticalPoint {
    bool converged = false;  ///< a critical point was found: T > 0 and V > b
    double T = 0.0;          ///< critical temperature [K]; 0 when not found
    double V = 0.0;          ///< critical molar volume [cm³/mol]; 0 when not found
    CriticalRoute route = CriticalRoute::None;
    int evaluations = 0;     ///< points of the spinodal evaluated
};

/// The secant route on any residual d(V), from the first guesses V1 and V2
/// (evaluated in this order; the one with the larger |d| is current, V1 on a
/// tie). Equal first guesses, or equal non-zero residuals, give no slope and
/// fail. A result at which d is exactly 0 (a determinant below its zero
/// threshold) stands only where `sign`, the same determinant without the
/// threshold, takes opposite signs kZeroSignCheck either side of it;
/// otherwise the route fails there.
SecantResult CriticalSecant(const std::function<double(double)>& d, const std::function<double(double)>& sign,
                            double V1, double V2);

/// Critical point of x.
/// - No species present: not found.
/// - A pure fluid (some x_i exactly 1): V = Vpc [cm³/mol] as given (the
///   pseudo-critical molar volume as the window shows it), T its spinodal
///   temperature; found when T > 0.
/// - A mixture: the secant route from V1 and V2 [cm³/mol], each trial
///   volume's spinodal temperature searched from the previous one's first.
///   Where it fails, is exhausted, or ends on a point that is not confirmed,
///   and at least one first guess is a state (finite and above b), equal
///   first guesses included, the spinodal is sampled outward from (1 + X)·b
///   between just above b and the volume bound, and the sign changes of the
///   cubic form along the Hessian's null vector on one branch (also two
///   closer together than the samples, where its magnitude dips between
///   them) are refined by bracketing, nearest (1 + X)·b first; the first
///   confirmed one is the critical point. A point is confirmed where the
///   spinodal temperature from kCriticalStarts is the one the route followed
///   and ConfirmsCriticalPoint holds: the critical determinant also vanishes
///   where only the last component of the Hessian's null vector changes
///   sign, and such zeros are passed over.
/// Writes neither TempKelvin nor PresMPa; refills ap and bp.
CriticalPoint CriticalPointSearch(const Composition& x, double Vpc, double V1, double V2);

}  // namespace Globals
