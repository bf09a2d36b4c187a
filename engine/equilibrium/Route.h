#pragma once
// What the routes of an equilibrium search offer and hand back: each point
// or split a route converges to is offered to the search's acceptance
// (Acceptance.h), which alone decides what is shown; the route hands back
// what it learned of the fluid where it found nothing to show.

#include <functional>
#include <optional>

#include "engine/equilibrium/EquilibriumCheck.h"
#include "engine/equilibrium/SearchFeed.h"

namespace Globals {

/// Two coexisting phases of a feed with the mole fraction β of phase Y in
/// the feed [-]: at a bubble point the feed is phase X (β = 0), at a dew
/// point phase Y (β = 1); in a split X is the denser phase by mass.
struct TwoPhasePoint : PhasePair {
    double beta = 0.0;
};

/// A route's offer of a point or split to the search's acceptance, with the
/// iterations the route took to reach it (its substitutions and Newton
/// steps, or the half-step secant's own index), which the status line gives
/// where the point is shown; true where the search ends on it.
using Offer = std::function<bool(const TwoPhasePoint&, int iterations)>;

/// A route's point, where it converged to one, offered with the route's
/// substitutions and Newton steps so far; true where the search shows it.
inline bool Offered(const std::optional<TwoPhasePoint>& pt, const Offer& offer, const SearchCounts& counts)
{
    return pt && offer(*pt, counts.RouteIterations());
}

/// What a route learned of the fluid where it found nothing to show.
enum class Finding {
    Nothing,
    /// One phase wherever the route looked: the status line says so.
    OnePhase,
    /// The feed at the split's temperature and overall molar volume is one
    /// stable phase, of the least Helmholtz energy there: no split exists,
    /// and the search ends.
    NoSplit,
};

}  // namespace Globals
