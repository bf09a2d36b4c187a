#pragma once
// Michelsen's tangent-plane test of a phase of the feed's species: trial
// phases W solved for the stationary points of the modified tangent-plane
// distance tm(W) = 1 + Σ W_p(ln W_p + ln φ_p(W) − d_p − 1), d_p = ln z_p +
// ln φ_p(z), by successive substitution ln W_p ← d_p − ln φ_p(W). The phase
// is unstable where some trial goes below the tangent plane.

#include "engine/core/Species.h"
#include "engine/equilibrium/EquilibriumCheck.h"
#include "engine/equilibrium/FeedFluid.h"
#include "engine/equilibrium/SearchFeed.h"

namespace Globals {

/// Tangent-plane distance below which a trial shows instability: far below
/// zero against the rounding of a settled trial (~1e-13), far above the
/// distance of any band of two phases of measurable width [-].
inline constexpr double kUnstableDistance = -1e-10;

/// What the test found at one state of the feed.
struct Stability {
    bool valid = false;
    bool unstable = false;
    int bulkRoot = 0;         ///< −1: the least-Gibbs root of several is the smallest, +1 the largest, 0 one root
    bool liquidLike = false;  ///< the least-Gibbs root lies below the pseudo-critical volume
    double V = 0.0;           ///< molar volume of the feed on its least-Gibbs root [cm³/mol]
    bool hasTrial = false;
    Fractions w{};            ///< the trial phase of the most negative (or least positive) distance
};

/// The full test of the feed at T [K] and P [MPa]: trials from Wilson's K
/// both ways, from every nearly pure species and from `warm`'s trial (a
/// neighbouring state's). `toStationary` runs an unstable trial on to its
/// stationary point, for a start of Newton's method.
Stability TestStability(const SearchFeed& feed, double T, double P, bool toStationary, SearchCounts& counts,
                        const Stability* warm = nullptr);

/// How the feed stands against trial phases like one incipient phase.
enum class IncipientTest {
    NoState,   ///< the feed has no root at the state
    Stable,    ///< every such trial collapses onto the feed or stays above the tangent plane
    Unstable,  ///< such a trial goes below the tangent plane
};

/// The test of the feed at T and P against phases like the incipient phase
/// w (fractions by position) alone: trials from w and from Wilson's K of its
/// kind (vapour-like, z·K, where the feed is the liquid; liquid-like, z/K,
/// where it is the vapour). A trial that settles far from w, farther from it
/// than the feed is, is a third phase (water, a second liquid) and does not
/// count.
IncipientTest TestAgainstIncipient(const SearchFeed& feed, double T, double P, const Fractions& w, bool feedIsLiquid,
                                   SearchCounts& counts);

/// Two states of a scan lie on one side of a phase boundary when both are
/// stable or both unstable and the feed's least-Gibbs root has not jumped
/// between liquid-like and vapour-like in between.
bool SameSide(const Stability& a, const Stability& b);

/// True where the phase w at T [K] and P [MPa] passes the full test.
bool PhaseStable(const Composition& w, double T, double P);

/// Whether a phase of fractions w at P [MPa] lies on the root of least
/// Gibbs energy of its cubic; at a pure fluid's saturation pressure both
/// roots are, to rounding.
bool OnStableRoot(const FeedFluid& fluid, const double* w, double P, const FeedPhase& phase);

/// True where each phase of the pair lies on the root of least Gibbs energy
/// of its cubic: a phase on another root is not the stable state of its
/// composition.
bool OnStableRoots(const Composition& z, const PhasePair& pair);

}  // namespace Globals
