#pragma once
// The liquid-vapour split of a feed at a fixed temperature and overall
// molar volume: the pressure at which the isothermal flash of the feed
// (tangent-plane test, successive substitution with Rachford-Rice, Newton's
// method) gives the overall molar volume, finished by Newton's method on
// (ln K, β, ln P). Where that split has a phase that is itself unstable, the
// flash is restarted from that phase's stationary trial in place of either
// phase, and the search follows the branch that start leads to. Where the
// flash search finds none, a scan in ln P for the unstable run that holds
// the overall molar volume.

#include "engine/core/Species.h"
#include "engine/equilibrium/Saturation.h"

namespace Globals {

/// The split of z at T [K] and overall molar volume Vm [cm³/mol] into two
/// phases of one pressure, each on its root of least Gibbs energy, X the
/// denser by mass; the search for the pressure starts at P0 [MPa]. `K`
/// (when given) holds the distribution coefficients, phase Y over phase X,
/// the first flash starts from, with the phase-Y fraction `beta0` as the
/// first guess of Rachford-Rice; without it the first flash starts from the
/// tangent-plane test's trial phase and Wilson's K. Splits are offered to
/// the acceptance as they are found; `accept` decides. OnePhase where the
/// fluid at Vm is one stable phase.
BoundaryResult ClassicalSplitPoint(const Composition& z, double T, double Vm, double P0, const SpeciesTable* K,
                                   double beta0, const AcceptPoint& accept);

/// The same by restarting from the unstable phases of the split `from`,
/// then by the scan in ln P.
BoundaryResult RescuedSplitPoint(const Composition& z, double T, double Vm, const TwoPhasePoint* from,
                                 const AcceptPoint& accept);

/// Names the denser phase by mass X, swapping the phases and β where needed.
void OrderByDensity(TwoPhasePoint& pt);

}  // namespace Globals
