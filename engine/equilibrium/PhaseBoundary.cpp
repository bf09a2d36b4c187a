#include "engine/equilibrium/PhaseBoundary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <optional>

#include "engine/core/Constants.h"
#include "engine/core/Cubic.h"
#include "engine/core/FirstEstimates.h"
#include "engine/core/State.h"
#include "engine/equilibrium/Equilibrium.h"
#include "engine/equilibrium/FeedFluid.h"
#include "engine/stability/LinearSolver.h"

namespace Globals {

namespace {

constexpr int kMaxUnknowns = kSpeciesCount + 2;
using Vector = std::array<double, kMaxUnknowns>;
using Fractions = std::array<double, kSpeciesCount>;

constexpr double kNewtonTolerance = 1e-13;  ///< max |residual| of a finished point [-]
constexpr double kSameRoot = 1e-9;          ///< relative difference of two molar volumes taken as one root [-]
constexpr double kSameGibbsEnergy = 1e-10;  ///< residual Gibbs energies / R·T taken as equal, to rounding [-]
constexpr int kNewtonIterations = 60;
constexpr int kTrialIterations = 150;       ///< successive substitutions per trial phase
/// Change of ln W per substitution at which a trial phase has settled [-]:
/// its tangent-plane distance is then known far below the test's threshold.
constexpr double kTrialSettled = 1e-9;
constexpr int kPureTrialIterations = 40;    ///< the same for a nearly pure species other than the lightest and heaviest
constexpr int kBisections = 14;             ///< halvings of one scan step

/// Scan ranges: pressures [MPa] and temperatures [K] the second route looks at.
constexpr double kLowestP = 1e-12, kHighestP = 1e4, kPressureStep = 0.6931471805599453;  // ln 2
constexpr double kLowestT = 50.0, kHighestT = 3000.0, kTemperatureStep = 0.05;

std::size_t At(int p) { return static_cast<std::size_t>(p); }

/// Solves J·d = r for d, J of order m given row by row; false when J is
/// singular.
bool Solve(const std::array<Vector, kMaxUnknowns>& J, Vector& r, int m)
{
    Matrix A(m);
    std::vector<double> x(At(m));
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) A(k, j) = J[At(k)][At(j)];
        x[At(k)] = r[At(k)];
    }
    if (!LuFactors(std::move(A), Pivoting::Rows).Solve(x)) return false;
    for (int k = 0; k < m; ++k) r[At(k)] = x[At(k)];
    return true;
}

double MaxAbs(const Vector& v, int m)
{
    double s = 0.0;
    for (int k = 0; k < m; ++k) s = std::max(s, std::fabs(v[At(k)]));
    return s;
}

/// Newton's method with a forward-difference Jacobian on F(u) = 0 of m
/// unknowns; steps are cut to |Δu_k| ≤ limit[k] and halved while they do not
/// lower max |F|. `iterations` counts each Jacobian formed.
template <class Residual>
bool Newton(Residual&& F, Vector& u, int m, const Vector& limit, int& iterations)
{
    Vector f{};
    if (!F(u, f)) return false;
    for (int it = 0; it < kNewtonIterations; ++it) {
        const double norm = MaxAbs(f, m);
        if (norm <= kNewtonTolerance) return true;
        ++iterations;
        std::array<Vector, kMaxUnknowns> J{};
        for (int j = 0; j < m; ++j) {
            Vector v = u, g{};
            double h = 1e-7 * std::max(1.0, std::fabs(u[At(j)]));
            v[At(j)] = u[At(j)] + h;
            if (!F(v, g)) {
                h = -h;
                v[At(j)] = u[At(j)] + h;
                if (!F(v, g)) return false;
            }
            for (int k = 0; k < m; ++k) J[At(k)][At(j)] = (g[At(k)] - f[At(k)]) / h;
        }
        Vector d{};
        for (int k = 0; k < m; ++k) d[At(k)] = -f[At(k)];
        if (!Solve(J, d, m)) return false;
        double scale = 1.0;
        for (int k = 0; k < m; ++k)
            if (std::fabs(d[At(k)]) * scale > limit[At(k)]) scale = limit[At(k)] / std::fabs(d[At(k)]);
        bool accepted = false;
        for (int cut = 0; cut < 8 && !accepted; ++cut, scale *= 0.5) {
            Vector v = u, g{};
            for (int k = 0; k < m; ++k) v[At(k)] = u[At(k)] + scale * d[At(k)];
            if (F(v, g) && (MaxAbs(g, m) < norm || cut == 7)) {
                accepted = MaxAbs(g, m) < norm || MaxAbs(g, m) < 1e-9;
                if (accepted) u = v, f = g;
            }
        }
        if (!accepted) return MaxAbs(f, m) <= kNewtonTolerance;
        if (MaxAbs(d, m) * scale < 1e-15) return MaxAbs(f, m) <= 1e-11;
    }
    return MaxAbs(f, m) <= kNewtonTolerance;
}

/// The feed of one search: its fluid, the normalised fractions by position,
/// and the variable scanned (ln P at a fixed T, or ln T at a fixed P).
struct Feed {
    FeedFluid fluid;
    Fractions z{};
    bool pressureSought = true;
    double fixed = 0.0;  ///< the fixed temperature [K] or pressure [MPa]
    double liquidBelow = 0.0;  ///< molar volume below which a root of the feed is liquid-like [cm³/mol]

    Feed(const Composition& full, bool pressure, double fixedValue)
        : fluid(full), pressureSought(pressure), fixed(fixedValue)
    {
        double s = 0.0;
        for (int p = 0; p < fluid.Count(); ++p) s += full[fluid.Species(p)];
        for (int p = 0; p < fluid.Count(); ++p) z[At(p)] = full[fluid.Species(p)] / s;
        if (pressureSought) fluid.SetTemperature(fixed);
        liquidBelow = PseudoCriticalVolume(fluid.CoVolume(z.data()));
    }
    int n() const { return fluid.Count(); }

    /// T and P at the scanned variable s; false where the fluid has no
    /// finite parameters there.
    bool Place(double s, double& T, double& P)
    {
        const double v = std::exp(s);
        T = pressureSought ? fixed : v;
        P = pressureSought ? v : fixed;
        if (!pressureSought && fluid.Temperature() != T) return fluid.SetTemperature(T);
        return true;
    }
};

/// What the stability test found at one value of the scanned variable.
struct Stability {
    bool valid = false;
    bool unstable = false;
    int bulkRoot = 0;         ///< −1: the least-Gibbs root of several is the smallest, +1 the largest, 0 one root
    bool liquidLike = false;  ///< the least-Gibbs root lies below the pseudo-critical volume
    double V = 0.0;           ///< molar volume of the bulk on its least-Gibbs root [cm³/mol]
    bool hasTrial = false;
    Fractions w{};            ///< the incipient phase of the most negative (or least positive) trial
};

/// Tangent-plane test of the bulk at T, P: successive substitution on the
/// trial phase W, ln W_p = d_p − ln φ_p(W), from each start; unstable where
/// the modified tangent-plane distance 1 + Σ W_p(ln W_p + ln φ_p(W) − d_p − 1)
/// goes below 0. `toStationary` runs an unstable trial on to its stationary
/// point, for a start of Newton's method.
Stability TestStability(Feed& feed, double T, double P, bool toStationary, int& iterations,
                        const Stability* warm = nullptr)
{
    Stability st;
    const int n = feed.n();
    const FeedPhase bulk = feed.fluid.AtPressure(feed.z.data(), P, RootPick::LeastGibbs);
    if (!bulk.ok) return st;
    st.valid = true;
    st.V = bulk.V;
    st.liquidLike = bulk.V < feed.liquidBelow;
    if (bulk.realRoots > 1) {
        const FeedPhase small = feed.fluid.AtPressure(feed.z.data(), P, RootPick::Smallest);
        st.bulkRoot = small.ok && small.V == bulk.V ? -1 : 1;
    }
    Fractions d{};
    for (int p = 0; p < n; ++p) d[At(p)] = std::log(feed.z[At(p)]) + bulk.lnPhi[At(p)];

    const SpeciesTable K = WilsonDistribution(T, P);
    std::array<Fractions, kSpeciesCount + 5> starts{};
    std::array<int, kSpeciesCount + 5> limits{};
    limits.fill(kTrialIterations);
    int count = 0;
    // The trial phase of a neighbouring state first: it follows a stationary
    // point that no cold start reaches as it goes below the tangent plane.
    if (warm && warm->hasTrial) starts[At(count++)] = warm->w;
    Fractions vapour{}, liquid{};
    for (int p = 0; p < n; ++p) {
        vapour[At(p)] = feed.z[At(p)] * K[feed.fluid.Species(p)];
        liquid[At(p)] = feed.z[At(p)] / K[feed.fluid.Species(p)];
    }
    starts[At(count++)] = vapour;
    starts[At(count++)] = liquid;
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
            Fractions w{};
            for (int p = 0; p < n; ++p) w[At(p)] = p == j ? 0.999 : 0.001 * feed.z[At(p)];
            if (j != light && j != heavy) limits[At(count)] = kPureTrialIterations;
            starts[At(count++)] = w;
        }
    }

    double best = 1.0;
    for (int t = 0; t < count; ++t) {
        Fractions lnW{};
        for (int p = 0; p < n; ++p) lnW[At(p)] = std::log(starts[At(t)][At(p)]);
        bool unstable = false;
        for (int k = 0; k < limits[At(t)]; ++k) {
            Fractions W{};
            for (int p = 0; p < n; ++p) W[At(p)] = std::exp(lnW[At(p)]);
            const FeedPhase trial = feed.fluid.AtPressure(W.data(), P, RootPick::LeastGibbs);
            ++iterations;
            if (!trial.ok) break;
            double tm = 1.0, delta = 0.0, sumW = 0.0, apart = 0.0;
            for (int p = 0; p < n; ++p) sumW += W[At(p)];
            for (int p = 0; p < n; ++p) {
                tm += W[At(p)] * (lnW[At(p)] + trial.lnPhi[At(p)] - d[At(p)] - 1.0);
                const double next = d[At(p)] - trial.lnPhi[At(p)];
                delta = std::max(delta, std::fabs(next - lnW[At(p)]));
                lnW[At(p)] = next;
                apart += std::fabs(W[At(p)] / sumW - feed.z[At(p)]);
            }
            if (apart < 1e-5) break;  // collapsed onto the bulk: the trivial stationary point
            if (tm < best) {
                best = tm;
                for (int p = 0; p < n; ++p) st.w[At(p)] = W[At(p)] / sumW;
                st.hasTrial = true;
            }
            if (tm < -1e-10) unstable = true;
            if (unstable && !toStationary) break;
            if (delta < kTrialSettled) break;
        }
        if (unstable) {
            st.unstable = true;
            if (!toStationary) break;
        }
    }
    return st;
}

/// Two states of the scan lie on one side of a phase boundary when both are
/// stable or both unstable and the feed's least-Gibbs root has not jumped
/// between liquid-like and vapour-like in between.
bool SameSide(const Stability& a, const Stability& b)
{
    return a.unstable == b.unstable && a.bulkRoot * b.bulkRoot != -1 && a.liquidLike == b.liquidLike;
}

/// Mass density of a phase by position [g/cm³], the density the windows list.
double MassDensity(const Feed& feed, const double* w, double V)
{
    return Density(feed.fluid.Scatter(w), V);
}

/// The relative step in the scanned variable at which a phase boundary is
/// tested for a stable feed on one side: wide enough for the tangent-plane
/// distance there to stand clear of the test's threshold, narrow enough to
/// tell a false point near the spinodal from the boundary close by.
constexpr double kBoundaryProbe = 1e-5;

/// max |ln K| beyond which two phases of equal fugacities are truly apart:
/// a fugacity test of 1e-9 hides a distance of some 3e-5 near a spinodal,
/// where the fugacities differ only to second order in the distance.
constexpr double kFarApart = 1e-2;

/// Mole fraction of a phase below which a "split" is a saturation point of
/// the feed at its own molar volume, the other phase being the feed [-].
constexpr double kVanishingPhase = 1e-6;



/// A point at s is a phase boundary of the feed only where the feed is stable
/// on one side of it: near its spinodal a feed has false "equilibria" with
/// phases nearly equal to it on either side of which it is unstable.
bool FeedStableBeside(Feed& feed, double s, bool bulkIsLiquid, int& iterations)
{
    // The side where the feed is usually one phase first: above a bubble
    // pressure and below a dew pressure, below a bubble temperature and above
    // a dew temperature; the other side for retrograde points.
    const double usual = feed.pressureSought == bulkIsLiquid ? kBoundaryProbe : -kBoundaryProbe;
    for (double side : {usual, -usual}) {
        double T = 0.0, P = 0.0;
        if (!feed.Place(s + side, T, P)) continue;
        const Stability st = TestStability(feed, T, P, false, iterations);
        if (st.valid && !st.unstable) return true;
    }
    return false;
}

/// Whether a phase of fractions w at P lies on the root of least Gibbs
/// energy of its cubic; at a pure fluid's saturation pressure both roots
/// are, to rounding.
bool OnStableRoot(const FeedFluid& fluid, const double* w, double P, const FeedPhase& phase)
{
    const FeedPhase least = fluid.AtPressure(w, P, RootPick::LeastGibbs);
    return least.ok && (std::fabs(least.V - phase.V) <= kSameRoot * least.V ||
                        phase.lnPhiMix <= least.lnPhiMix + kSameGibbsEnergy);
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

/// Newton's method on the saturation point from ln K_p (incipient over bulk)
/// and the scanned variable s: ln K_p + ln φ_p(incipient) − ln φ_p(bulk) = 0
/// and Σ K_p·z_p = 1. Returns the point with X the denser phase by mass when
/// it converges to the kind asked for (the bulk the denser phase for a bubble
/// point, the lighter for a dew point) at a phase boundary of the feed.
std::optional<TwoPhasePoint> FinishSaturationOn(Feed& feed, bool bulkIsLiquid, const Fractions& lnK, double s,
                                                Picks picks, int& iterations, bool& offStableRoot)
{
    const int n = feed.n();
    FeedPhase bulk, inc;
    double T = 0.0, P = 0.0;
    auto F = [&](const Vector& u, Vector& f) {
        if (!feed.Place(u[At(n)], T, P)) return false;
        Fractions y{};
        double sum = 0.0;
        for (int p = 0; p < n; ++p) {
            y[At(p)] = std::exp(u[At(p)]) * feed.z[At(p)];
            sum += y[At(p)];
        }
        bulk = feed.fluid.AtPressure(feed.z.data(), P, picks.bulk);
        inc = feed.fluid.AtPressure(y.data(), P, picks.incipient);
        if (!bulk.ok || !inc.ok || !std::isfinite(sum)) return false;
        for (int p = 0; p < n; ++p) f[At(p)] = u[At(p)] + inc.lnPhi[At(p)] - bulk.lnPhi[At(p)];
        f[At(n)] = sum - 1.0;
        return true;
    };
    Vector u{}, limit{};
    for (int p = 0; p < n; ++p) u[At(p)] = lnK[At(p)], limit[At(p)] = 5.0;
    u[At(n)] = s;
    limit[At(n)] = feed.pressureSought ? 1.0 : 0.2;
    if (!Newton(F, u, n + 1, limit, iterations)) return std::nullopt;
    Vector f{};
    if (!F(u, f) || MaxAbs(f, n + 1) > 1e-11) return std::nullopt;
    // Both phases one: the same composition on the same root.
    if (MaxAbs(u, n) < 1e-5 && std::fabs(bulk.V - inc.V) < 1e-5 * bulk.V) return std::nullopt;

    Fractions y{};
    double sum = 0.0;
    for (int p = 0; p < n; ++p) sum += (y[At(p)] = std::exp(u[At(p)]) * feed.z[At(p)]);
    for (int p = 0; p < n; ++p) y[At(p)] /= sum;
    // The incipient phase after its division by its sum, on the same root.
    const FeedPhase again = feed.fluid.AtPressure(y.data(), P, picks.incipient);
    if (!again.ok) return std::nullopt;
    // Each phase of a boundary lies on its root of least Gibbs energy.
    if (!OnStableRoot(feed.fluid, feed.z.data(), P, bulk) || !OnStableRoot(feed.fluid, y.data(), P, again)) {
        offStableRoot = true;
        return std::nullopt;
    }
    const double bulkDensity = MassDensity(feed, feed.z.data(), bulk.V);
    const double incDensity = MassDensity(feed, y.data(), again.V);
    if (bulkIsLiquid ? !(bulkDensity > incDensity) : !(bulkDensity < incDensity)) return std::nullopt;
    const double sFound = u[At(n)];
    if (!FeedStableBeside(feed, sFound, bulkIsLiquid, iterations)) return std::nullopt;
    feed.Place(sFound, T, P);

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
    if (TrivialSolution(bulkFull, pt.x, pt.y, pt.VmX, pt.VmY)) return std::nullopt;
    return pt;
}

/// The saturation point from ln K and s: each phase first on the root of
/// its kind (smallest for the liquid-like), which keeps Newton's residual
/// continuous; where that ends off a phase's stable root, on the stable roots.
std::optional<TwoPhasePoint> FinishSaturation(Feed& feed, bool bulkIsLiquid, const Fractions& lnK, double s,
                                              int& iterations)
{
    bool offStableRoot = false;
    if (auto pt = FinishSaturationOn(feed, bulkIsLiquid, lnK, s, PicksOf(bulkIsLiquid), iterations, offStableRoot))
        return pt;
    if (!offStableRoot) return std::nullopt;
    return FinishSaturationOn(feed, bulkIsLiquid, lnK, s, Picks{RootPick::LeastGibbs, RootPick::LeastGibbs},
                              iterations, offStableRoot);
}

/// Slope of the scanned variable's effect on ln K_p (vapour over liquid) by
/// Wilson's correlation, ∂ln K_p/∂ln T = 5.373·(1 + ω_p)·Tc_p/T; −1 for ln P.
double WilsonSlope(const Feed& feed, int p, double T)
{
    const SpeciesIndex i = feed.fluid.Species(p);
    return feed.pressureSought ? -1.0 : 5.373 * (1.0 + Acentric[i]) * Tcrit[i] / T;
}

/// ln K_p of the incipient phase over the bulk by Wilson's correlation.
Fractions WilsonIncipient(const Feed& feed, bool bulkIsLiquid, double T, double P)
{
    const SpeciesTable K = WilsonDistribution(T, P);
    Fractions lnK{};
    for (int p = 0; p < feed.n(); ++p) {
        const double v = std::log(K[feed.fluid.Species(p)]);
        lnK[At(p)] = bulkIsLiquid ? v : -v;
    }
    return lnK;
}

constexpr int kSubstitutions = 40;          ///< successive substitutions before Newton's method
constexpr double kSubstitutionSettled = 1e-7;  ///< change of ln K and ln Σ at which Newton takes over [-]
constexpr double kNearlyTrivial = 1e-4;     ///< max |ln K| of an incipient phase collapsing onto the bulk [-]
constexpr double kNewtonFromSubstitution = 0.3;  ///< change of ln K per substitution at which Newton is first tried [-]

/// The classical bubble or dew point from s0: Wilson's K puts the incipient
/// phase's sum at 1 (Σ K·z = 1, resp. Σ z/K = 1) by Newton on s, then
/// successive substitution on the incipient phase, each pass moving s by
/// ln Σ over its slope, and Newton's method on (ln K, s) from there.
std::optional<TwoPhasePoint> ClassicalSaturation(Feed& feed, bool bulkIsLiquid, double s0, int& iterations)
{
    const int n = feed.n();
    const double sign = bulkIsLiquid ? 1.0 : -1.0;
    double s = s0, T = 0.0, P = 0.0;
    Fractions lnK{};
    // The sum by Wilson's K: ln Σ_p z_p·K_p falls by slope·Δs (Wilson's K
    // is exactly a power of P and of e^{1/T}), so Newton converges in few steps.
    for (int it = 0; it < 30; ++it) {
        const double v = std::exp(s);
        T = feed.pressureSought ? feed.fixed : v;
        P = feed.pressureSought ? v : feed.fixed;
        lnK = WilsonIncipient(feed, bulkIsLiquid, T, P);
        double S = 0.0, dS = 0.0;
        for (int p = 0; p < n; ++p) {
            const double w = feed.z[At(p)] * std::exp(lnK[At(p)]);
            S += w;
            dS += w * sign * WilsonSlope(feed, p, T);
        }
        if (!(S > 0.0) || !std::isfinite(S) || !std::isfinite(dS) || dS == 0.0) return std::nullopt;
        double ds = -std::log(S) / (dS / S);
        ds = std::clamp(ds, -0.5, 0.5);
        s += ds;
        if (std::fabs(ds) < 1e-10) break;
    }
    if (!std::isfinite(s)) return std::nullopt;
    const Picks picks = PicksOf(bulkIsLiquid);
    const double maxStep = feed.pressureSought ? 1.0 : 0.1;
    bool settled = false, tried = false;
    for (int it = 0; it < kSubstitutions && !settled; ++it) {
        if (!feed.Place(s, T, P)) return std::nullopt;
        Fractions w{};
        for (int p = 0; p < n; ++p) w[At(p)] = feed.z[At(p)] * std::exp(lnK[At(p)]);
        const FeedPhase bulk = feed.fluid.AtPressure(feed.z.data(), P, picks.bulk);
        const FeedPhase inc = feed.fluid.AtPressure(w.data(), P, picks.incipient);
        ++iterations;
        if (!bulk.ok || !inc.ok) return std::nullopt;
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
        if (!(S > 0.0) || !std::isfinite(S) || !(slope != 0.0) || !std::isfinite(slope)) return std::nullopt;
        if (size < kNearlyTrivial) return std::nullopt;
        const double ds = std::clamp(-std::log(S) / (slope / S), -maxStep, maxStep);

        s += ds;
        settled = change < kSubstitutionSettled && std::fabs(ds) < kSubstitutionSettled;
        // Near a critical point substitution creeps toward the trivial
        // solution K = 1; Newton's method, once the incipient phase has
        // taken shape, goes to the point itself.
        if (!tried && !settled && change < kNewtonFromSubstitution) {
            tried = true;
            if (auto pt = FinishSaturation(feed, bulkIsLiquid, lnK, s, iterations)) return pt;
        }
    }
    return FinishSaturation(feed, bulkIsLiquid, lnK, s, iterations);
}

/// ln K of a two-phase point as incipient over bulk, for a start of Newton's method.
/// A species the point lacks in one phase (its fraction rounded to nothing)
/// takes Wilson's estimate.
Fractions SaturationStart(const Feed& feed, const TwoPhasePoint& g, bool bulkIsLiquid)
{
    const SpeciesTable wilson = WilsonDistribution(g.T, g.P);
    Fractions lnK{};
    for (int p = 0; p < feed.n(); ++p) {
        const SpeciesIndex i = feed.fluid.Species(p);
        // The incipient phase is the one that is not the feed.
        const bool feedIsX = g.beta == 0.0 || (g.beta != 1.0 && bulkIsLiquid);
        double r = feedIsX ? g.y[i] / g.x[i] : g.x[i] / g.y[i];
        if (!(r > 0.0) || !std::isfinite(r)) r = bulkIsLiquid ? wilson[i] : 1.0 / wilson[i];
        lnK[At(p)] = std::log(r);
    }
    return lnK;
}

/// A change of stability between the scanned values sa (state a) and sb:
/// narrowed by bisection, then finished by Newton's method from the incipient
/// phase of the unstable side (or K = 1 where only the least-Gibbs root
/// changed, as for a pure fluid). Where both ends are stable but the feed's
/// root jumped, a narrow band of two phases may lie between them: its edge
/// next to a is sought first, then its edge next to b.
std::optional<TwoPhasePoint> Boundary(Feed& feed, bool bulkIsLiquid, double sa0, const Stability& a0, double sb0,
                                      const Stability& b0, int& iterations)
{
    double T = 0.0, P = 0.0;
    // Where both the stability and the feed's root change within one step,
    // the change of stability is the boundary sought.
    const bool byStability = a0.unstable != b0.unstable;
    for (bool fromA : {true, false}) {
        if (!fromA && byStability) break;
        double sa = sa0, sb = sb0;
        Stability a = a0, b = b0;
        for (int k = 0; k < kBisections; ++k) {
            const double sm = 0.5 * (sa + sb);
            if (!feed.Place(sm, T, P)) break;
            const Stability m = TestStability(feed, T, P, false, iterations);
            if (!m.valid) break;
            const bool withA = byStability ? m.unstable == a.unstable
                                           : (fromA ? SameSide(m, a) : !SameSide(m, b));
            if (withA)
                sa = sm, a = m;
            else
                sb = sm, b = m;
        }
        for (int side = 0; side < 2; ++side) {
            const double s = side == 0 ? (a.unstable ? sa : sb) : (a.unstable ? sb : sa);
            if (!feed.Place(s, T, P)) continue;
            const Stability st = TestStability(feed, T, P, true, iterations);
            Fractions lnK{};
            if (st.hasTrial)
                for (int p = 0; p < feed.n(); ++p) lnK[At(p)] = std::log(st.w[At(p)] / feed.z[At(p)]);
            if (auto pt = FinishSaturation(feed, bulkIsLiquid, lnK, s, iterations)) return pt;
        }
    }
    return std::nullopt;
}

/// Offsets of the scan from its centre, in units of its step: eighths out to
/// one step, so that a band of two phases narrower than a step next to the
/// first approach is not stepped over, then whole steps.
double ScanOffset(int k) { return k <= 8 ? k / 8.0 : k - 7.0; }

}  // namespace

BoundaryResult ClassicalSaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double start,
                                        double fixed)
{
    BoundaryResult r;
    if (!(fixed > 0.0) || !std::isfinite(fixed) || !(start > 0.0) || !std::isfinite(start)) return r;
    Feed feed(z, pressureSought, fixed);
    if (feed.n() == 0) return r;
    if (pressureSought && feed.fluid.Temperature() != fixed) return r;
    if (auto pt = ClassicalSaturation(feed, bulkIsLiquid, std::log(start), r.iterations)) {
        r.outcome = BoundaryOutcome::Found;
        r.point = *pt;
    }
    return r;
}

BoundaryResult SaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double centre,
                               double fixed, const TwoPhasePoint* guess)
{
    BoundaryResult r;
    if (!(fixed > 0.0) || !std::isfinite(fixed)) return r;
    Feed feed(z, pressureSought, fixed);
    if (feed.n() == 0) return r;
    if (pressureSought && feed.fluid.Temperature() != fixed) return r;

    // Far below the triple points of all its species the feed is no fluid:
    // the scan stops at kLowestT or the lowest triple point, whichever is lower.
    double lowestT = kLowestT;
    for (int p = 0; p < feed.n(); ++p) lowestT = std::min(lowestT, Ttrip[feed.fluid.Species(p)]);
    const double lo = std::log(pressureSought ? kLowestP : lowestT);
    const double hi = std::log(pressureSought ? kHighestP : kHighestT);
    double c = (centre > 0.0 && std::isfinite(centre)) ? std::log(centre) : std::log(pressureSought ? 1.0 : 298.15);
    c = std::clamp(c, lo, hi);

    auto found = [&](const TwoPhasePoint& pt) {
        r.outcome = BoundaryOutcome::Found;
        r.point = pt;
        return r;
    };
    if (guess) {
        const double s = std::log(pressureSought ? guess->P : guess->T);
        if (std::isfinite(s))
            if (auto pt = FinishSaturation(feed, bulkIsLiquid, SaturationStart(feed, *guess, bulkIsLiquid), s,
                                           r.iterations))
                return found(*pt);
    }

    const double step = pressureSought ? kPressureStep : kTemperatureStep;
    auto state = [&](double s, const Stability* warm) {
        double T = 0.0, P = 0.0;
        if (!feed.Place(s, T, P)) return Stability{};
        return TestStability(feed, T, P, false, r.iterations, warm);
    };
    Stability centreState = state(c, nullptr);
    struct Chain {
        double s;
        Stability st;
        double dir;
        bool open = true;
    };
    std::array<Chain, 2> chains{Chain{c, centreState, 1.0}, Chain{c, centreState, -1.0}};
    bool anyChange = false;
    for (int k = 1; chains[0].open || chains[1].open; ++k) {
        for (Chain& ch : chains) {
            if (!ch.open) continue;
            const double s = c + ch.dir * ScanOffset(k) * step;
            if (s < lo || s > hi) {
                ch.open = false;
                continue;
            }
            const Stability st = state(s, &ch.st);
            if (!st.valid) {
                ch.open = false;
                continue;
            }
            if (ch.st.valid && !SameSide(st, ch.st)) {
                anyChange = anyChange || st.unstable != ch.st.unstable || st.bulkRoot * ch.st.bulkRoot == -1;
                if (auto pt = Boundary(feed, bulkIsLiquid, ch.s, ch.st, s, st, r.iterations)) return found(*pt);
            }
            ch.s = s;
            ch.st = st;
        }
    }
    r.outcome = anyChange ? BoundaryOutcome::NotFound : BoundaryOutcome::OnePhase;
    return r;
}

bool IsPhaseBoundary(const Composition& z, bool pressureSought, bool bulkIsLiquid, double T, double P)
{
    Feed feed(z, pressureSought, pressureSought ? T : P);
    if (feed.n() == 0 || !feed.fluid.SetTemperature(T)) return false;
    int iterations = 0;
    return FeedStableBeside(feed, std::log(pressureSought ? P : T), bulkIsLiquid, iterations);
}

bool VanishingPhase(double beta) { return std::min(beta, 1.0 - beta) < kVanishingPhase; }

bool PhasesFarApart(const Composition& z, const PhasePair& pair)
{
    double far = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i)
        if (z[i] > 0.0) far = std::max(far, std::fabs(std::log(pair.y[i] / pair.x[i])));
    return far >= kFarApart;
}

bool OnStableRoots(const Composition& z, const PhasePair& pair)
{
    FeedFluid fluid(z);
    if (fluid.Count() == 0 || !fluid.SetTemperature(pair.T)) return false;
    const auto x = fluid.Gather(pair.x), y = fluid.Gather(pair.y);
    const FeedPhase X = fluid.AtVolume(x.data(), pair.P, pair.VmX);
    const FeedPhase Y = fluid.AtVolume(y.data(), pair.P, pair.VmY);
    return X.ok && Y.ok && OnStableRoot(fluid, x.data(), pair.P, X) && OnStableRoot(fluid, y.data(), pair.P, Y);
}

bool PhaseStable(const Composition& w, double T, double P)
{
    Feed phase(w, true, T);
    if (phase.n() == 0 || phase.fluid.Temperature() != T) return false;
    int iterations = 0;
    const Stability st = TestStability(phase, T, P, false, iterations);
    return st.valid && !st.unstable;
}

namespace {

/// Newton's method on the split at T and overall molar volume Vm from ln K_p
/// (Y over X), β and ln P: ln K_p + ln φ_p(y) − ln φ_p(x) = 0,
/// Σ(y_p − x_p) = 0 and ((1 − β)·VmX + β·VmY)/Vm = 1, each phase on its
/// root of least Gibbs energy.
std::optional<TwoPhasePoint> FinishSplit(Feed& feed, double Vm, const Fractions& lnK, double beta, double lnP,
                                         int& iterations)
{
    const int n = feed.n();
    FeedPhase X, Y;
    Fractions x{}, y{};
    auto F = [&](const Vector& u, Vector& f) {
        const double b = u[At(n)], P = std::exp(u[At(n + 1)]);
        for (int p = 0; p < n; ++p) {
            const double K = std::exp(u[At(p)]);
            const double d = 1.0 + b * (K - 1.0);
            if (!(d > 0.0)) return false;
            x[At(p)] = feed.z[At(p)] / d;
            y[At(p)] = K * x[At(p)];
        }
        X = feed.fluid.AtPressure(x.data(), P, RootPick::LeastGibbs);
        Y = feed.fluid.AtPressure(y.data(), P, RootPick::LeastGibbs);
        if (!X.ok || !Y.ok) return false;
        double rr = 0.0;
        for (int p = 0; p < n; ++p) {
            f[At(p)] = u[At(p)] + Y.lnPhi[At(p)] - X.lnPhi[At(p)];
            rr += y[At(p)] - x[At(p)];
        }
        f[At(n)] = rr;
        f[At(n + 1)] = ((1.0 - b) * X.V + b * Y.V) / Vm - 1.0;
        return std::isfinite(rr) && std::isfinite(f[At(n + 1)]);
    };
    Vector u{}, limit{};
    for (int p = 0; p < n; ++p) u[At(p)] = lnK[At(p)], limit[At(p)] = 1.0;
    u[At(n)] = beta;
    limit[At(n)] = 0.2;
    u[At(n + 1)] = lnP;
    limit[At(n + 1)] = 0.3;
    if (!Newton(F, u, n + 2, limit, iterations)) return std::nullopt;
    Vector f{};
    if (!F(u, f) || MaxAbs(f, n + 2) > 1e-11 || MaxAbs(u, n) < kNearlyTrivial) return std::nullopt;

    TwoPhasePoint pt;
    pt.T = feed.fluid.Temperature();
    pt.P = std::exp(u[At(n + 1)]);
    pt.beta = u[At(n)];
    double sx = 0.0, sy = 0.0;
    for (int p = 0; p < n; ++p) sx += x[At(p)], sy += y[At(p)];
    for (int p = 0; p < n; ++p) x[At(p)] /= sx, y[At(p)] /= sy;
    const FeedPhase Xn = feed.fluid.AtPressure(x.data(), pt.P, RootPick::LeastGibbs);
    const FeedPhase Yn = feed.fluid.AtPressure(y.data(), pt.P, RootPick::LeastGibbs);
    if (!Xn.ok || !Yn.ok) return std::nullopt;
    pt.x = feed.fluid.Scatter(x.data());
    pt.y = feed.fluid.Scatter(y.data());
    pt.VmX = Xn.V;
    pt.VmY = Yn.V;
    return pt;
}

/// β of the Rachford-Rice equation Σ z_p(K_p − 1)/(1 + β(K_p − 1)) = 0
/// between its poles 1/(1 − K_max) and 1/(1 − K_min); false where every K_p
/// lies on one side of 1 and no split exists.
bool RachfordRiceRoot(const Feed& feed, const Fractions& K, double& beta)
{
    const int n = feed.n();
    double Kmin = K[0], Kmax = K[0];
    for (int p = 1; p < n; ++p) Kmin = std::min(Kmin, K[At(p)]), Kmax = std::max(Kmax, K[At(p)]);
    if (!(Kmax > 1.0) || !(Kmin < 1.0)) return false;
    double lo = 1.0 / (1.0 - Kmax), hi = 1.0 / (1.0 - Kmin);
    auto g = [&](double b, double& dg) {
        double s = 0.0;
        dg = 0.0;
        for (int p = 0; p < n; ++p) {
            const double k1 = K[At(p)] - 1.0, d = 1.0 + b * k1;
            s += feed.z[At(p)] * k1 / d;
            dg -= feed.z[At(p)] * k1 * k1 / (d * d);
        }
        return s;
    };
    double b = std::clamp(beta, lo + 1e-12 * (hi - lo), hi - 1e-12 * (hi - lo));
    if (!(b > lo && b < hi)) b = 0.5 * (lo + hi);
    for (int it = 0; it < 100; ++it) {
        double dg = 0.0;
        const double v = g(b, dg);
        if (v == 0.0) break;
        (v > 0.0 ? lo : hi) = b;  // g falls with β
        double next = b - v / dg;
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        const bool settled = std::fabs(next - b) <= 1e-15 * std::max(1.0, std::fabs(b));
        b = next;
        if (settled) break;
    }
    beta = b;
    return std::isfinite(b);
}

/// One isothermal flash of the feed at P, as far as the split search needs it.
struct Flash {
    bool valid = false;     ///< the flash reached a verdict
    bool twoPhase = false;  ///< two phases of fractions within (0, 1)
    Fractions lnK{};        ///< ln(y_p/x_p)
    double beta = 0.0;      ///< mole fraction of phase Y
    double V = 0.0;         ///< overall molar volume [cm³/mol]
};

constexpr int kFlashSubstitutions = 300;
constexpr int kFlashNewtonAfter = 10;     ///< substitutions before Newton's method may take over
constexpr double kFlashNewtonFrom = 1e-2;  ///< change of ln K per substitution below which it does [-]
constexpr double kFlashSettled = 1e-10;  ///< change of ln K at which a flash has settled [-]

/// The phases of the feed at P from ln K by Rachford-Rice, each on its root
/// of least Gibbs energy; false where no β between the poles exists or a
/// phase has no root.
bool SplitPhases(const Feed& feed, double P, const Fractions& lnK, double& beta, FeedPhase& X, FeedPhase& Y)
{
    const int n = feed.n();
    Fractions K{}, x{}, y{};
    for (int p = 0; p < n; ++p) K[At(p)] = std::exp(lnK[At(p)]);
    if (!RachfordRiceRoot(feed, K, beta)) return false;
    for (int p = 0; p < n; ++p) {
        x[At(p)] = feed.z[At(p)] / (1.0 + beta * (K[At(p)] - 1.0));
        y[At(p)] = K[At(p)] * x[At(p)];
    }
    X = feed.fluid.AtPressure(x.data(), P, RootPick::LeastGibbs);
    Y = feed.fluid.AtPressure(y.data(), P, RootPick::LeastGibbs);
    return X.ok && Y.ok;
}

/// Newton's method on ln K_p + ln φ_p(y) − ln φ_p(x) = 0 at P, β following
/// from Rachford-Rice: where substitution creeps, near a critical point.
bool FlashNewton(Feed& feed, double P, Fractions& lnK, double& beta, int& iterations)
{
    const int n = feed.n();
    double b = beta;
    auto F = [&](const Vector& u, Vector& f) {
        Fractions l{};
        for (int p = 0; p < n; ++p) l[At(p)] = u[At(p)];
        FeedPhase X, Y;
        if (!SplitPhases(feed, P, l, b, X, Y)) return false;
        for (int p = 0; p < n; ++p) f[At(p)] = u[At(p)] + Y.lnPhi[At(p)] - X.lnPhi[At(p)];
        return true;
    };
    Vector u{}, limit{};
    for (int p = 0; p < n; ++p) u[At(p)] = lnK[At(p)], limit[At(p)] = 0.5;
    if (!Newton(F, u, n, limit, iterations)) return false;
    Vector f{};
    if (!F(u, f) || MaxAbs(f, n) > 1e-11 || MaxAbs(u, n) < kNearlyTrivial) return false;
    for (int p = 0; p < n; ++p) lnK[At(p)] = u[At(p)];
    beta = b;
    return true;
}

/// Successive substitution with Rachford-Rice from ln K, each phase on its
/// root of least Gibbs energy, Newton's method taking over where it creeps;
/// two phases where it settles away from the trivial K = 1 with β within (0, 1).
Flash Substitute(Feed& feed, double P, Fractions lnK, double beta, int& iterations)
{
    Flash fl;
    const int n = feed.n();
    auto settle = [&](const FeedPhase& X, const FeedPhase& Y) {
        fl.lnK = lnK;
        fl.beta = beta;
        fl.twoPhase = beta > 0.0 && beta < 1.0;
        fl.valid = fl.twoPhase;
        fl.V = (1.0 - beta) * X.V + beta * Y.V;
        return fl;
    };
    bool tried = false;
    for (int it = 0; it < kFlashSubstitutions; ++it) {
        FeedPhase X, Y;
        if (!SplitPhases(feed, P, lnK, beta, X, Y)) return fl;
        ++iterations;
        double change = 0.0, size = 0.0;
        for (int p = 0; p < n; ++p) {
            const double next = X.lnPhi[At(p)] - Y.lnPhi[At(p)];
            change = std::max(change, std::fabs(next - lnK[At(p)]));
            size = std::max(size, std::fabs(next));
            lnK[At(p)] = next;
        }
        if (size < kNearlyTrivial) return fl;
        if (change < kFlashSettled) return settle(X, Y);
        if (!tried && it >= kFlashNewtonAfter && change < kFlashNewtonFrom) {
            tried = true;
            Fractions l = lnK;
            double b = beta;
            if (FlashNewton(feed, P, l, b, iterations)) {
                lnK = l;
                beta = b;
                if (SplitPhases(feed, P, lnK, beta, X, Y)) return settle(X, Y);
                return fl;
            }
        }
    }
    return fl;
}

/// The flash of the feed at P: from the ln K of the last split where there
/// is one, otherwise from the tangent-plane test, whose incipient phase
/// starts the substitution as either phase, then from Wilson's K.
Flash FlashAt(Feed& feed, double P, const Flash* warm, int& iterations)
{
    if (warm && warm->twoPhase) {
        Flash fl = Substitute(feed, P, warm->lnK, warm->beta, iterations);
        if (fl.twoPhase) return fl;
    }
    const double T = feed.fluid.Temperature();
    const Stability st = TestStability(feed, T, P, true, iterations);
    Flash fl;
    if (!st.valid) return fl;
    if (!st.unstable) {
        fl.valid = true;
        fl.V = st.V;
        return fl;
    }
    const int n = feed.n();
    Fractions lighter{}, denser{};
    for (int p = 0; p < n; ++p) {
        const double r = std::log(st.w[At(p)] / feed.z[At(p)]);
        lighter[At(p)] = r;   // the trial as phase Y
        denser[At(p)] = -r;   // the trial as phase X
    }
    const Fractions lnWilson = WilsonIncipient(feed, true, T, P);
    for (const Fractions* start : {&std::as_const(lighter), &std::as_const(denser), &lnWilson}) {
        fl = Substitute(feed, P, *start, 0.5, iterations);
        if (fl.twoPhase) return fl;
    }
    return Flash{};
}

/// The older route to a split: the scan in ln P for the unstable run that
/// holds the overall molar volume, its ends finished as saturation points.
std::optional<TwoPhasePoint> ScannedSplit(Feed& feed, double Vm, int& iterations, bool& onePhase)
{
    const double lo = std::log(kLowestP), hi = std::log(kHighestP);
    double T0 = 0.0, P = 0.0;
    struct Scanned {
        double s = 0.0;
        Stability st;
    };
    Scanned above, afterAbove, beforeBelow, below, last;
    for (double s = lo; s <= hi + 1e-9; s += kPressureStep) {
        feed.Place(s, T0, P);
        const Stability st = TestStability(feed, T0, P, false, iterations);
        if (!st.valid) continue;
        if (above.st.valid && last.s == above.s) afterAbove = {s, st};
        if (!st.unstable && st.V >= Vm) {
            above = {s, st};
        } else if (!st.unstable && above.st.valid) {
            below = {s, st};
            beforeBelow = last;
            break;
        }
        last = {s, st};
    }
    if (!below.st.valid || !above.st.valid) return std::nullopt;
    if (below.s == afterAbove.s && SameSide(above.st, below.st)) {
        onePhase = true;
        return std::nullopt;
    }
    auto endPoint = [&](const Scanned& stable, const Scanned& inner, bool liquidFirst) {
        std::optional<TwoPhasePoint> pt;
        for (bool liquid : {liquidFirst, !liquidFirst})
            if (!pt) pt = Boundary(feed, liquid, stable.s, stable.st, inner.s, inner.st, iterations);
        return pt;
    };
    const std::optional<TwoPhasePoint> low = endPoint(above, afterAbove, false);
    const std::optional<TwoPhasePoint> high = endPoint(below, beforeBelow, true);
    if (!low || !high) return std::nullopt;
    const double Vlow = low->beta == 1.0 ? low->VmY : low->VmX;
    const double Vhigh = high->beta == 1.0 ? high->VmY : high->VmX;
    if (!(Vm < Vlow && Vm > Vhigh)) {
        onePhase = true;
        return std::nullopt;
    }
    const double t = std::log(Vlow / Vm) / std::log(Vlow / Vhigh);
    const double lnP = std::log(low->P) + t * (std::log(high->P) - std::log(low->P));
    double beta = (1.0 - t) * low->beta + t * high->beta;
    beta = std::clamp(beta, 0.02, 0.98);
    Fractions lnK{};
    for (int p = 0; p < feed.n(); ++p) {
        const SpeciesIndex i = feed.fluid.Species(p);
        lnK[At(p)] = (1.0 - t) * std::log(low->y[i] / low->x[i]) + t * std::log(high->y[i] / high->x[i]);
    }
    return FinishSplit(feed, Vm, lnK, beta, lnP, iterations);
}

constexpr int kVolumeSearches = 100;  ///< flashes of the search for the pressure of the overall molar volume
/// ln P and ln(V/Vm) at which that search hands over to Newton's method,
/// which finishes the split to rounding.
constexpr double kVolumeSearchSettled = 1e-9;

/// The classical split at T and Vm: the pressure at which the flash of the
/// feed gives the overall molar volume β·VmY + (1 − β)·VmX = Vm, which falls
/// as the pressure rises; bracketed by doubling from the start pressure and
/// narrowed by regula falsi (Illinois) in ln P, then finished by Newton's method.
/// `seed` (when given) is a split at P0 whose branch the search keeps to:
/// each flash starts from the last split found.
std::optional<TwoPhasePoint> ClassicalSplit(Feed& feed, double Vm, double P0, int& iterations, bool& onePhase,
                                            const Flash* seed = nullptr)
{
    const double lo = std::log(kLowestP), hi = std::log(kHighestP);
    double t = std::clamp(std::log(P0 > 0.0 && std::isfinite(P0) ? P0 : 1.0), lo, hi);
    Flash warm = seed && seed->twoPhase ? *seed : Flash{};
    auto g = [&](double s, Flash& fl) {
        fl = FlashAt(feed, std::exp(s), warm.twoPhase ? &warm : nullptr, iterations);
        if (fl.twoPhase) warm = fl;
        return fl.valid ? std::log(fl.V / Vm) : std::numeric_limits<double>::quiet_NaN();
    };
    Flash fa, fb;
    double ga = g(t, fa);
    if (!std::isfinite(ga)) return std::nullopt;
    double ta = t, tb = t, gb = ga;
    fb = fa;
    const double dir = ga > 0.0 ? 1.0 : -1.0;  // the volume too large: raise the pressure
    for (int k = 0; (gb > 0.0) == (ga > 0.0); ++k) {
        if (k > 60) return std::nullopt;
        ta = tb, ga = gb, fa = fb;
        tb = std::clamp(tb + dir * 1.0, lo, hi);
        gb = g(tb, fb);
        if (!std::isfinite(gb)) return std::nullopt;
        if (gb == 0.0) break;
        if ((tb == lo || tb == hi) && (gb > 0.0) == (ga > 0.0)) return std::nullopt;
    }
    int side = 0;
    Flash fm = fb;
    double tm = tb;
    for (int k = 0; k < kVolumeSearches && gb != 0.0 && std::fabs(tb - ta) > kVolumeSearchSettled; ++k) {
        tm = (ta * gb - tb * ga) / (gb - ga);
        if (!(tm > std::min(ta, tb) && tm < std::max(ta, tb))) tm = 0.5 * (ta + tb);
        const double gm = g(tm, fm);
        if (!std::isfinite(gm)) return std::nullopt;
        if ((gm > 0.0) == (ga > 0.0)) {
            ta = tm, ga = gm;
            if (side == -1) gb *= 0.5;
            side = -1;
        } else {
            tb = tm, gb = gm;
            if (side == 1) ga *= 0.5;
            side = 1;
        }
        if (std::fabs(gm) < kVolumeSearchSettled) break;
    }
    if (!fm.twoPhase) {
        // Only a stable one-phase fluid ends the search on one phase.
        onePhase = fm.valid;
        return std::nullopt;
    }
    return FinishSplit(feed, Vm, fm.lnK, fm.beta, tm, iterations);
}

/// Fractions below which a trial phase's species counts as absent; its ln K
/// then stays finite [-].
constexpr double kAbsentInTrial = 1e-300;
/// max |Δ ln K| within which a restarted flash has come back to the split it
/// started from [-].
constexpr double kSameSplit = 1e-3;

/// The stationary point of the tangent-plane test of the phase w at P, by the
/// feed's positions, where the phase is unstable.
std::optional<Fractions> DestabilisingTrial(const Feed& feed, const Composition& w, double P, int& iterations)
{
    const double T = feed.fluid.Temperature();
    Feed phase(w, true, T);
    if (phase.n() == 0 || phase.fluid.Temperature() != T) return std::nullopt;
    const Stability st = TestStability(phase, T, P, true, iterations);
    if (!st.valid || !st.unstable || !st.hasTrial) return std::nullopt;
    const auto full = feed.fluid.Gather(phase.fluid.Scatter(st.w.data()));
    Fractions trial{};
    for (int p = 0; p < feed.n(); ++p) trial[At(p)] = std::max(full[At(p)], kAbsentInTrial);
    return trial;
}

/// A split with an unstable phase is a minimum of the Gibbs energy other
/// than the fluid's: the flash at its pressure is restarted with the
/// stationary point of the unstable phase's tangent-plane test in place of
/// either phase, and the search for the overall molar volume is made again
/// on the branch that start leads to. Returns the first split that `accept`
/// takes.
template <class Accept>
std::optional<TwoPhasePoint> RestartedSplit(Feed& feed, double Vm, const TwoPhasePoint& pt, Accept&& accept,
                                            int& iterations)
{
    const int n = feed.n();
    const auto x = feed.fluid.Gather(pt.x), y = feed.fluid.Gather(pt.y);
    Fractions lnKold{};
    for (int p = 0; p < n; ++p) lnKold[At(p)] = std::log(y[At(p)] / x[At(p)]);
    for (const Composition* phase : {&pt.x, &pt.y}) {
        const std::optional<Fractions> w = DestabilisingTrial(feed, *phase, pt.P, iterations);
        if (!w) continue;
        for (bool replacesX : {true, false}) {
            Fractions lnK{};
            bool finite = true;
            for (int p = 0; p < n; ++p) {
                lnK[At(p)] = replacesX ? std::log(y[At(p)] / (*w)[At(p)]) : std::log((*w)[At(p)] / x[At(p)]);
                finite = finite && std::isfinite(lnK[At(p)]);
            }
            if (!finite) continue;
            const Flash fl = Substitute(feed, pt.P, lnK, pt.beta, iterations);
            if (!fl.twoPhase) continue;
            double same = 0.0, swapped = 0.0;
            for (int p = 0; p < n; ++p) {
                same = std::max(same, std::fabs(fl.lnK[At(p)] - lnKold[At(p)]));
                swapped = std::max(swapped, std::fabs(fl.lnK[At(p)] + lnKold[At(p)]));
            }
            if (same < kSameSplit || swapped < kSameSplit) continue;
            bool onePhase = false;
            auto again = ClassicalSplit(feed, Vm, pt.P, iterations, onePhase, &fl);
            if (accept(again)) return again;
        }
    }
    return std::nullopt;
}

}  // namespace

void OrderByDensity(TwoPhasePoint& pt)
{
    if (Density(pt.x, pt.VmX) < Density(pt.y, pt.VmY)) {
        std::swap(pt.x, pt.y);
        std::swap(pt.VmX, pt.VmY);
        pt.beta = 1.0 - pt.beta;
    }
}

BoundaryResult SplitPoint(const Composition& z, double T, double Vm, double P0, const TwoPhasePoint* guess)
{
    BoundaryResult r;
    if (!(T > 0.0) || !std::isfinite(T) || !(Vm > 0.0) || !std::isfinite(Vm)) return r;
    Feed feed(z, true, T);
    if (feed.n() == 0 || feed.fluid.Temperature() != T) return r;

    auto found = [&](TwoPhasePoint pt) {
        OrderByDensity(pt);
        r.outcome = BoundaryOutcome::Found;
        r.point = pt;
        return r;
    };
    std::optional<TwoPhasePoint> apart;
    // Splits of an unstable phase, to restart from where no stable one is found.
    std::optional<TwoPhasePoint> fromGuess, fromClassical;
    auto restartable = [&](const std::optional<TwoPhasePoint>& pt) {
        return pt && pt->beta > 0.0 && pt->beta < 1.0 && !TrivialSolution(z, pt->x, pt->y, pt->VmX, pt->VmY);
    };
    auto acceptable = [&](const std::optional<TwoPhasePoint>& pt) {
        if (!restartable(pt)) return false;
        if (PhaseStable(pt->x, T, pt->P) && PhaseStable(pt->y, T, pt->P)) return true;
        // Phases of a fluid that splits further (three phases), kept where
        // no split of stable phases is found; not a saturation point, whose
        // phase of vanishing amount leaves the unstable feed as it is.
        if (!apart && PhasesFarApart(z, *pt) && !VanishingPhase(pt->beta)) apart = pt;
        return false;
    };
    auto restarted = [&](const std::optional<TwoPhasePoint>& from) {
        return from ? RestartedSplit(feed, Vm, *from, acceptable, r.iterations) : std::nullopt;
    };
    if (guess && guess->P > 0.0 && guess->beta > 0.0 && guess->beta < 1.0) {
        Fractions lnK{};
        const SpeciesTable wilson = WilsonDistribution(T, guess->P);
        for (int p = 0; p < feed.n(); ++p) {
            const SpeciesIndex i = feed.fluid.Species(p);
            double ratio = guess->y[i] / guess->x[i];
            if (!(ratio > 0.0) || !std::isfinite(ratio)) ratio = wilson[i];
            lnK[At(p)] = std::log(ratio);
        }
        const auto pt = FinishSplit(feed, Vm, lnK, guess->beta, std::log(guess->P), r.iterations);
        if (acceptable(pt)) return found(*pt);
        if (restartable(pt)) fromGuess = pt;
    }
    bool onePhase = false;
    const auto classical = ClassicalSplit(feed, Vm, P0, r.iterations, onePhase);
    if (acceptable(classical)) return found(*classical);
    if (restartable(classical)) fromClassical = classical;
    for (const auto& from : {fromClassical, fromGuess})
        if (const auto again = restarted(from)) return found(*again);
    if (onePhase && !apart) {
        r.outcome = BoundaryOutcome::OnePhase;
        return r;
    }
    bool scannedOnePhase = false;
    const auto scanned = ScannedSplit(feed, Vm, r.iterations, scannedOnePhase);
    if (acceptable(scanned)) return found(*scanned);
    if (apart) return found(*apart);
    r.outcome = scannedOnePhase && !classical ? BoundaryOutcome::OnePhase : BoundaryOutcome::NotFound;
    return r;
}

}  // namespace Globals
