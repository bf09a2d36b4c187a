#include "engine/equilibrium/Stability.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/FirstEstimates.h"
#include "engine/core/State.h"

namespace Globals {

namespace {

constexpr int kTrialIterations = 150;  ///< successive substitutions per trial phase
/// The same for a trial of a boundary's probe: near a critical point a trial
/// from the incipient phase may creep for hundreds of substitutions towards
/// another phase while still below the tangent plane, and is judged only
/// where it ends.
constexpr int kIncipientTrialIterations = 1200;
/// The same for a nearly pure species other than the lightest and heaviest:
/// a second liquid rich in it shows within a few substitutions.
constexpr int kPureTrialIterations = 40;
/// Change of ln W per substitution at which a trial phase has settled [-]:
/// its tangent-plane distance is then known far below the test's threshold.
constexpr double kTrialSettled = 1e-9;
/// Σ|W_p − z_p| below which a trial has collapsed onto the feed, the trivial
/// stationary point, where it also stands on the feed's root [-].
constexpr double kCollapsed = 1e-5;
/// Substitutions between two extrapolations of a creeping trial.
constexpr int kAccelerateEvery = 5;
/// Ratio of successive steps above which a trial creeps: extrapolated by a
/// factor of 4 or more. Below it the steps shrink fast enough on their own,
/// and a follower extrapolated there may leave its own stationary point for
/// a lower one [-].
constexpr double kCreeping = 0.8;
/// Σ|W_p − w_p| within which a trial on its way has reached a stationary
/// point already known, where it would settle too [-].
constexpr double kReachedKnown = 1e-4;
/// Σ|w_p − w'_p| within which two settled stationary points are one [-].
constexpr double kSameStationary = 1e-6;
/// A trial phase is like the incipient phase where it lies within this share
/// of the pair's own separation from it, in composition and in molar volume
/// alike; one farther off in either is a third phase. A water phase or a
/// second liquid differs from the incipient phase in composition by more
/// than the feed does, or, beside a drop, in molar volume; the incipient
/// phase itself, a probe's step on, moves by some 1e-5 [-].
constexpr double kLikeShare = 0.5;
/// The separation within which a trial is like the incipient phase however
/// near the feed that lies, as near a critical point [-].
constexpr double kLikeFloor = 1e-3;
/// Σ|w_p − w'_p| and |ln(ρ/ρ')| a stationary point moves at most over one
/// step of a scan: one farther from where it set out, in composition or in
/// mass density, is another point the substitution fell to, a water phase,
/// a vapour of the lightest species or a liquid of the feed's two [-]. A
/// vapour's density doubles with a step of the pressure.
constexpr double kSameBranch = 0.5, kSameBranchDensity = 1.0;
/// Stationary points a scan follows at most from one state to the next:
/// those of least |tm|, which may change sign within a step.
constexpr std::size_t kMostFollowed = 8;

/// Where one trial phase ended.
struct TrialEnd {
    bool collapsed = false;  ///< onto the feed
    bool unstable = false;   ///< went below the tangent plane
    double tmLeast = 1.0;    ///< least distance met [-]
    Fractions wLeast{};      ///< the trial where it was met, divided by its sum
    double tm = 1.0;         ///< distance where it ended [-]
    Fractions w{};           ///< the trial where it ended, divided by its sum
    double V = 0.0;          ///< its molar volume there [cm³/mol]
    bool any = false;        ///< at least one substitution had a root
    bool settled = false;    ///< ended on its stationary point
    bool reachedKnown = false;  ///< stopped on the way to a stationary point already known
};

/// The feed's reference d_p = ln z_p + ln φ_p(z) on its least-Gibbs root.
struct Reference {
    FeedPhase bulk;
    Fractions d{};
};

Reference ReferenceOf(const SearchFeed& feed, double P)
{
    Reference r;
    r.bulk = feed.fluid.AtPressure(feed.z.data(), P, RootPick::LeastGibbs);
    if (r.bulk.ok)
        for (int p = 0; p < feed.n(); ++p) r.d[At(p)] = std::log(feed.z[At(p)]) + r.bulk.lnPhi[At(p)];
    return r;
}

/// Which of several roots the feed's least-Gibbs one is (−1 the smallest,
/// +1 the largest, 0 for one root), and whether it is liquid-like.
template <class State>
void ClassifyRoot(const SearchFeed& feed, double P, const Reference& ref, State& st)
{
    st.liquidLike = ref.bulk.V < feed.liquidBelow;
    st.bulkRoot = 0;
    if (ref.bulk.realRoots > 1) {
        const FeedPhase small = feed.fluid.AtPressure(feed.z.data(), P, RootPick::Smallest);
        st.bulkRoot = small.ok && small.V == ref.bulk.V ? -1 : 1;
    }
}

/// A phase on a tangent plane, onto which a trial may collapse: the feed,
/// or one of a split's two phases (by position, summing to 1), with its
/// molar volume [cm³/mol].
struct OnPlane {
    const Fractions* w = nullptr;
    double V = 0.0;
};

/// The tangent plane ln W_p + ln φ_p(W) = d_p of the fluid's species at P
/// [MPa], and the phases on it.
struct Plane {
    const FeedFluid& fluid;
    double P;
    const Fractions& d;
    std::array<OnPlane, 2> on;
};

/// The feed's own tangent plane at P.
Plane FeedPlane(const SearchFeed& feed, double P, const Reference& ref)
{
    return {feed.fluid, P, ref.d, {OnPlane{&feed.z, ref.bulk.V}, OnPlane{}}};
}

/// A trial of fractions w on a root of molar volume V has collapsed onto
/// the phase `on`: the same composition on the same root.
bool CollapsedOnto(const OnPlane& on, const Fractions& w, double V, int n)
{
    return on.w && Separation(w, *on.w, n) < kCollapsed && std::fabs(std::log(V / on.V)) < kCollapsedVolume;
}

/// Michelsen's test that a trial of amounts W, at distance tm, is falling
/// onto the phase `on` of its plane: near it tm is the quadratic form of
/// the displacement, about half of β = Σ(W_p − w_p)·(ln W_p − ln w_p) (an
/// ideal solution's exactly), so where β is small and r = 2·tm/β lies near
/// 1, on its root, the trial is in the trivial solution's basin, however
/// slowly it creeps there near the phase's limit of stability (r → 0 there).
bool FallingOnto(const OnPlane& on, const Fractions& W, double tm, double V, int n)
{
    // Michelsen's bounds: β below which the quadratic form holds, and the
    // band about 1 of r that marks the trivial basin [-].
    constexpr double kTrivialBeta = 1e-4, kTrivialRatio = 0.2;
    if (!on.w || !(tm > 0.0) || !(std::fabs(std::log(V / on.V)) < kCollapsedVolume)) return false;
    double beta = 0.0;
    for (int p = 0; p < n; ++p) beta += (W[At(p)] - (*on.w)[At(p)]) * std::log(W[At(p)] / (*on.w)[At(p)]);
    return beta < kTrivialBeta && std::fabs(2.0 * tm / beta - 1.0) < kTrivialRatio;
}

/// How far one trial phase is run.
struct TrialRun {
    int limit = kTrialIterations;  ///< substitutions at most
    bool toStationary = true;      ///< on below the plane, to its stationary point
    /// A creeping trial extrapolated: every kAccelerateEvery steps, where
    /// they shrink by a ratio λ near 1, by λ/(1 − λ) towards where they lead
    /// (Crowe and Nishio's dominant eigenvalue method, as Michelsen uses it).
    bool accelerate = true;
    const std::vector<Fractions>* known = nullptr;  ///< stationary points found already (by position)
};

/// Successive substitution ln W_p ← d_p − ln φ_p(W) of one trial phase from
/// `start` under the plane, each trial on its least-Gibbs root; stops where
/// the trial collapses onto a phase on the plane, below the plane unless
/// run.toStationary, and where it comes within kReachedKnown of one of
/// run.known.
TrialEnd Substitution(const Plane& plane, const Fractions& start, const TrialRun& run, SearchCounts& counts)
{
    TrialEnd end;
    const int n = plane.fluid.Count();
    Fractions lnW{}, step{};
    for (int p = 0; p < n; ++p) lnW[At(p)] = std::log(start[At(p)]);
    // The modified distance of amounts exp(l) on the trial's least-Gibbs root.
    const auto distance = [&](const Fractions& l, FeedPhase& ph) {
        Fractions W{};
        for (int p = 0; p < n; ++p) W[At(p)] = std::exp(l[At(p)]);
        ph = plane.fluid.AtPressure(W.data(), plane.P, RootPick::LeastGibbs);
        ++counts.trials;
        double tm = 1.0;
        for (int p = 0; p < n; ++p) tm += W[At(p)] * (l[At(p)] + ph.lnPhi[At(p)] - plane.d[At(p)] - 1.0);
        return tm;
    };
    FeedPhase trial;
    double tm = distance(lnW, trial);
    for (int k = 0; k < run.limit && trial.ok; ++k) {
        end.any = true;
        Fractions W{}, w{};
        double delta = 0.0, sumW = 0.0, dot = 0.0, lastDot = 0.0;
        for (int p = 0; p < n; ++p) sumW += W[At(p)] = std::exp(lnW[At(p)]);
        for (int p = 0; p < n; ++p) {
            const double next = plane.d[At(p)] - trial.lnPhi[At(p)], last = step[At(p)];
            step[At(p)] = next - lnW[At(p)];
            delta = std::max(delta, std::fabs(step[At(p)]));
            dot += step[At(p)] * step[At(p)];
            lastDot += step[At(p)] * last;
            lnW[At(p)] = next;
            w[At(p)] = W[At(p)] / sumW;
        }
        if (std::any_of(plane.on.begin(), plane.on.end(), [&](const OnPlane& on) {
                return CollapsedOnto(on, w, trial.V, n) || FallingOnto(on, W, tm, trial.V, n);
            })) {
            end.collapsed = true;
            break;
        }
        end.tm = tm;
        end.V = trial.V;
        end.w = w;
        if (run.known && std::any_of(run.known->begin(), run.known->end(), [&](const Fractions& found) {
                return Separation(end.w, found, n) < kReachedKnown;
            })) {
            end.reachedKnown = true;
            break;
        }
        if (tm < end.tmLeast) {
            end.tmLeast = tm;
            end.wLeast = end.w;
        }
        end.unstable = end.unstable || tm < kUnstableDistance;
        if (end.unstable && !run.toStationary) break;
        end.settled = delta < kTrialSettled;
        if (end.settled || k + 1 == run.limit) break;
        const double last = tm;
        tm = distance(lnW, trial);
        // Extrapolated only where that lowers the distance and keeps the
        // trial on its root: a jump onto the other root leaves the path the
        // trial was on.
        const double lambda = lastDot > 0.0 ? dot / lastDot : 0.0;
        if (run.accelerate && k % kAccelerateEvery == kAccelerateEvery - 1 && lambda > kCreeping && lambda < 1.0) {
            Fractions jumped{};
            for (int p = 0; p < n; ++p) jumped[At(p)] = lnW[At(p)] + step[At(p)] * lambda / (1.0 - lambda);
            FeedPhase atJump;
            const double tmJump = distance(jumped, atJump);
            const bool sameRoot = atJump.ok && std::fabs(std::log(atJump.V / trial.V)) < kCollapsedVolume;
            if (sameRoot && tmJump < tm && tmJump < last) {
                lnW = jumped;
                trial = atJump;
                tm = tmJump;
            }
        }
    }
    return end;
}

/// Wilson's trial of the vapour-like kind (z·K) or the liquid-like kind (z/K).
Fractions WilsonTrial(const SearchFeed& feed, double T, double P, bool vapourLike)
{
    const SpeciesTable K = WilsonDistribution(T, P);
    Fractions w{};
    for (int p = 0; p < feed.n(); ++p) {
        const double k = K[feed.fluid.Species(p)];
        w[At(p)] = vapourLike ? feed.z[At(p)] * k : feed.z[At(p)] / k;
    }
    return w;
}

/// A trial's end as a stationary point; found where it settled apart from the feed.
StationaryPhase StationaryOf(const SearchFeed& feed, const Reference& ref, const TrialEnd& end)
{
    StationaryPhase st;
    st.w = end.w;
    st.tm = end.tm;
    st.found = end.any && end.settled && !end.collapsed;
    st.crept = end.any && !end.settled && !end.collapsed && !end.reachedKnown;
    if (st.found) {
        st.density = MassDensity(feed.fluid, end.w.data(), end.V);
        st.lighter = st.density < MassDensity(feed.fluid, feed.z.data(), ref.bulk.V);
    }
    return st;
}

/// The stationary point reached from `from`, a neighbouring state's, where
/// it is that one's own and not another one the substitution fell to.
StationaryPhase Followed(const SearchFeed& feed, double P, const Reference& ref, const StationaryPhase& from,
                         SearchCounts& counts)
{
    StationaryPhase st =
        StationaryOf(feed, ref, Substitution(FeedPlane(feed, P, ref), from.w, {}, counts));
    const bool settled = st.found;
    st.found = settled && Separation(st.w, from.w, feed.n()) <= kSameBranch &&
               std::fabs(std::log(st.density / from.density)) <= kSameBranchDensity;
    st.strayed = settled && !st.found;
    return st;
}

}  // namespace

StationaryPhase FollowStationaryPhase(const SearchFeed& feed, double P, const StationaryPhase& from,
                                      SearchCounts& counts)
{
    const Reference ref = ReferenceOf(feed, P);
    if (!ref.bulk.ok) return {};
    return Followed(feed, P, ref, from, counts);
}

StationaryPhases StationaryPhasesAt(const SearchFeed& feed, double T, double P, bool feedIsLiquid,
                                    const std::vector<StationaryPhase>& from, bool nearlyPure, SearchCounts& counts)
{
    StationaryPhases out;
    const Reference ref = ReferenceOf(feed, P);
    if (!ref.bulk.ok) return out;
    out.valid = true;
    ClassifyRoot(feed, P, ref, out);
    std::vector<Fractions> known;
    for (const StationaryPhase& st : from) {
        out.followed.push_back(Followed(feed, P, ref, st, counts));
        if (out.followed.back().found) known.push_back(out.followed.back().w);
    }
    std::vector<Fractions> starts{WilsonTrial(feed, T, P, feedIsLiquid)};
    for (int j = 0; nearlyPure && j < feed.n() && feed.n() > 1; ++j)
        starts.push_back(NearlyPureTrial(feed.z, feed.n(), j));
    for (const Fractions& start : starts) {
        const TrialEnd end = Substitution(FeedPlane(feed, P, ref), start, {.known = &known}, counts);
        const StationaryPhase st = StationaryOf(feed, ref, end);
        if (!st.found || std::any_of(known.begin(), known.end(), [&](const Fractions& w) {
                return Separation(w, st.w, feed.n()) < kSameStationary;
            }))
            continue;
        out.fresh.push_back(st);
        known.push_back(st.w);
    }
    return out;
}

StationaryPhases FeedRootAt(const SearchFeed& feed, double P)
{
    StationaryPhases out;
    const Reference ref = ReferenceOf(feed, P);
    out.valid = ref.bulk.ok;
    if (out.valid) ClassifyRoot(feed, P, ref, out);
    return out;
}

Fractions NearlyPureTrial(const Fractions& w, int n, int j)
{
    // This fraction of the one species [-].
    constexpr double kNearlyPure = 0.999;
    double others = 0.0;
    for (int p = 0; p < n; ++p) others += p == j ? 0.0 : w[At(p)];
    Fractions trial{};
    for (int p = 0; p < n; ++p) trial[At(p)] = p == j ? kNearlyPure : (1.0 - kNearlyPure) * w[At(p)] / others;
    return trial;
}

std::vector<PhaseBelowPlane> PhasesBelowPlane(const FeedFluid& fluid, double P, const Fractions& d,
                                              const Fractions& x, double Vx, const Fractions& y, double Vy,
                                              const std::vector<Fractions>& starts, int limit)
{
    std::vector<PhaseBelowPlane> below;
    SearchCounts counts;
    for (const Fractions& start : starts) {
        const TrialEnd end =
            Substitution({fluid, P, d, {OnPlane{&x, Vx}, OnPlane{&y, Vy}}}, start, {.limit = limit}, counts);
        const bool known = std::any_of(below.begin(), below.end(), [&](const PhaseBelowPlane& b) {
            return CollapsedOnto(OnPlane{&b.w, b.V}, end.w, end.V, fluid.Count());
        });
        if (end.collapsed || known || !(end.tm < kUnstableDistance)) continue;
        below.push_back({end.w, end.V, end.tm});
    }
    std::sort(below.begin(), below.end(),
              [](const PhaseBelowPlane& a, const PhaseBelowPlane& b) { return a.tm < b.tm; });
    return below;
}

std::vector<StationaryPhase> ToFollow(const StationaryPhases& at)
{
    std::vector<StationaryPhase> next;
    for (const auto* list : {&at.followed, &at.fresh})
        for (const StationaryPhase& st : *list)
            if (st.found) next.push_back(st);
    std::stable_sort(next.begin(), next.end(), [](const StationaryPhase& a, const StationaryPhase& b) {
        return std::fabs(a.tm) < std::fabs(b.tm);
    });
    if (next.size() > kMostFollowed) next.resize(kMostFollowed);
    return next;
}

Stability TestStability(const SearchFeed& feed, double T, double P, bool toStationary, SearchCounts& counts,
                        const Stability* warm)
{
    Stability st;
    const int n = feed.n();
    const Reference ref = ReferenceOf(feed, P);
    if (!ref.bulk.ok) return st;
    st.valid = true;
    st.V = ref.bulk.V;
    ClassifyRoot(feed, P, ref, st);

    std::array<Fractions, kSpeciesCount + 4> starts{};
    std::array<int, kSpeciesCount + 4> limits{};
    limits.fill(kTrialIterations);
    int count = 0;
    if (warm && warm->hasTrial) starts[At(count++)] = warm->w;
    starts[At(count++)] = WilsonTrial(feed, T, P, true);
    starts[At(count++)] = WilsonTrial(feed, T, P, false);
    // The feed's own composition on its other root, one substitution on: a
    // phase near the feed in composition but not in density (the liquid of a
    // nearly pure feed inside its narrow band), which every trial above, on
    // its least-Gibbs root, falls back from onto the feed.
    if (st.bulkRoot != 0) {
        const FeedPhase other =
            feed.fluid.AtPressure(feed.z.data(), P, st.bulkRoot < 0 ? RootPick::Largest : RootPick::Smallest);
        if (other.ok) {
            Fractions w{};
            for (int p = 0; p < n; ++p) w[At(p)] = std::exp(ref.d[At(p)] - other.lnPhi[At(p)]);
            starts[At(count++)] = w;
        }
    }
    if (n > 1) {
        // Nearly pure species: the lightest and heaviest find a second
        // liquid or a phase that Wilson's estimate misses; every other one a
        // second liquid rich in it (ammonia, water, hydrogen sulphide),
        // which shows its instability within a few substitutions.
        int light = 0, heavy = 0;
        for (int p = 1; p < n; ++p) {
            if (Tcrit[feed.fluid.Species(p)] < Tcrit[feed.fluid.Species(light)]) light = p;
            if (Tcrit[feed.fluid.Species(p)] > Tcrit[feed.fluid.Species(heavy)]) heavy = p;
        }
        for (int j = 0; j < n; ++j) {
            if (j != light && j != heavy) limits[At(count)] = kPureTrialIterations;
            starts[At(count++)] = NearlyPureTrial(feed.z, feed.n(), j);
        }
    }

    double best = 1.0;
    for (int t = 0; t < count; ++t) {
        const TrialEnd end = Substitution(FeedPlane(feed, P, ref), starts[At(t)],
                                          {.limit = limits[At(t)], .toStationary = toStationary}, counts);
        if (end.tmLeast < best) {
            best = end.tmLeast;
            st.w = end.wLeast;
            st.hasTrial = true;
        }
        if (end.unstable) {
            st.unstable = true;
            if (!toStationary) break;
        }
    }
    return st;
}

IncipientTest TestAgainstIncipient(const SearchFeed& feed, double T, double P, const Fractions& w, bool feedIsLiquid,
                                   SearchCounts& counts)
{
    const int n = feed.n();
    const Reference ref = ReferenceOf(feed, P);
    if (!ref.bulk.ok) return IncipientTest::NoState;
    const FeedPhase incipient = feed.fluid.AtPressure(w.data(), P, RootPick::LeastGibbs);
    if (!incipient.ok) return IncipientTest::NoState;
    // The pair's own separation, in composition and in molar volume.
    const double apartW = Separation(w, feed.z, n), apartV = std::fabs(std::log(ref.bulk.V / incipient.V));
    for (const Fractions& start : {w, WilsonTrial(feed, T, P, feedIsLiquid)}) {
        const TrialEnd end = Substitution(FeedPlane(feed, P, ref), start,
                                          {.limit = kIncipientTrialIterations, .accelerate = false}, counts);
        if (!end.any || end.collapsed || !(end.tm < kUnstableDistance)) continue;
        const bool like = Separation(end.w, w, n) <= std::max(kLikeShare * apartW, kLikeFloor) &&
                          std::fabs(std::log(end.V / incipient.V)) <= std::max(kLikeShare * apartV, kLikeFloor);
        if (!like) continue;  // a third phase
        return IncipientTest::Unstable;
    }
    return IncipientTest::Stable;
}

namespace {

template <class State>
bool OnAnotherBranch(const State& a, const State& b)
{
    return a.bulkRoot * b.bulkRoot == -1 || a.liquidLike != b.liquidLike;
}

}  // namespace

bool SameSide(const Stability& a, const Stability& b) { return a.unstable == b.unstable && !OnAnotherBranch(a, b); }

bool RootOnAnotherBranch(const StationaryPhases& a, const StationaryPhases& b) { return OnAnotherBranch(a, b); }

PhaseTest TestPhase(const Composition& w, double T, double P)
{
    PhaseTest test;
    SearchFeed phase(w, true, T);
    if (!phase.Ready()) return test;
    SearchCounts counts;
    const Stability st = TestStability(phase, T, P, false, counts);
    test.stable = st.valid && !st.unstable;
    // The trial, as every trial's end, already divided by its sum.
    if (st.unstable && st.hasTrial) test.below = phase.fluid.Scatter(st.w.data());
    return test;
}

bool OnStableRoot(const FeedFluid& fluid, const double* w, double P, const FeedPhase& phase)
{
    // Residual Gibbs energies / R·T this close are equal, to rounding [-].
    constexpr double kSameGibbsEnergy = 1e-10;
    const FeedPhase least = fluid.AtPressure(w, P, RootPick::LeastGibbs);
    return least.ok && (std::fabs(least.V - phase.V) <= kSameRoot * least.V ||
                        phase.lnPhiMix <= least.lnPhiMix + kSameGibbsEnergy);
}

bool OnStableRoots(const Composition& z, const PhasePair& pair)
{
    FeedFluid fluid(z);
    if (fluid.Count() == 0 || !fluid.SetTemperature(pair.T)) return false;
    PairPhases ph;
    return EvaluatePair(fluid, pair, ph) && OnStableRoot(fluid, ph.x.data(), pair.P, ph.X) &&
           OnStableRoot(fluid, ph.y.data(), pair.P, ph.Y);
}

}  // namespace Globals
