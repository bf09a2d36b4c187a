#pragma once
// What a route of an equilibrium search hands on: the two phases it found,
// the verdict the search's acceptance gave them, and the iterations the
// status line counts.

#include <functional>
#include <optional>

#include "engine/equilibrium/EquilibriumCheck.h"
#include "engine/equilibrium/SearchFeed.h"

namespace Globals {

/// What a search does with a point or split that one of its routes offers.
enum class Disposition {
    Refused,  ///< no answer of the kind asked
    Shown,    ///< the answer: the search ends on it
    Held,     ///< an answer shown only where no route finds one to show
};

/// The acceptance's verdict on a point or split, carried with it.
struct Verdict {
    Disposition disposition = Disposition::Refused;
    /// The trivial-solution test flags it: shown with its numbers and plain
    /// headings under "Possible trivial solution".
    bool flagged = false;
    /// Held as the last resort: shown only where nothing else is held.
    bool lastResort = false;
};

/// Two coexisting phases of a feed with the mole fraction β of phase Y in
/// the feed [-]: at a bubble point the feed is phase X (β = 0), at a dew
/// point phase Y (β = 1); in a split X is the denser phase by mass.
struct TwoPhasePoint : PhasePair {
    double beta = 0.0;
    Verdict verdict;  ///< as the search's acceptance judged it
};

/// What a route found.
enum class BoundaryOutcome {
    Found,     ///< a point the acceptance takes to show
    OnePhase,  ///< the fluid is one stable phase wherever the route looked
    /// The feed unstable at every state the route scanned: no boundary of
    /// its one-phase region lies between two of them.
    Unstable,
    NotFound,  ///< no point the acceptance takes to show
};

struct BoundaryResult {
    BoundaryOutcome outcome = BoundaryOutcome::NotFound;
    TwoPhasePoint point;
    SearchCounts counts;
    /// A split the acceptance refused (a phase unstable), to restart from.
    std::optional<TwoPhasePoint> refused;
};

/// The search's acceptance of a point a route converged to: it writes its
/// verdict into the point; true ends the route on it, to show.
using AcceptPoint = std::function<bool(TwoPhasePoint&)>;

}  // namespace Globals
