#pragma once
// Michelsen's tangent-plane test of a phase of the feed's species: trial
// phases W solved for the stationary points of the modified tangent-plane
// distance tm(W) = 1 + Σ W_p(ln W_p + ln φ_p(W) − d_p − 1), d_p = ln z_p +
// ln φ_p(z), by successive substitution ln W_p ← d_p − ln φ_p(W). The phase
// is unstable where some trial goes below the tangent plane.

#include <optional>
#include <vector>

#include "engine/core/Species.h"
#include "engine/equilibrium/EquilibriumCheck.h"
#include "engine/equilibrium/FeedFluid.h"
#include "engine/equilibrium/SearchFeed.h"

namespace Globals {

/// Tangent-plane distance below which a trial shows instability: far below
/// zero against the rounding of a settled trial (~1e-13), far above the
/// distance of any band of two phases of measurable width [-].
inline constexpr double kUnstableDistance = -1e-10;

/// |ln(V/V')| within which a phase of the feed's composition stands on the
/// feed's root, one phase twice, for the tests and the acceptance alike: a
/// trial of nearly the feed's composition on its other root (the liquid of
/// a fluid of one species with traces of a few ppm, which differs from its
/// vapour in the traces alone) is a phase of its own [-].
inline constexpr double kCollapsedVolume = 1e-3;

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
/// both ways, from every nearly pure species and first from `warm`'s trial
/// (the incipient phase of a point probed beyond it). `toStationary` runs an unstable trial on to its
/// stationary point, for a start of Newton's method.
Stability TestStability(const SearchFeed& feed, double T, double P, bool toStationary, SearchCounts& counts,
                        const Stability* warm = nullptr);

/// A stationary point of the feed's tangent-plane distance apart from the
/// feed itself: a phase the feed may split off, or the incipient phase at a
/// boundary, where its distance changes sign.
struct StationaryPhase {
    Fractions w{};         ///< composition by position, summing to 1
    double tm = 0.0;       ///< modified tangent-plane distance there [-]
    double density = 0.0;  ///< mass density [g/cm³]
    bool lighter = false;  ///< lighter by mass than the feed on its least-Gibbs root
    bool found = false;    ///< the substitution settled there, apart from the feed
    bool crept = false;    ///< the substitution ran out still creeping, neither settled nor on the feed
    /// Followed: settled apart from the feed, but farther from where it set
    /// out than a step moves a stationary point (another point, or this one
    /// followed over too long a step).
    bool strayed = false;
};

/// The stationary points of the feed at one state of a scan.
struct StationaryPhases {
    bool valid = false;                     ///< the feed has a root
    int bulkRoot = 0;                       ///< as Stability::bulkRoot
    bool liquidLike = false;                ///< as Stability::liquidLike
    std::vector<StationaryPhase> followed;  ///< those asked to be followed, in order
    std::vector<StationaryPhase> fresh;     ///< the others found from cold starts
};

/// The stationary point the substitution reaches at P [MPa] from `from`
/// (a neighbouring state's), at the fluid's temperature; not found where it
/// reaches none, or one farther off than a step moves a stationary point.
StationaryPhase FollowStationaryPhase(const SearchFeed& feed, double P, const StationaryPhase& from,
                                      SearchCounts& counts);

/// The stationary points of the feed at T [K] and P [MPa]: each of `from`
/// followed on from its composition, in order (not found where it collapsed
/// onto the feed or did not settle), then those that Wilson's trial of the
/// incipient kind (vapour-like, z·K, for a liquid feed; liquid-like, z/K,
/// for a vapour) and, with `nearlyPure`, the nearly pure species reach and
/// no other holds.
StationaryPhases StationaryPhasesAt(const SearchFeed& feed, double T, double P, bool feedIsLiquid,
                                    const std::vector<StationaryPhase>& from, bool nearlyPure, SearchCounts& counts);

/// The feed's least-Gibbs root lies on another branch at b than at a: it
/// jumped between its liquid-like and vapour-like roots in between, as it
/// does only inside a two-phase region, or passed the pseudo-critical volume.
bool RootOnAnotherBranch(const StationaryPhases& a, const StationaryPhases& b);

/// The feed's least-Gibbs root at P [MPa] alone (valid, bulkRoot,
/// liquidLike), at the fluid's temperature: no stationary points.
StationaryPhases FeedRootAt(const SearchFeed& feed, double P);

/// The stationary points found at a state, to follow to the next: those of
/// least |tm| first, at most eight.
std::vector<StationaryPhase> ToFollow(const StationaryPhases& at);

/// The trial phase of nearly pure species j of a phase of fractions w (by
/// position, n species): 0.999 of it, the rest the phase's other species in
/// proportion.
Fractions NearlyPureTrial(const Fractions& w, int n, int j);

/// A stationary point below a tangent plane.
struct PhaseBelowPlane {
    Fractions w{};   ///< composition by position, summing to 1
    double V = 0.0;  ///< molar volume on its least-Gibbs root [cm³/mol]
    double tm = 0.0; ///< modified tangent-plane distance, below −1e-10 [-]
};

/// Every stationary point below the tangent plane ln W_p + ln φ_p(W) = d_p
/// at P [MPa] (by the fluid's positions) that the trials from `starts`
/// reach, deepest first, each run by successive substitution to its
/// stationary point on its least-Gibbs root, at most `limit` times. A trial
/// that falls onto one of the plane's phases x and y (of molar volumes Vx
/// and Vy [cm³/mol]: their composition on their root), or onto a point
/// found already, is none.
std::vector<PhaseBelowPlane> PhasesBelowPlane(const FeedFluid& fluid, double P, const Fractions& d,
                                              const Fractions& x, double Vx, const Fractions& y, double Vy,
                                              const std::vector<Fractions>& starts, int limit);

/// How the feed stands against trial phases like one incipient phase.
enum class IncipientTest {
    NoState,   ///< the feed has no root at the state
    Stable,    ///< every such trial collapses onto the feed or stays above the tangent plane
    Unstable,  ///< such a trial goes below the tangent plane
};

/// The test of the feed at T and P against phases like the incipient phase
/// w (fractions by position) alone: trials from w and from Wilson's K of its
/// kind (vapour-like, z·K, where the feed is the liquid; liquid-like, z/K,
/// where it is the vapour). A trial that settles farther from w than half
/// the feed's separation from it, in composition or in molar volume, is a
/// third phase (water, a second liquid) and does not count.
IncipientTest TestAgainstIncipient(const SearchFeed& feed, double T, double P, const Fractions& w, bool feedIsLiquid,
                                   SearchCounts& counts);

/// Two states of a scan lie on one side of a phase boundary when both are
/// stable or both unstable and the feed's least-Gibbs root has not jumped
/// between liquid-like and vapour-like in between.
bool SameSide(const Stability& a, const Stability& b);

/// The full test of a phase of fractions w at T [K] and P [MPa].
struct PhaseTest {
    bool stable = false;  ///< w has a root and no trial goes below its tangent plane
    /// The trial phase where it first went below the plane (fractions by
    /// species, summing to 1), where one did.
    std::optional<Composition> below;
};
PhaseTest TestPhase(const Composition& w, double T, double P);

/// Whether a phase of fractions w at P [MPa] lies on the root of least
/// Gibbs energy of its cubic; at a pure fluid's saturation pressure both
/// roots are, to rounding.
bool OnStableRoot(const FeedFluid& fluid, const double* w, double P, const FeedPhase& phase);

/// True where each phase of the pair lies on the root of least Gibbs energy
/// of its cubic: a phase on another root is not the stable state of its
/// composition.
bool OnStableRoots(const Composition& z, const PhasePair& pair);

}  // namespace Globals
