#pragma once
// The second route to the phase equilibria of a feed, used where the
// half-step secant from the first approach ends without an equilibrium:
// the saturation point of the bulk fluid (bubble or dew point) at a fixed
// temperature or pressure, and the liquid-vapour split at a fixed
// temperature and overall molar volume.
//
// The saturation point is sought first as the classical bubble and dew
// algorithms do: Wilson's K, successive substitution on the incipient phase
// with the sought variable moved to keep its sum at 1, then Newton's method
// on (ln K, ln P or ln T). The split is sought as the pressure at which the
// isothermal flash of the feed (tangent-plane test, successive substitution
// with Rachford-Rice, Newton's method) gives the overall molar volume.
// Where that split has a phase that is itself unstable, the flash is
// restarted from that phase's stationary trial in place of either phase,
// and the search follows the branch that start leads to.
//
// Where those fail, both fall back on where the fluid's stability changes:
// the bulk fluid is tested by the tangent-plane distance of trial incipient
// phases (from Wilson's distribution coefficients and from nearly pure
// species), solved for their stationary points by successive substitution,
// along a scan in ln P (or ln T) outward from a centre. A change between
// stable and unstable (or of the root of least Gibbs energy between
// liquid-like and vapour-like) is narrowed by bisection and finished by
// Newton's method.
//
// A saturation point counts only where the feed is stable on one side of
// it, and a split only where both its phases are stable: near the spinodal
// of a fluid, phases nearly equal to it have fugacities equal to its own to
// second order in their distance and pass any test of the fugacities alone.

#include "engine/core/Species.h"
#include "engine/equilibrium/EquilibriumCheck.h"

namespace Globals {

/// Two coexisting phases of a feed, X the denser by mass, Y the lighter, with
/// the mole fraction of phase Y in the feed [-].
struct TwoPhasePoint : PhasePair {
    double beta = 0.0;
};

/// What a second-route search found.
enum class BoundaryOutcome {
    Found,     ///< an equilibrium point (still to be checked by the caller)
    OnePhase,  ///< the fluid is one stable phase wherever the search looked
    NotFound,  ///< the fluid changes stability, but no equilibrium was reached
};

struct BoundaryResult {
    BoundaryOutcome outcome = BoundaryOutcome::NotFound;
    TwoPhasePoint point;
    int iterations = 0;  ///< stability tests and Newton iterations made
};

/// The classical bubble point (bulkIsLiquid: z the denser phase) or dew
/// point of z from the start value [MPa] or [K] of the sought quantity at
/// the fixed temperature [K] (pressureSought) or pressure [MPa]: Wilson's K,
/// successive substitution on the incipient phase with the sought variable
/// moved to keep its sum at 1, then Newton's method on (ln K, ln P or ln T).
/// Found only at a phase boundary of the feed, of the kind asked for.
BoundaryResult ClassicalSaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double start,
                                        double fixed);

/// The saturation point of the bulk fluid z: a bubble point (bulkIsLiquid:
/// z the denser phase by mass) or a dew point (z the lighter phase), by the
/// scan alone (ClassicalSaturationPoint is the caller's). pressureSought:
/// the pressure [MPa] at the fixed temperature `fixed` [K]; otherwise the
/// temperature [K] at the fixed pressure [MPa]. The scan goes outward from
/// `centre` (the first approach of the sought quantity; a value that is not
/// positive and finite centres the scan at 1 MPa or 298.15 K), so of several
/// saturation points the one nearest the centre in ln P (ln T) comes first;
/// the first step out is taken in eighths, and a jump of the feed's
/// least-Gibbs root between liquid-like and vapour-like counts as a change.
/// `guess` (when given) is a two-phase point to try Newton's method from
/// before any scan: where it converges to the kind of point sought, the scan
/// is not made.
BoundaryResult SaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double centre,
                               double fixed, const TwoPhasePoint* guess = nullptr);

/// The split of z at T [K] and overall molar volume Vm [cm³/mol] into two
/// stable phases of one pressure, the search starting at P0 [MPa]; each
/// phase on its root of least Gibbs energy, X the denser by mass. OnePhase
/// where the fluid at Vm is one stable phase. `guess` (when given) is a
/// split to try Newton's method from first.
BoundaryResult SplitPoint(const Composition& z, double T, double Vm, double P0,
                          const TwoPhasePoint* guess = nullptr);

/// True where z at T [K] and P [MPa] lies on a phase boundary of its own:
/// the fluid is stable a relative 1e-5 beyond the point in the pressure
/// (pressureSought) or the temperature, on one side or the other (tried
/// first on the side where a bubble point, bulkIsLiquid, or a dew point
/// usually has one phase).
bool IsPhaseBoundary(const Composition& z, bool pressureSought, bool bulkIsLiquid, double T, double P);

/// True where either phase of a split of phase fraction β [-] is less than
/// 1e-6 of the feed: a saturation point of the feed, not a split.
bool VanishingPhase(double beta);

/// True where the phases of the pair differ by 1e-2 or more in ln(y_i/x_i)
/// for some species of z: far more than a fugacity test of 1e-9 could hide.
bool PhasesFarApart(const Composition& z, const PhasePair& pair);

/// True where each phase of the pair lies on the root of least Gibbs energy
/// of its cubic: a phase on another root is not the stable state of its
/// composition.
bool OnStableRoots(const Composition& z, const PhasePair& pair);

/// True where the phase w at T [K] and P [MPa] passes the tangent-plane test.
bool PhaseStable(const Composition& w, double T, double P);

/// Names the denser phase by mass X, swapping the phases and β where needed.
void OrderByDensity(TwoPhasePoint& pt);

}  // namespace Globals
