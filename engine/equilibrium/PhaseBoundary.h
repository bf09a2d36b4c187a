#pragma once
// The second route to the phase equilibria of a feed, used where the
// half-step secant from the first approach ends without an equilibrium:
// the saturation point of the bulk fluid (bubble or dew point) at a fixed
// temperature or pressure, and the liquid-vapour split at a fixed
// temperature and overall molar volume.
//
// Both start from where the fluid's stability changes: the bulk fluid is
// tested by the tangent-plane distance of trial incipient phases (from
// Wilson's distribution coefficients and from nearly pure species), solved
// for their stationary points by successive substitution, along a scan in
// ln P (or ln T) outward from a centre. A change between stable and unstable
// (or of the root of least Gibbs energy) is narrowed by bisection; Newton's
// method on the fugacity equalities, the sum of the incipient phase and, for
// a split, the overall molar volume, then finishes the point to rounding.

#include "engine/core/Species.h"
#include "engine/equilibrium/EquilibriumCheck.h"

namespace Globals {

/// Two coexisting phases of a feed, X the denser, Y the lighter, with the
/// mole fraction of phase Y in the feed [-].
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

/// The saturation point of the bulk fluid z: a bubble point (bulkIsLiquid:
/// z the denser phase) or a dew point (z the lighter phase). pressureSought:
/// the pressure [MPa] at the fixed temperature `fixed` [K]; otherwise the
/// temperature [K] at the fixed pressure [MPa]. The scan goes outward from
/// `centre` (the first approach of the sought quantity; a value that is not
/// positive and finite centres the scan at 1 MPa or 298.15 K), so of several
/// saturation points the one nearest the centre in ln P (ln T) comes first.
/// `guess` (when given) is a two-phase point to try Newton's method from
/// before any scan: where it converges to the kind of point sought, the scan
/// is not made.
BoundaryResult SaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double centre,
                               double fixed, const TwoPhasePoint* guess = nullptr);

/// The split of z at T [K] and overall molar volume Vm [cm³/mol] into two
/// phases of one pressure. OnePhase where the fluid at Vm is one stable phase.
BoundaryResult SplitPoint(const Composition& z, double T, double Vm, const TwoPhasePoint* guess = nullptr);

}  // namespace Globals
