#include "engine/equilibrium/Saturation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Constants.h"
#include "engine/core/FirstEstimates.h"
#include "engine/core/State.h"
#include "engine/equilibrium/Newton.h"
#include "engine/equilibrium/Stability.h"

namespace Globals {

namespace {

/// Centre of a scan without a first approach [MPa], [K].
constexpr double kCentreP = 1.0, kCentreT = kRoomTemperatureK;
constexpr int kBisections = 14;  ///< halvings of one scan step
/// Halvings of one scan step in search of a band about a jump of the feed's
/// root: down to some 1e-15 of ln P (ln T), below the narrowest band of a
/// feed with traces of 1e-7 [-].
constexpr int kBandBisections = 44;
/// Scan steps between two looks from the nearly pure phases of the feed's
/// species, the costliest starts; a phase they find already below the
/// tangent plane is followed back to its crossing.
constexpr int kNearlyPureEvery = 4;

constexpr int kWilsonSumSteps = 30;      ///< Newton steps putting Wilson's incipient phase's sum at 1
constexpr double kWilsonSumSettled = 1e-10;  ///< step in s at which that sum is 1 to rounding
constexpr double kWilsonSumStep = 0.5;   ///< largest step in s of that search: Wilson's K is a rough guide
constexpr int kSubstitutions = 40;       ///< successive substitutions before Newton's method
/// Change of ln K and of s per substitution at which Newton takes over [-].
constexpr double kSubstitutionSettled = 1e-7;
/// Change of ln K per substitution at which Newton's method is first tried:
/// the incipient phase has taken its shape [-].
constexpr double kNewtonFromSubstitution = 0.3;
/// Largest move of ln P (ln T) in one substitution: the sum's slope comes
/// from Wilson's correlation, not from the fluid.
constexpr double kSubstitutionStepP = 1.0, kSubstitutionStepT = 0.1;

/// Newton's options on (ln K, s): ln K moves at most 5 per step, ln P by 1
/// and ln T by 0.2.
NewtonOptions SaturationNewton(const SearchFeed& feed)
{
    return NewtonOptions::Limited(feed.n(), 5.0, {feed.pressureSought ? 1.0 : 0.2});
}

/// Picks of the bulk and incipient roots: a bubble point puts the bulk on
/// the liquid-like root and the bubble on the vapour-like one; a dew point
/// the other way round.
struct Picks {
    RootPick bulk, incipient;
};
Picks PicksOf(bool bulkIsLiquid)
{
    return bulkIsLiquid ? Picks{RootPick::Smallest, RootPick::Largest} : Picks{RootPick::Largest, RootPick::Smallest};
}

/// The picks on which the feed and the incipient phase z·K stand at s: the
/// smallest or the largest root, whichever is the least-Gibbs one there.
std::optional<Picks> StablePicks(SearchFeed& feed, const Fractions& lnK, double s)
{
    double T = 0.0, P = 0.0;
    if (!feed.Place(s, T, P)) return std::nullopt;
    Fractions w{};
    for (int p = 0; p < feed.n(); ++p) w[At(p)] = std::exp(lnK[At(p)]) * feed.z[At(p)];
    auto pickOf = [&](const double* x) -> std::optional<RootPick> {
        const FeedPhase least = feed.fluid.AtPressure(x, P, RootPick::LeastGibbs);
        const FeedPhase small = feed.fluid.AtPressure(x, P, RootPick::Smallest);
        if (!least.ok || !small.ok) return std::nullopt;
        return least.V == small.V ? RootPick::Smallest : RootPick::Largest;
    };
    const auto bulk = pickOf(feed.z.data()), incipient = pickOf(w.data());
    if (!bulk || !incipient) return std::nullopt;
    return Picks{*bulk, *incipient};
}

/// Newton's method on the saturation point from ln K_p (incipient over bulk)
/// and the scanned variable s: ln K_p + ln φ_p(incipient) − ln φ_p(bulk) = 0
/// and Σ K_p·z_p = 1. The converged point, unless its phases are one or a
/// phase is off its least-Gibbs root.
std::optional<TwoPhasePoint> FinishSaturationOn(SearchFeed& feed, bool bulkIsLiquid, const Fractions& lnK, double s,
                                                Picks picks, SearchCounts& counts)
{
    const int n = feed.n();
    FeedPhase bulk, inc;
    double T = 0.0, P = 0.0;
    // The bulk phase depends on s alone: the Jacobian's columns in ln K reuse it.
    double bulkAt = std::numeric_limits<double>::quiet_NaN();
    auto F = [&](const NewtonVector& u, NewtonVector& f) {
        if (!feed.Place(u[At(n)], T, P)) return false;
        Fractions y{};
        double sum = 0.0;
        for (int p = 0; p < n; ++p) {
            y[At(p)] = std::exp(u[At(p)]) * feed.z[At(p)];
            sum += y[At(p)];
        }
        if (u[At(n)] != bulkAt) {
            bulk = feed.fluid.AtPressure(feed.z.data(), P, picks.bulk);
            bulkAt = u[At(n)];
        }
        inc = feed.fluid.AtPressure(y.data(), P, picks.incipient);
        if (!bulk.ok || !inc.ok || !std::isfinite(sum)) return false;
        for (int p = 0; p < n; ++p) f[At(p)] = u[At(p)] + inc.lnPhi[At(p)] - bulk.lnPhi[At(p)];
        f[At(n)] = sum - 1.0;
        return true;
    };
    NewtonVector u{};
    for (int p = 0; p < n; ++p) u[At(p)] = lnK[At(p)];
    u[At(n)] = s;
    const NewtonOptions opt = SaturationNewton(feed);
    if (!Newton(F, u, n + 1, opt, counts.newton)) return std::nullopt;
    NewtonVector f{};
    if (!F(u, f) || MaxAbs(f, n + 1) > opt.stalledTolerance) return std::nullopt;
    // Collapsed onto the feed, on its own root.
    if (OntoOneAnother(MaxAbs(u, n), bulk.V, inc.V)) return std::nullopt;

    Fractions y{};
    double sum = 0.0;
    for (int p = 0; p < n; ++p) sum += (y[At(p)] = std::exp(u[At(p)]) * feed.z[At(p)]);
    for (int p = 0; p < n; ++p) y[At(p)] /= sum;
    // The incipient phase after its division by its sum, on the same root.
    const FeedPhase again = feed.fluid.AtPressure(y.data(), P, picks.incipient);
    if (!again.ok) return std::nullopt;
    if (!OnStableRoot(feed.fluid, feed.z.data(), P, bulk) || !OnStableRoot(feed.fluid, y.data(), P, again))
        return std::nullopt;
    feed.Place(u[At(n)], T, P);
    TwoPhasePoint pt;
    pt.T = T;
    pt.P = P;
    const Composition bulkFull = feed.fluid.Scatter(feed.z.data());
    const Composition incFull = feed.fluid.Scatter(y.data());
    pt.x = bulkIsLiquid ? bulkFull : incFull;
    pt.y = bulkIsLiquid ? incFull : bulkFull;
    pt.VmX = bulkIsLiquid ? bulk.V : again.V;
    pt.VmY = bulkIsLiquid ? again.V : bulk.V;
    pt.beta = bulkIsLiquid ? 0.0 : 1.0;
    return pt;
}

/// The saturation point from ln K and s: each phase first on the root of
/// its kind (smallest for the liquid-like), which keeps Newton's residual
/// continuous.
std::optional<TwoPhasePoint> FinishSaturation(SearchFeed& feed, bool bulkIsLiquid, const Fractions& lnK, double s,
                                              SearchCounts& counts)
{
    const Picks byKind = PicksOf(bulkIsLiquid);
    auto pt = FinishSaturationOn(feed, bulkIsLiquid, lnK, s, byKind, counts);
    // An incipient phase of the other kind than its name (a lighter second
    // liquid at a bubble point) stands on the other root of its cubic.
    const std::optional<Picks> atStart = pt ? std::nullopt : StablePicks(feed, lnK, s);
    if (!pt && atStart && (atStart->bulk != byKind.bulk || atStart->incipient != byKind.incipient))
        pt = FinishSaturationOn(feed, bulkIsLiquid, lnK, s, *atStart, counts);
    return pt;
}

/// FinishSaturation's point offered.
bool FinishAndOffer(SearchFeed& feed, bool bulkIsLiquid, const Fractions& lnK, double s, SearchCounts& counts,
                    const Offer& offer)
{
    return Offered(FinishSaturation(feed, bulkIsLiquid, lnK, s, counts), offer, counts);
}

/// ln K_p = ln(w_p/z_p) of a trial phase w (by position) over the feed.
Fractions LnKOf(const SearchFeed& feed, const Fractions& w)
{
    Fractions lnK{};
    for (int p = 0; p < feed.n(); ++p) lnK[At(p)] = std::log(w[At(p)] / feed.z[At(p)]);
    return lnK;
}

/// Slope of the scanned variable's effect on ln K_p (vapour over liquid) by
/// Wilson's correlation, ∂ln K_p/∂ln T = 5.373·(1 + ω_p)·Tc_p/T; −1 for ln P.
double WilsonSlope(const SearchFeed& feed, int p, double T)
{
    const SpeciesIndex i = feed.fluid.Species(p);
    return feed.pressureSought ? -1.0 : kWilsonSlope * (1.0 + Acentric[i]) * Tcrit[i] / T;
}

/// ln K_p of the incipient phase over the bulk by Wilson's correlation.
Fractions WilsonIncipient(const SearchFeed& feed, bool bulkIsLiquid, double T, double P)
{
    Fractions lnK = WilsonLnK(feed, T, P);
    if (!bulkIsLiquid)
        for (int p = 0; p < feed.n(); ++p) lnK[At(p)] = -lnK[At(p)];
    return lnK;
}

/// s where Wilson's incipient phase sums to 1 (Σ K·z = 1, resp. Σ z/K = 1),
/// by Newton's method from s0: ln Σ falls by slope·Δs exactly, Wilson's K
/// being a power of P and of e^{1/T}.
std::optional<double> WilsonSumAtOne(SearchFeed& feed, bool bulkIsLiquid, double s0)
{
    const double sign = bulkIsLiquid ? 1.0 : -1.0;
    double s = s0;
    for (int it = 0; it < kWilsonSumSteps; ++it) {
        const double v = std::exp(s);
        const double T = feed.pressureSought ? feed.fixed : v;
        const double P = feed.pressureSought ? v : feed.fixed;
        const Fractions lnK = WilsonIncipient(feed, bulkIsLiquid, T, P);
        double S = 0.0, dS = 0.0;
        for (int p = 0; p < feed.n(); ++p) {
            const double w = feed.z[At(p)] * std::exp(lnK[At(p)]);
            S += w;
            dS += w * sign * WilsonSlope(feed, p, T);
        }
        if (!(S > 0.0) || !std::isfinite(S) || !std::isfinite(dS) || dS == 0.0) return std::nullopt;
        const double ds = std::clamp(-std::log(S) / (dS / S), -kWilsonSumStep, kWilsonSumStep);
        s += ds;
        if (std::fabs(ds) < kWilsonSumSettled) break;
    }
    if (!std::isfinite(s)) return std::nullopt;
    return s;
}

/// The classical bubble or dew point from ln K and s: successive
/// substitution on the incipient phase, each pass moving s by ln Σ over its
/// slope, and Newton's method on (ln K, s) from there; true where a point
/// it offers is shown.
bool ClassicalSaturation(SearchFeed& feed, bool bulkIsLiquid, Fractions lnK, double s, SearchCounts& counts,
                         const Offer& offer)
{
    const int n = feed.n();
    const double sign = bulkIsLiquid ? 1.0 : -1.0;
    const Picks picks = PicksOf(bulkIsLiquid);
    const double maxStep = feed.pressureSought ? kSubstitutionStepP : kSubstitutionStepT;
    double T = 0.0, P = 0.0;
    bool settled = false, tried = false;
    for (int it = 0; it < kSubstitutions && !settled; ++it) {
        if (!feed.Place(s, T, P)) return false;
        Fractions w{};
        for (int p = 0; p < n; ++p) w[At(p)] = feed.z[At(p)] * std::exp(lnK[At(p)]);
        const FeedPhase bulk = feed.fluid.AtPressure(feed.z.data(), P, picks.bulk);
        const FeedPhase inc = feed.fluid.AtPressure(w.data(), P, picks.incipient);
        ++counts.substitutions;
        if (!bulk.ok || !inc.ok) return false;
        double S = 0.0, slope = 0.0, change = 0.0, size = 0.0;
        for (int p = 0; p < n; ++p) {
            const double next = bulk.lnPhi[At(p)] - inc.lnPhi[At(p)];
            change = std::max(change, std::fabs(next - lnK[At(p)]));
            size = std::max(size, std::fabs(next));
            lnK[At(p)] = next;
            const double wp = feed.z[At(p)] * std::exp(next);
            S += wp;
            slope += wp * sign * WilsonSlope(feed, p, T);
        }
        if (!(S > 0.0) || !std::isfinite(S) || !(slope != 0.0) || !std::isfinite(slope)) return false;
        if (OntoOneAnother(size, bulk.V, inc.V)) return false;
        const double ds = std::clamp(-std::log(S) / (slope / S), -maxStep, maxStep);
        s += ds;
        settled = change < kSubstitutionSettled && std::fabs(ds) < kSubstitutionSettled;
        // Near a critical point substitution creeps toward the trivial
        // solution K = 1; Newton's method, once the incipient phase has
        // taken shape, goes to the point itself.
        if (!tried && !settled && change < kNewtonFromSubstitution) {
            tried = true;
            if (FinishAndOffer(feed, bulkIsLiquid, lnK, s, counts, offer)) return true;
        }
    }
    return FinishAndOffer(feed, bulkIsLiquid, lnK, s, counts, offer);
}

/// How the bisection between two scanned states narrows a boundary: on the
/// change of stability, or, between two stable states on two branches of
/// the feed's root, keeping to the side of state a; or not at all, the
/// boundary finished from the states as they stand.
enum class Narrowing { ByStability, ByRoot, None };

/// The boundary between the scanned sa (state a) and sb, narrowed by
/// bisection as `narrowing` says, then finished by Newton's method from the
/// trial phase of the unstable side, or of either side. A band of two
/// phases narrower than the halvings (a fluid of nearly one species, a few
/// ppm of traces) lies about a jump of the feed's least-Gibbs root between
/// two roots of its cubic: halved on, while both ends are stable on either
/// root, until a state inside it is met. True where a point it offers is
/// shown.
bool NarrowedAndFinished(SearchFeed& feed, bool bulkIsLiquid, double sa, Stability a, double sb, Stability b,
                         Narrowing narrowing, SearchCounts& counts, const Offer& offer)
{
    double T = 0.0, P = 0.0;
    const auto halvings = [&] {
        const bool jump = narrowing != Narrowing::ByStability && !a.unstable && !b.unstable &&
                          a.bulkRoot * b.bulkRoot == -1;
        return narrowing == Narrowing::None ? 0 : jump ? kBandBisections : kBisections;
    };
    for (int k = 0; k < halvings(); ++k) {
        const double sm = 0.5 * (sa + sb);
        if (sm == sa || sm == sb || !feed.Place(sm, T, P)) break;
        const Stability m = TestStability(feed, T, P, false, counts);
        if (!m.valid) break;
        const bool withA = narrowing == Narrowing::ByStability ? m.unstable == a.unstable : SameSide(m, a);
        if (withA)
            sa = sm, a = m;
        else
            sb = sm, b = m;
    }
    // Unstable on both sides with no stable state met between: the feed's
    // root passed its pseudo-critical volume, or jumped, inside a two-phase
    // region, which bounds nothing of its one-phase region. A boundary beside
    // a third phase there is the stationary points' scan's to find.
    if (a.unstable && b.unstable) return false;
    for (int side = 0; side < 2; ++side) {
        const double s = side == 0 ? (a.unstable ? sa : sb) : (a.unstable ? sb : sa);
        if (!feed.Place(s, T, P)) continue;
        const Stability st = TestStability(feed, T, P, true, counts);
        const Fractions lnK = st.hasTrial ? LnKOf(feed, st.w) : Fractions{};
        if (FinishAndOffer(feed, bulkIsLiquid, lnK, s, counts, offer)) return true;
        // Where Newton's method from the unstable side's trial strays,
        // successive substitution from it first, as the classical route.
        if (st.unstable && ClassicalSaturation(feed, bulkIsLiquid, lnK, s, counts, offer)) return true;
    }
    return false;
}

/// The branch of the feed's least-Gibbs root in a state of the scan.
StationaryPhases RootOf(const Stability& st)
{
    StationaryPhases r;
    r.valid = st.valid;
    r.bulkRoot = st.bulkRoot;
    r.liquidLike = st.liquidLike;
    return r;
}

}  // namespace

bool SaturationBetween(SearchFeed& feed, bool bulkIsLiquid, double sa0, const Stability& a0, double sb0,
                       const Stability& b0, SearchCounts& counts, const Offer& offer)
{
    // Where both the stability and the feed's root change within one step,
    // the change of stability is the boundary sought.
    if (a0.unstable != b0.unstable)
        return NarrowedAndFinished(feed, bulkIsLiquid, sa0, a0, sb0, b0, Narrowing::ByStability, counts, offer);
    if (a0.unstable)
        return NarrowedAndFinished(feed, bulkIsLiquid, sa0, a0, sb0, b0, Narrowing::ByRoot, counts, offer);
    // Stable on both sides, the feed's root on another branch: where it
    // changed is narrowed on the root alone, which asks no tangent-plane
    // test, and the feed tested there. A band of two phases, which holds the
    // jump of a root, shows as a state inside it there, its edges then
    // sought by stability on either side; else a band narrower still.
    double T = 0.0, P = 0.0, sa = sa0, sb = sb0;
    StationaryPhases A = RootOf(a0);
    for (int k = 0; k < kBisections; ++k) {
        const double sm = 0.5 * (sa + sb);
        if (!feed.Place(sm, T, P)) return false;
        const StationaryPhases m = FeedRootAt(feed, P);
        if (!m.valid) return false;
        if (RootOnAnotherBranch(A, m))
            sb = sm;
        else
            sa = sm, A = m;
    }
    Stability a, b;
    if (!feed.Place(sa, T, P)) return false;
    a = TestStability(feed, T, P, false, counts);
    if (!feed.Place(sb, T, P)) return false;
    b = TestStability(feed, T, P, false, counts);
    if (!a.valid || !b.valid) return false;
    if (a.unstable &&
        NarrowedAndFinished(feed, bulkIsLiquid, sa0, a0, sa, a, Narrowing::ByStability, counts, offer))
        return true;
    if (b.unstable &&
        NarrowedAndFinished(feed, bulkIsLiquid, sb, b, sb0, b0, Narrowing::ByStability, counts, offer))
        return true;
    if (a.unstable || b.unstable) return false;
    if (a.bulkRoot * b.bulkRoot == -1)
        return NarrowedAndFinished(feed, bulkIsLiquid, sa, a, sb, b, Narrowing::ByRoot, counts, offer);
    // The root passed the pseudo-critical volume without a jump: finished
    // from where it did.
    return NarrowedAndFinished(feed, bulkIsLiquid, sa, a, sb, b, Narrowing::None, counts, offer);
}

namespace {

/// Offsets of the scan from its centre, in units of its step: eighths out to
/// one step, so that a band of two phases narrower than a step next to the
/// first approach is not stepped over, then whole steps.
double ScanOffset(int k) { return k <= 8 ? k / 8.0 : k - 7.0; }

/// The value of one side of a scan outward from c at its k-th step toward
/// dir; past [lo, hi] the bound itself once, where the side's last value
/// `last` is not on it already, so that a point just inside the windows'
/// reach is not stepped over; then none (NaN).
double OutwardStep(double c, double dir, int k, double step, double lo, double hi, double last)
{
    const double s = c + dir * ScanOffset(k) * step;
    if (s >= lo && s <= hi) return s;
    if (last == lo || last == hi) return std::numeric_limits<double>::quiet_NaN();
    return std::clamp(s, lo, hi);
}

}  // namespace

Finding ClassicalSaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double start,
                                 double fixed, const SpeciesTable* K, const Offer& offer)
{
    if (!PositiveFinite(fixed) || !PositiveFinite(start)) return Finding::Nothing;
    SearchFeed feed(z, pressureSought, fixed);
    if (!feed.Ready()) return Finding::Nothing;
    std::optional<double> s = std::log(start);
    Fractions lnK{};
    if (K) {
        for (int p = 0; p < feed.n(); ++p) lnK[At(p)] = std::log((*K)[feed.fluid.Species(p)]);
    } else {
        s = WilsonSumAtOne(feed, bulkIsLiquid, *s);
        if (!s) return Finding::Nothing;
        double T = 0.0, P = 0.0;
        if (!feed.Place(*s, T, P)) return Finding::Nothing;
        lnK = WilsonIncipient(feed, bulkIsLiquid, T, P);
    }
    for (int p = 0; p < feed.n(); ++p)
        if (!std::isfinite(lnK[At(p)])) return Finding::Nothing;
    SearchCounts counts;
    ClassicalSaturation(feed, bulkIsLiquid, lnK, *s, counts, offer);
    return Finding::Nothing;
}

void ExactSaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double T, double P,
                          const SpeciesTable& K, const Offer& offer)
{
    if (!PositiveFinite(T) || !PositiveFinite(P)) return;
    SearchFeed feed(z, pressureSought, pressureSought ? T : P);
    if (!feed.Ready() || (!pressureSought && !feed.fluid.SetTemperature(T))) return;
    Fractions lnK{};
    for (int p = 0; p < feed.n(); ++p) {
        lnK[At(p)] = std::log(K[feed.fluid.Species(p)]);
        if (!std::isfinite(lnK[At(p)])) return;
    }
    // Where Newton's method from the secant's point strays, successive
    // substitution from it first, as the classical route.
    const double s = feed.VariableOf(T, P);
    SearchCounts counts;
    if (!FinishAndOffer(feed, bulkIsLiquid, lnK, s, counts, offer))
        ClassicalSaturation(feed, bulkIsLiquid, lnK, s, counts, offer);
}

namespace {

/// ln of the centre of a scan within [lo, hi]: the start value, or without
/// one 1 MPa or 298.15 K.
double ScanCentre(double centre, bool pressureSought, double lo, double hi)
{
    const double c = PositiveFinite(centre) ? std::log(centre) : std::log(pressureSought ? kCentreP : kCentreT);
    return std::clamp(c, lo, hi);
}

/// One of the two chains of states a scan follows outward from its centre.
template <class State>
struct Chain {
    double s;     ///< the scanned variable of its last state
    State at;     ///< its last state
    double dir;   ///< +1 outward to higher values, −1 to lower
    std::vector<double> path{};  ///< the states since the last looks from nearly pure phases, and that one
    bool open = true;
};

/// How a chain goes on from a state of the scan.
enum class Next { On, Closed, Done };

/// The states of a scan over [lo, hi] in steps of `step`, outward from c,
/// the two chains in turn: `to(chain, s, k)` takes the chain's k-th state s
/// on from its last one, and says whether the chain goes on, ends there (no
/// state), or the scan is done. True where it is done.
template <class State, class To>
bool ScanOutward(std::array<Chain<State>, 2>& chains, double c, double step, double lo, double hi, To to)
{
    for (int k = 1; chains[0].open || chains[1].open; ++k)
        for (Chain<State>& ch : chains) {
            if (!ch.open) continue;
            const double s = OutwardStep(c, ch.dir, k, step, lo, hi, ch.s);
            const Next next = std::isnan(s) ? Next::Closed : to(ch, s, k);
            if (next == Next::Done) return true;
            if (next == Next::Closed) ch.open = false;
            ch.s = s;
        }
    return false;
}

/// A stationary point found of the kind of the incipient phase: lighter by
/// mass than a liquid feed at a bubble point, denser than a vapour at a dew
/// point. One of the other kind is a third phase.
bool OfTheKind(const StationaryPhase& st, bool bulkIsLiquid) { return st.found && st.lighter == bulkIsLiquid; }

/// The stationary point that the substitution reaches at the scanned s
/// from `from`, where it is that one's own.
StationaryPhase FollowedAt(SearchFeed& feed, double s, const StationaryPhase& from, SearchCounts& counts)
{
    double T = 0.0, P = 0.0;
    if (!feed.Place(s, T, P)) return {};
    return FollowStationaryPhase(feed, P, from, counts);
}

/// The boundary where the distance of one stationary point changes sign
/// between sa (point a) and sb (point b): bisection following the point
/// from the negative side, then Newton's method from the point on the
/// negative side of the crossing. Where the point is lost by sb (b not found: it
/// merged with the feed, whose root may have jumped), the change of sign is
/// first sought where it still stands. A point that strays over a halving
/// (settles farther from where it was than a step moves one: a heavy liquid
/// dissolving the argon of its feed as the pressure rises) is not gone: it
/// is followed on over shorter steps. True where a point it offers is
/// shown.
bool CrossingBetween(SearchFeed& feed, bool bulkIsLiquid, double sa, StationaryPhase a, double sb, StationaryPhase b,
                     SearchCounts& counts, const Offer& offer)
{
    double step = 0.5 * (sb - sa);
    for (int k = 0, shortened = 0; k < kBisections && shortened < kBisections && !b.found;) {
        const double sm = sa + step;
        const StationaryPhase m = FollowedAt(feed, sm, a, counts);
        if (m.strayed) {
            step *= 0.5, ++shortened;
            continue;
        }
        if (m.found && (m.tm < 0.0) == (a.tm < 0.0))
            sa = sm, a = m;
        else
            sb = sm, b = m;
        step = 0.5 * (sb - sa), ++k;
    }
    // Where the point crept on without settling as it neared where it goes,
    // its boundary may lie just beyond the last state it settled in; where
    // it merged with the feed, a critical point of the feed, there is none.
    if (!b.found) return b.crept && FinishAndOffer(feed, bulkIsLiquid, LnKOf(feed, a.w), sa, counts, offer);
    for (int k = 0; k < kBisections; ++k) {
        const double sm = 0.5 * (sa + sb);
        const StationaryPhase m = FollowedAt(feed, sm, a.tm < 0.0 ? a : b, counts);
        // Merged with the feed: a critical point of the feed, no boundary.
        if (!m.found) break;
        if ((m.tm < 0.0) == (a.tm < 0.0))
            sa = sm, a = m;
        else
            sb = sm, b = m;
    }
    return FinishAndOffer(feed, bulkIsLiquid, LnKOf(feed, a.tm < 0.0 ? a.w : b.w), a.tm < 0.0 ? sa : sb, counts,
                          offer);
}

/// A stationary point found below the tangent plane at s, followed back
/// through the states of `path` (the latest last) to where it stands above
/// the plane or is gone, the crossing there narrowed by CrossingBetween.
bool WalkedBack(SearchFeed& feed, bool bulkIsLiquid, const std::vector<double>& path, double s, StationaryPhase below,
                SearchCounts& counts, const Offer& offer)
{
    for (auto back = path.rbegin(); back != path.rend(); ++back) {
        const StationaryPhase then = FollowedAt(feed, *back, below, counts);
        if (!then.found || !(then.tm < 0.0))
            return CrossingBetween(feed, bulkIsLiquid, s, below, *back, then, counts, offer);
        s = *back;
        below = then;
    }
    return false;
}

/// Where the feed's root passes to another branch between the scanned sa
/// (state a) and sb (state b), a band of two phases beside a third one may
/// lie within the step just short of the jump, where alone the incipient
/// phase stands apart from the feed as a stationary point of its own (a
/// hydrocarbon liquid that boils beside water). The jump is narrowed by
/// bisection down to rounding, as a band about a jump is (that band may be
/// narrower than a step's kBisections halvings: water with n-pentane boils
/// within 1.8e-6 of ln T short of its jump), and a point of the kind below
/// the tangent plane at either side of it is followed back through that
/// side's states to its crossing.
bool BesideTheJump(SearchFeed& feed, bool bulkIsLiquid, double sa, const StationaryPhases& a, double sb,
                   SearchCounts& counts, const Offer& offer)
{
    std::vector<double> pathA, pathB;
    double T = 0.0, P = 0.0;
    for (int k = 0; k < kBandBisections; ++k) {
        const double sm = 0.5 * (sa + sb);
        if (sm == sa || sm == sb) break;
        if (!feed.Place(sm, T, P)) return false;
        const StationaryPhases m = FeedRootAt(feed, P);
        if (!m.valid) return false;
        if (RootOnAnotherBranch(a, m)) {
            pathB.push_back(sb);
            sb = sm;
        } else {
            pathA.push_back(sa);
            sa = sm;
        }
    }
    for (const auto& [s, path] : {std::pair{sa, &pathA}, std::pair{sb, &pathB}}) {
        if (!feed.Place(s, T, P)) continue;
        const StationaryPhases at = StationaryPhasesAt(feed, T, P, bulkIsLiquid, {}, true, counts);
        for (const StationaryPhase& f : at.fresh) {
            if (!(f.tm < 0.0) || !OfTheKind(f, bulkIsLiquid)) continue;
            if (WalkedBack(feed, bulkIsLiquid, *path, s, f, counts, offer)) return true;
        }
    }
    return false;
}

/// How the scan of the stationary points ended.
enum class IncipientScanEnd { Shown, NothingShown, UnstableThroughout };

/// The scan of the stationary points of the feed's tangent-plane distance
/// over [lo, hi] outward from c: each stationary point is followed from one
/// state to the next, and where the distance of one of the incipient
/// phase's kind (by mass density) changes sign, the boundary with that
/// phase lies between. A third phase (water, a second liquid) that keeps the
/// feed unstable on both sides of it hides no such boundary. Narrowed by
/// bisection on that point's distance and finished by Newton's method.
IncipientScanEnd IncipientScan(SearchFeed& feed, bool bulkIsLiquid, double c, double lo, double hi,
                               SearchCounts& counts, const Offer& offer)
{
    const double step = feed.pressureSought ? kScanStepLnP : kScanStepLnT;
    auto at = [&](double s, const std::vector<StationaryPhase>& from, bool nearlyPure) {
        double T = 0.0, P = 0.0;
        if (!feed.Place(s, T, P)) return StationaryPhases{};
        return StationaryPhasesAt(feed, T, P, bulkIsLiquid, from, nearlyPure, counts);
    };
    const StationaryPhases centre = at(c, {}, true);
    if (!centre.valid) return IncipientScanEnd::NothingShown;
    // Whether every state scanned had a stationary point below the tangent plane.
    const auto unstable = [](const StationaryPhases& st) {
        for (const auto* list : {&st.followed, &st.fresh})
            for (const StationaryPhase& p : *list)
                if (p.found && p.tm < kUnstableDistance) return true;
        return false;
    };
    bool unstableThroughout = unstable(centre);
    std::array<Chain<StationaryPhases>, 2> chains{Chain<StationaryPhases>{c, centre, 1.0, {c}},
                                                  Chain<StationaryPhases>{c, centre, -1.0, {c}}};
    const bool shown = ScanOutward(chains, c, step, lo, hi, [&](Chain<StationaryPhases>& ch, double s, int k) {
        const bool nearlyPure = k % kNearlyPureEvery == 0 || s == lo || s == hi;
        const std::vector<StationaryPhase> before = ToFollow(ch.at);
        const StationaryPhases now = at(s, before, nearlyPure);
        if (!now.valid) return Next::Closed;
        unstableThroughout = unstableThroughout && unstable(now);
        for (std::size_t i = 0; i < before.size(); ++i) {
            const StationaryPhase &a = before[i], &b = now.followed[i];
            if (b.found && (a.tm < 0.0) == (b.tm < 0.0)) continue;
            // A point of the other kind lost by this state is followed to
            // its crossing too: the feed's density may pass it on the way (a
            // heavy liquid dissolving the feed's light species nears the
            // feed), and the kind at the crossing is the one that counts.
            if (b.found && !OfTheKind(a, bulkIsLiquid) && !OfTheKind(b, bulkIsLiquid)) continue;
            if (CrossingBetween(feed, bulkIsLiquid, ch.s, a, s, b, counts, offer)) return Next::Done;
        }
        // A point first found below the tangent plane crossed it on the
        // way here, since the nearly pure starts last looked: followed
        // back to where it stands above the plane, or is gone. Whatever
        // its kind here: a liquid of nearly the feed's density may pass
        // it along its branch, and the kind at the crossing is the one
        // that counts.
        for (const StationaryPhase& f : now.fresh)
            if (f.tm < 0.0 && WalkedBack(feed, bulkIsLiquid, ch.path, s, f, counts, offer)) return Next::Done;
        if (RootOnAnotherBranch(ch.at, now) && BesideTheJump(feed, bulkIsLiquid, ch.s, ch.at, s, counts, offer))
            return Next::Done;
        if (nearlyPure) ch.path.clear();
        ch.path.push_back(s);
        ch.at = now;
        return Next::On;
    });
    if (shown) return IncipientScanEnd::Shown;
    return unstableThroughout ? IncipientScanEnd::UnstableThroughout : IncipientScanEnd::NothingShown;
}

/// The scan of the feed's stability over [lo, hi] outward from c: a change
/// between stable and unstable, or of the feed's least-Gibbs root between
/// liquid-like and vapour-like, is narrowed by SaturationBetween. OnePhase
/// where the feed was stable at every state.
Finding StabilityScan(SearchFeed& feed, bool bulkIsLiquid, double c, double lo, double hi, SearchCounts& counts,
                      const Offer& offer)
{
    const double step = feed.pressureSought ? kScanStepLnP : kScanStepLnT;
    auto state = [&](double s) {
        double T = 0.0, P = 0.0;
        if (!feed.Place(s, T, P)) return Stability{};
        return TestStability(feed, T, P, false, counts);
    };
    const Stability centre = state(c);
    std::array<Chain<Stability>, 2> chains{Chain<Stability>{c, centre, 1.0}, Chain<Stability>{c, centre, -1.0}};
    // The feed one phase everywhere: stable at every state, its root never
    // jumping between liquid and vapour, as it does only about a two-phase
    // region.
    bool onePhase = !centre.unstable;
    const bool shown = ScanOutward(chains, c, step, lo, hi, [&](Chain<Stability>& ch, double s, int) {
        const Stability st = state(s);
        if (!st.valid) return Next::Closed;
        onePhase = onePhase && !st.unstable && !(ch.at.valid && st.bulkRoot * ch.at.bulkRoot == -1);
        if (ch.at.valid && !SameSide(st, ch.at) &&
            SaturationBetween(feed, bulkIsLiquid, ch.s, ch.at, s, st, counts, offer))
            return Next::Done;
        ch.at = st;
        return Next::On;
    });
    return !shown && onePhase ? Finding::OnePhase : Finding::Nothing;
}

}  // namespace

Finding ScannedSaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double centre,
                               double fixed, const Offer& offer)
{
    if (!PositiveFinite(fixed)) return Finding::Nothing;
    SearchFeed feed(z, pressureSought, fixed);
    if (!feed.Ready()) return Finding::Nothing;
    const double lo = std::log(pressureSought ? kLowestP : kLowestT);
    const double hi = std::log(pressureSought ? kHighestP : kHighestT);
    const double c = ScanCentre(centre, pressureSought, lo, hi);
    // Each scan counts its own iterations. Unstable at every state the first
    // took, the feed changes its stability between none of the same states
    // the second takes.
    SearchCounts incipient, stability;
    if (IncipientScan(feed, bulkIsLiquid, c, lo, hi, incipient, offer) != IncipientScanEnd::NothingShown)
        return Finding::Nothing;
    return StabilityScan(feed, bulkIsLiquid, c, lo, hi, stability, offer);
}

}  // namespace Globals
