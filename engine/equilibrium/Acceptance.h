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
/// phases' common tangent plane (from Wilson's K of either kind off either
/// phase, and from each nearly pure species) settles farther from each
/// phase, in Σ|w_i − x_i|, than a quarter of the phases' own separation
/// Σ|y_i − x_i|, a third phase beside them; held as the last resort where
/// one settles nearer, phases that would split further. Flagged as
/// JudgeSaturationPoint flags.
Verdict JudgeSplit(const Composition& z, const TwoPhasePoint& pt, double Vm);

/// How a route of a search ended: the point it found to show, if any, and
/// the iterations its count gives.
struct RouteEnd {
    BoundaryOutcome outcome = BoundaryOutcome::NotFound;
    TwoPhasePoint point;
    int iterations = -1;
};

/// A route's result with its own count: substitutions and Newton steps.
RouteEnd EndOf(const BoundaryResult& r);

/// A point to show, with the iterations the status line gives.
struct ShownPoint {
    TwoPhasePoint point;
    int iterations = -1;
};

/// What one search shows of the points and splits its routes offer in turn.
/// Each is judged once; the first the judge shows ends the search. Of those
/// held, the first offered is kept with the iterations of the route that
/// found it, and a last resort only where no other is held; the point kept
/// is shown only where no route finds one to show.
class SearchAnswer {
public:
    using Judge = std::function<Verdict(const TwoPhasePoint&)>;
    using Route = std::function<RouteEnd()>;

    explicit SearchAnswer(Judge judge) : judge_(std::move(judge)) {}

    /// The routes' acceptance: the verdict written into pt, pt held where
    /// held; true where it is to be shown.
    bool Offer(TwoPhasePoint& pt);
    AcceptPoint Acceptor()
    {
        return [this](TwoPhasePoint& pt) { return Offer(pt); };
    }

    /// Runs the routes in order until one finds a point to show: that point
    /// with its iterations. The routes that end without one give the point
    /// held the iterations of the route that found it.
    std::optional<ShownPoint> Run(std::initializer_list<Route> routes);

    /// The point held to show where no route finds one to show.
    std::optional<ShownPoint> Held() const;
    bool Holds() const { return held_.point || lastResort_.point; }

    /// Whether a route that ran found the fluid one stable phase wherever it looked.
    bool OnePhase() const { return onePhase_; }

private:
    struct Kept {
        std::optional<TwoPhasePoint> point;
        int iterations = -1;
    };
    Judge judge_;
    Kept held_, lastResort_;
    bool onePhase_ = false;
    /// Points judged already, with their verdicts: routes that restart from
    /// one another come back to the same point, and a split's verdict costs
    /// the tangent-plane tests of both its phases.
    std::vector<TwoPhasePoint> judged_;
};

}  // namespace Globals
