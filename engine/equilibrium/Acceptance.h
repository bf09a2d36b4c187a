#pragma once
// What a search may show, decided in one place whichever route reached the
// point: a bubble or dew point must be a checked equilibrium of the kind
// asked for that bounds the feed's two-phase region with its incipient
// phase; a split a checked equilibrium whose phases sit on their
// least-Gibbs roots, of stable phases where the fluid has such a split.

#include "engine/core/Species.h"
#include "engine/equilibrium/Equilibrium.h"
#include "engine/equilibrium/Saturation.h"

namespace Globals {

/// The verdict on a bubble or dew point.
enum class Acceptance {
    Refused,   ///< not a saturation point of the kind asked for
    Accepted,  ///< the point, to show as a solution
    Flagged,   ///< a true point that the trivial-solution test flags: shown with its numbers and plain headings
};

/// The verdict on a bubble or dew point, and what it bounds.
struct SaturationVerdict {
    Acceptance acceptance = Acceptance::Refused;
    /// Just beyond the point the feed is one stable phase: the point bounds
    /// its one-phase region. Otherwise a third phase far from both keeps the
    /// feed unstable there too, and the point is shown only where the fluid
    /// has no point that bounds its one-phase region.
    bool bounding = false;
};

/// A bubble point (Liquid, Unset: the feed phase X) or dew point (Vapour:
/// the feed phase Y) of z at the pair's T and P, pressure or temperature
/// sought, is accepted where:
/// - CheckEquilibrium holds (equal fugacities, sums of 1, phases not one);
/// - each phase sits on the root of least Gibbs energy of its cubic;
/// - every fugacity coefficient and fugacity of the feed's species is a
///   finite double in both phases;
/// - phase X is the denser by mass (not asked of Unset, which asks no kind);
/// - it bounds the feed's two-phase region with its incipient phase
///   (WhatThePointBounds); `bounding` where it bounds the feed's one-phase
///   region.
/// Where TrivialSolution flags it, it is Flagged if its phases are apart in
/// mass density by more than a relative 1e-3, and Refused as one phase twice
/// otherwise.
SaturationVerdict AcceptSaturationPoint(const Composition& z, const PhasePair& pair, bool pressureSought,
                                        BulkPhase bulk);

/// The verdict on a split.
enum class SplitAcceptance {
    Refused,  ///< no split of the feed to show
    Stable,   ///< a split of stable phases: the fluid's own
    /// Phases unstable only against a third phase far from both (nearly pure
    /// water beside a hydrocarbon liquid and its vapour): the two-phase
    /// answer beside that phase, shown where no split of stable phases is found.
    BesideThirdPhase,
    /// Phases that would split further, a stationary point of their tangent
    /// plane lying near one of them: shown only where no split above is found.
    PhasesUnstable,
};

/// A split of z at overall molar volume Vm [cm³/mol], phase X the denser
/// by mass and β the mole fraction of phase Y: CheckEquilibrium with the
/// material balance and α = β·VmY/Vm, each phase on its least-Gibbs root,
/// its fugacity coefficients and fugacities finite doubles,
/// β within (0, 1) and TrivialSolution not flagging it. Stable where both
/// phases pass the tangent-plane test. Otherwise, where the phases lie far
/// apart (max |ln(y_i/x_i)| ≥ 1e-2) and neither is a vanishing share (below
/// 1e-6) of the feed, which would make it a saturation point:
/// BesideThirdPhase where every trial phase that goes below the phases'
/// common tangent plane (from Wilson's K of either kind off either phase,
/// and from each nearly pure species) settles farther from each phase, in
/// Σ|w_i − x_i|, than a quarter of the phases' own separation Σ|y_i − x_i|;
/// PhasesUnstable where one settles nearer.
SplitAcceptance AcceptSplit(const Composition& z, const TwoPhasePoint& pt, double Vm);

}  // namespace Globals
