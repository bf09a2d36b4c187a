#pragma once
// What a search may show, decided in one place whichever route reached the
// point. A bubble or dew point must be a checked equilibrium of the kind
// asked for that bounds the feed's two-phase region with its incipient
// phase; it is shown where it bounds the feed's one-phase region within the
// windows' reach, and held otherwise, shown only where no route finds such a
// point. A split must be a checked equilibrium whose phases sit on their
// least-Gibbs roots; it is shown where its phases are stable, and held where
// they are unstable against a third phase far from both, or, as a last
// resort, where they would split further.

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Species.h"
#include "engine/equilibrium/Equilibrium.h"
#include "engine/equilibrium/Route.h"

namespace Globals {

/// What a search does with a point or split a route offers.
enum class Disposition {
    Refused,  ///< no answer of the kind asked
    Shown,    ///< the answer: the search ends on it
    Held,     ///< an answer shown only where no route finds one to show
};

/// Why the acceptance decided as it did; each reason belongs to one
/// disposition (DispositionOf).
enum class Reason {
    // Refused.
    NotAnEquilibrium,  ///< the equations fail, a phase is off its least-Gibbs root, or a value no double holds
    NotOfTheKind,      ///< a bubble point of a lighter feed, or a dew point of a denser one
    OnePhaseTwice,     ///< flagged by the trivial-solution test, the phases together in density too
    BoundsNothing,     ///< the feed's stability against the incipient phase does not change there
    FractionsOutside,  ///< a split whose phase-Y fraction lies outside (0, 1)
    /// A split of unstable phases barely apart, or with a vanishing share of
    /// one: the saturation point of the feed at its own molar volume.
    UnstableTogether,
    /// A split of unstable phases below whose common tangent plane no trial
    /// settles: no evidence of what it stands beside.
    UnstableUnexplained,
    // Shown.
    BoundsOnePhaseRegion,  ///< just beyond the point the feed is one stable phase, within the windows' reach
    StablePhases,          ///< a split of stable phases
    // Held.
    BesideAThirdPhase,  ///< beside a third phase far from the incipient phase, or from both phases of a split
    BeyondReach,        ///< a point that bounds the one-phase region beyond the windows' reach
    SplitsFurther,      ///< a split whose phases would split further, near one of them: the last resort
};

Disposition DispositionOf(Reason why);

/// The acceptance's verdict on a point or split.
struct Verdict {
    Reason why = Reason::NotAnEquilibrium;
    /// The trivial-solution test flags it: shown with its numbers and plain
    /// headings under "Possible trivial solution".
    bool flagged = false;

    Disposition disposition() const { return DispositionOf(why); }
    /// A split whose phases are not both stable, to restart the flash from.
    bool UnstablePhases() const;
};

/// The verdict on a bubble point (Liquid, Unset: the feed phase X) or dew
/// point (Vapour: the feed phase Y) of z at the pair's T and P, pressure or
/// temperature sought. Refused unless:
/// - CheckEquilibrium holds (equal fugacities, sums of 1, phases not one);
/// - each phase sits on the root of least Gibbs energy of its cubic;
/// - every fugacity coefficient and fugacity of the feed's species is a
///   finite double in both phases;
/// - phase X is the denser by mass (not asked of Unset, which asks no kind);
/// - it bounds the feed's two-phase region with its incipient phase: a
///   relative 1e-5 beyond it in the sought variable the feed is stable
///   against phases like the incipient one, as far inside it is not (or,
///   for a band thinner than that, has passed to the incipient phase's
///   root).
/// Shown where, beyond it, the feed passes the full tangent-plane test (it
/// bounds the one-phase region) and the point lies within the windows'
/// reach; held where a third phase far from both keeps the feed unstable
/// beyond it too, or it lies beyond the reach. Flagged where TrivialSolution
/// flags it and its phases lie apart in mass density by more than a
/// relative 1e-3; one phase twice is refused.
Verdict JudgeSaturationPoint(const Composition& z, const PhasePair& pair, bool pressureSought, BulkPhase bulk);

/// The verdict on a split of z at overall molar volume Vm [cm³/mol], phase X
/// the denser by mass and β the mole fraction of phase Y. Refused unless β
/// lies within (0, 1), CheckEquilibrium holds with the material balance and
/// α = β·VmY/Vm, each phase sits on its least-Gibbs root and its fugacity
/// coefficients and fugacities are finite doubles. Shown where both phases
/// pass the tangent-plane test. Otherwise, where the phases lie far apart
/// (max |ln(y_i/x_i)| ≥ 1e-2) and neither is a vanishing share (below
/// 1e-10) of the feed: held where every trial phase that goes below the
/// phases' common tangent plane (PhasesBelowSplit, with the trial that took
/// a phase below it in the phase's own test among the starts) settles
/// farther from each phase, in Σ|w_i − x_i|, than a quarter of the phases'
/// own separation Σ|y_i − x_i|, a third phase beside them; held as the last
/// resort where one settles nearer, phases that would split further; refused
/// where none settles below it. Flagged as JudgeSaturationPoint flags.
Verdict JudgeSplit(const Composition& z, const TwoPhasePoint& pt, double Vm);

/// The offer of a point made exact from the half-step secant's, shown with
/// the secant's own index n: it is the secant's point only within a relative
/// 1e-3 of the secant's `value` of the pressure or temperature sought, and is
/// not offered otherwise.
Offer SecantsOwn(const Offer& offer, double value, bool pressureSought, int n);

/// The points and splits the routes of one search offer, each judged once,
/// and what the search shows of them: the first the judge shows ends the
/// search; otherwise the first held beside a third phase or beyond the
/// reach, else, of those held as the last resort, the first, or where the
/// search gives a preference the one it prefers; each with the iterations
/// its route took to reach it.
class SearchAnswer {
public:
    using Judge = std::function<Verdict(const TwoPhasePoint&)>;
    /// Whether the last resort offered is to be kept in place of the one kept.
    using Prefer = std::function<bool(const TwoPhasePoint& offered, const TwoPhasePoint& kept)>;
    /// A route of the search, offering what it finds through the offer given.
    using Route = std::function<Finding(const Offer&)>;

    /// A point the search shows, with its verdict and the iterations the
    /// status line gives.
    struct Kept {
        TwoPhasePoint point;
        Verdict verdict;
        int iterations = -1;
    };

    explicit SearchAnswer(Judge judge, Prefer prefer = nullptr) : judge_(std::move(judge)), prefer_(std::move(prefer))
    {
    }

    /// Judges pt (a point met again keeps its verdict) and keeps it, with
    /// the iterations its route took, where shown or held; true where shown.
    bool Take(const TwoPhasePoint& pt, int iterations);
    /// Take, as a route's offer.
    Offer Offering()
    {
        return [this](const TwoPhasePoint& pt, int iterations) { return Take(pt, iterations); };
    }

    /// Runs the routes in order until one offers a point to show, or finds
    /// that no split exists.
    void Run(std::initializer_list<Route> routes);

    /// The point shown, else the one held to show: none where nothing is
    /// to be shown.
    std::optional<Kept> Answer() const;
    /// A route found the fluid one phase wherever it looked.
    bool OnePhase() const { return onePhase_; }
    /// The splits offered so far whose phases are not both stable, in order.
    std::vector<TwoPhasePoint> UnstableSplits() const;

private:
    Judge judge_;
    Prefer prefer_;
    std::optional<Kept> shown_, held_, lastResort_;
    bool onePhase_ = false, noSplit_ = false;
    /// Points judged already, with their verdicts: routes that restart from
    /// one another come back to the same point, and a split's verdict costs
    /// the tangent-plane tests of both its phases.
    std::vector<std::pair<TwoPhasePoint, Verdict>> judged_;
};

}  // namespace Globals
