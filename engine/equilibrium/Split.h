#pragma once
// The liquid-vapour split of a feed at a fixed temperature and overall
// molar volume: the pressure at which the isothermal flash of the feed
// (tangent-plane test, successive substitution with Rachford-Rice, Newton's
// method) gives the overall molar volume, finished by Newton's method on
// (ln K, β, ln P); restarted from the phases below the tangent plane of a
// split of unstable phases; a scan in ln P where the flashes find none.

#include <vector>

#include "engine/core/Species.h"
#include "engine/equilibrium/Saturation.h"

namespace Globals {

/// The split of z at T [K] and overall molar volume Vm [cm³/mol] into two
/// phases of one pressure, each on its root of least Gibbs energy, X the
/// denser by mass; the search for the pressure starts at P0 [MPa] (where
/// P0 is not a positive number, at the feed's own pressure at Vm, then at
/// 1 MPa where the search from there ends on no split). `K` (when
/// given) holds the distribution coefficients, phase Y over phase X, the
/// first flash starts from, with the phase-Y fraction `beta0` as the first
/// guess of Rachford-Rice; without it the first flash starts from the
/// tangent-plane test's trial phase. The split found is offered. OnePhase
/// where the search ended on one stable phase. Where the search finds no
/// split at Vm, `branch` (when given) gains the splits of its branch of
/// flashes nearest Vm, across the jump where the branch ends in one, and at
/// its start, X the denser by mass, to restart from: two
/// liquids that hold down to the lowest pressure, or give way to another
/// pair of phases, while a vapour would take the light species.
Finding ClassicalSplitPoint(const Composition& z, double T, double Vm, double P0, const SpeciesTable* K, double beta0,
                            const Offer& offer, std::vector<TwoPhasePoint>* branch = nullptr);

/// A converged point of the split's half-step secant made exact: Newton's
/// method on the split at the secant's T [K] and at Vm [cm³/mol] from its P
/// [MPa], its β and its distribution coefficients K (phase Y over phase X,
/// from the windows' coefficients of its last iteration), each phase on its
/// root of least Gibbs energy, X the denser by mass; where that offers no
/// split shown, the flashes from the same K at the secant's pressure, as
/// ClassicalSplitPoint runs them.
void ExactSplitPoint(const Composition& z, double Vm, const TwoPhasePoint& secant, const SpeciesTable& K,
                     const Offer& offer);

/// The same by restarting from the unstable phases of each split `from`
/// in turn, then by the scan in ln P. OnePhase where the scan found the feed one phase.
Finding RescuedSplitPoint(const Composition& z, double T, double Vm, const std::vector<TwoPhasePoint>& from,
                          const Offer& offer);

/// True where z at T [K] and overall molar volume Vm [cm³/mol] is one stable
/// phase: Vm the least-Gibbs root of its cubic at the pressure it gives, and
/// the feed there passing the full tangent-plane test. Its state then has
/// the least Helmholtz energy at T and Vm, and no split exists.
bool OnePhaseAtVolume(const Composition& z, double T, double Vm);

/// Names the denser phase by mass X, swapping the phases and β where needed.
void OrderByDensity(TwoPhasePoint& pt);

/// A stationary point below the common tangent plane of a split's phases.
struct PhaseBelowSplit {
    Fractions w{};        ///< by the positions of the feed's species (FeedFluid of z)
    double V = 0.0;       ///< molar volume on its least-Gibbs root [cm³/mol]
    double shareX = 0.0;  ///< Σ|w_p − x_p| over the phases' own separation Σ|y_p − x_p| [-]
    double shareY = 0.0;  ///< Σ|w_p − y_p| over the same [-]
};

/// Every phase that goes below the common tangent plane of the split pt of
/// z (equal fugacities d_p = ln f_p of both phases), deepest first: trials
/// from Wilson's K of either kind off either phase, from each species
/// nearly pure (0.999, the rest in proportion to the feed's other species)
/// and from each of `further` (fractions by species: trials that went below
/// the plane in a phase's own test), each followed by successive
/// substitution ln W_p ← d_p − ln φ_p(W) to its stationary point on the
/// least-Gibbs root; trials that fall back onto a phase of the split are
/// none. Empty where the split's phases have no root at its T and P.
std::vector<PhaseBelowSplit> PhasesBelowSplit(const Composition& z, const TwoPhasePoint& pt,
                                              const std::vector<Composition>& further = {});

/// Helmholtz energy of the split pt of z at its T and overall molar volume
/// Vm [cm³/mol], per mole of feed over R·T, less Σ z_i·μ_i°/(R·T) of the
/// pure species as ideal gases at T and 1 MPa (the same for every split of z
/// at T) [-]: by A = G − P·V, Σ over the phases of their mole shares times
/// (Σ w_i·ln w_i + Σ w_i·ln φ_i), plus ln P − P·Vm/(R·T). At a fixed T, Vm
/// and feed the fluid's equilibrium has the least. NaN where a phase is no
/// root of its cubic at P.
double SplitHelmholtzEnergy(const Composition& z, const TwoPhasePoint& pt, double Vm);

}  // namespace Globals
