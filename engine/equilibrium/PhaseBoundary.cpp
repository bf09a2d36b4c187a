#include "engine/equilibrium/PhaseBoundary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/FirstEstimates.h"
#include "engine/core/State.h"
#include "engine/equilibrium/FeedFluid.h"
#include "engine/stability/LinearSolver.h"

namespace Globals {

namespace {

constexpr int kMaxUnknowns = kSpeciesCount + 2;
using Vector = std::array<double, kMaxUnknowns>;
using Fractions = std::array<double, kSpeciesCount>;

constexpr double kNewtonTolerance = 1e-13;  ///< max |residual| of a finished point [-]
constexpr int kNewtonIterations = 60;
constexpr int kTrialIterations = 150;       ///< successive substitutions per trial phase
constexpr int kBisections = 14;             ///< halvings of one scan step

/// Scan ranges: pressures [MPa] and temperatures [K] the second route looks at.
constexpr double kLowestP = 1e-12, kHighestP = 1e4, kPressureStep = 0.6931471805599453;  // ln 2
constexpr double kLowestT = 10.0, kHighestT = 3000.0, kTemperatureStep = 0.05;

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

    Feed(const Composition& full, bool pressure, double fixedValue)
        : fluid(full), pressureSought(pressure), fixed(fixedValue)
    {
        double s = 0.0;
        for (int p = 0; p < fluid.Count(); ++p) s += full[fluid.Species(p)];
        for (int p = 0; p < fluid.Count(); ++p) z[At(p)] = full[fluid.Species(p)] / s;
        if (pressureSought) fluid.SetTemperature(fixed);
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
    int bulkRoot = 0;    ///< −1: the least-Gibbs root of several is the smallest, +1 the largest, 0 one root
    double V = 0.0;      ///< molar volume of the bulk on its least-Gibbs root [cm³/mol]
    bool hasTrial = false;
    Fractions w{};       ///< the incipient phase of the most negative (or least positive) trial
};

/// Tangent-plane test of the bulk at T, P: successive substitution on the
/// trial phase W, ln W_p = d_p − ln φ_p(W), from each start; unstable where
/// the modified tangent-plane distance 1 + Σ W_p(ln W_p + ln φ_p(W) − d_p − 1)
/// goes below 0. `toStationary` runs an unstable trial on to its stationary
/// point, for a start of Newton's method.
Stability TestStability(Feed& feed, double T, double P, bool toStationary, int& iterations)
{
    Stability st;
    const int n = feed.n();
    const FeedPhase bulk = feed.fluid.AtPressure(feed.z.data(), P, RootPick::LeastGibbs);
    if (!bulk.ok) return st;
    st.valid = true;
    st.V = bulk.V;
    if (bulk.realRoots > 1) {
        const FeedPhase small = feed.fluid.AtPressure(feed.z.data(), P, RootPick::Smallest);
        st.bulkRoot = small.ok && small.V == bulk.V ? -1 : 1;
    }
    Fractions d{};
    for (int p = 0; p < n; ++p) d[At(p)] = std::log(feed.z[At(p)]) + bulk.lnPhi[At(p)];

    const SpeciesTable K = WilsonDistribution(T, P);
    std::array<Fractions, 4> starts{};
    int count = 0;
    Fractions vapour{}, liquid{};
    for (int p = 0; p < n; ++p) {
        vapour[At(p)] = feed.z[At(p)] * K[feed.fluid.Species(p)];
        liquid[At(p)] = feed.z[At(p)] / K[feed.fluid.Species(p)];
    }
    starts[At(count++)] = vapour;
    starts[At(count++)] = liquid;
    if (n > 1) {
        // Nearly pure lightest and heaviest species: the trials that find a
        // second liquid or a phase that Wilson's estimate misses.
        int light = 0, heavy = 0;
        for (int p = 1; p < n; ++p) {
            if (Tcrit[feed.fluid.Species(p)] < Tcrit[feed.fluid.Species(light)]) light = p;
            if (Tcrit[feed.fluid.Species(p)] > Tcrit[feed.fluid.Species(heavy)]) heavy = p;
        }
        for (int j : {light, heavy}) {
            Fractions w{};
            for (int p = 0; p < n; ++p) w[At(p)] = p == j ? 0.999 : 0.001 * feed.z[At(p)];
            starts[At(count++)] = w;
        }
    }

    double best = 1.0;
    for (int t = 0; t < count; ++t) {
        Fractions lnW{};
        for (int p = 0; p < n; ++p) lnW[At(p)] = std::log(starts[At(t)][At(p)]);
        bool unstable = false;
        for (int k = 0; k < kTrialIterations; ++k) {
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
            if (delta < 1e-12) break;
        }
        if (unstable) {
            st.unstable = true;
            if (!toStationary) break;
        }
    }
    return st;
}

bool SameSide(const Stability& a, const Stability& b)
{
    return a.unstable == b.unstable && a.bulkRoot * b.bulkRoot != -1;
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
/// and Σ K_p·z_p = 1. Returns the point with X the denser phase when it
/// converges to the kind asked for (the bulk the denser phase for a bubble
/// point, the lighter for a dew point).
std::optional<TwoPhasePoint> FinishSaturation(Feed& feed, bool bulkIsLiquid, const Fractions& lnK, double s,
                                              int& iterations)
{
    const int n = feed.n();
    const Picks picks = PicksOf(bulkIsLiquid);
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
    if (bulkIsLiquid ? !(bulk.V < inc.V) : !(bulk.V > inc.V)) return std::nullopt;
    // Both phases one: the same composition on the same root.
    if (MaxAbs(u, n) < 1e-5 && std::fabs(bulk.V - inc.V) < 1e-5 * bulk.V) return std::nullopt;

    TwoPhasePoint pt;
    pt.T = T;
    pt.P = P;
    Fractions y{};
    double sum = 0.0;
    for (int p = 0; p < n; ++p) sum += (y[At(p)] = std::exp(u[At(p)]) * feed.z[At(p)]);
    for (int p = 0; p < n; ++p) y[At(p)] /= sum;
    const Composition bulkFull = feed.fluid.Scatter(feed.z.data());
    const Composition incFull = feed.fluid.Scatter(y.data());
    pt.x = bulkIsLiquid ? bulkFull : incFull;
    pt.y = bulkIsLiquid ? incFull : bulkFull;
    pt.VmX = bulkIsLiquid ? bulk.V : inc.V;
    pt.VmY = bulkIsLiquid ? inc.V : bulk.V;
    pt.beta = bulkIsLiquid ? 0.0 : 1.0;
    // The incipient phase after its division by its sum, on the same root.
    const FeedPhase again = feed.fluid.AtPressure(y.data(), P, picks.incipient);
    if (!again.ok) return std::nullopt;
    (bulkIsLiquid ? pt.VmY : pt.VmX) = again.V;
    return pt;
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
        double r = g.y[i] / g.x[i];
        if (!(r > 0.0) || !std::isfinite(r)) r = wilson[i];
        lnK[At(p)] = bulkIsLiquid ? std::log(r) : -std::log(r);
    }
    return lnK;
}

/// A change of stability between the scanned values sa (state a) and sb:
/// narrowed by bisection, then finished by Newton's method from the incipient
/// phase of the unstable side (or K = 1 where only the least-Gibbs root
/// changed, as for a pure fluid).
std::optional<TwoPhasePoint> Boundary(Feed& feed, bool bulkIsLiquid, double sa, Stability a, double sb,
                                      Stability b, int& iterations)
{
    double T = 0.0, P = 0.0;
    for (int k = 0; k < kBisections; ++k) {
        const double sm = 0.5 * (sa + sb);
        if (!feed.Place(sm, T, P)) break;
        const Stability m = TestStability(feed, T, P, false, iterations);
        if (!m.valid) break;
        if (SameSide(m, a))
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
    return std::nullopt;
}

}  // namespace

BoundaryResult SaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double centre,
                               double fixed, const TwoPhasePoint* guess)
{
    BoundaryResult r;
    if (!(fixed > 0.0) || !std::isfinite(fixed)) return r;
    Feed feed(z, pressureSought, fixed);
    if (feed.n() == 0) return r;
    if (pressureSought && feed.fluid.Temperature() != fixed) return r;

    if (guess) {
        const double s = std::log(pressureSought ? guess->P : guess->T);
        if (std::isfinite(s)) {
            if (auto pt = FinishSaturation(feed, bulkIsLiquid, SaturationStart(feed, *guess, bulkIsLiquid), s,
                                           r.iterations)) {
                r.outcome = BoundaryOutcome::Found;
                r.point = *pt;
                return r;
            }
        }
    }

    const double lo = std::log(pressureSought ? kLowestP : kLowestT);
    const double hi = std::log(pressureSought ? kHighestP : kHighestT);
    const double step = pressureSought ? kPressureStep : kTemperatureStep;
    double c = (centre > 0.0 && std::isfinite(centre)) ? std::log(centre) : std::log(pressureSought ? 1.0 : 298.15);
    c = std::clamp(c, lo, hi);

    auto state = [&](double s) {
        double T = 0.0, P = 0.0;
        if (!feed.Place(s, T, P)) return Stability{};
        return TestStability(feed, T, P, false, r.iterations);
    };
    Stability centreState = state(c);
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
            const double s = c + ch.dir * k * step;
            if (s < lo || s > hi) {
                ch.open = false;
                continue;
            }
            const Stability st = state(s);
            if (!st.valid) {
                ch.open = false;
                continue;
            }
            if (ch.st.valid && !SameSide(st, ch.st)) {
                anyChange = true;
                if (auto pt = Boundary(feed, bulkIsLiquid, ch.s, ch.st, s, st, r.iterations)) {
                    r.outcome = BoundaryOutcome::Found;
                    r.point = *pt;
                    return r;
                }
            }
            ch.s = s;
            ch.st = st;
        }
    }
    r.outcome = anyChange ? BoundaryOutcome::NotFound : BoundaryOutcome::OnePhase;
    return r;
}

namespace {

/// Newton's method on the split at T and overall molar volume Vm from ln K_p
/// (Y over X), β and ln P: ln K_p + ln φ_p(y) − ln φ_p(x) = 0,
/// Σ(y_p − x_p) = 0 and ((1 − β)·VmX + β·VmY)/Vm = 1.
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
        X = feed.fluid.AtPressure(x.data(), P, RootPick::Smallest);
        Y = feed.fluid.AtPressure(y.data(), P, RootPick::Largest);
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
    if (!F(u, f) || MaxAbs(f, n + 2) > 1e-11) return std::nullopt;

    TwoPhasePoint pt;
    pt.T = feed.fluid.Temperature();
    pt.P = std::exp(u[At(n + 1)]);
    pt.beta = u[At(n)];
    double sx = 0.0, sy = 0.0;
    for (int p = 0; p < n; ++p) sx += x[At(p)], sy += y[At(p)];
    for (int p = 0; p < n; ++p) x[At(p)] /= sx, y[At(p)] /= sy;
    pt.x = feed.fluid.Scatter(x.data());
    pt.y = feed.fluid.Scatter(y.data());
    const FeedPhase Xn = feed.fluid.AtPressure(x.data(), pt.P, RootPick::Smallest);
    const FeedPhase Yn = feed.fluid.AtPressure(y.data(), pt.P, RootPick::Largest);
    if (!Xn.ok || !Yn.ok) return std::nullopt;
    pt.VmX = Xn.V;
    pt.VmY = Yn.V;
    return pt;
}

}  // namespace

BoundaryResult SplitPoint(const Composition& z, double T, double Vm, const TwoPhasePoint* guess)
{
    BoundaryResult r;
    if (!(T > 0.0) || !std::isfinite(T) || !(Vm > 0.0) || !std::isfinite(Vm)) return r;
    Feed feed(z, true, T);
    if (feed.n() == 0 || feed.fluid.Temperature() != T) return r;

    if (guess && guess->P > 0.0 && guess->beta > 0.0 && guess->beta < 1.0) {
        Fractions lnK{};
        const SpeciesTable wilson = WilsonDistribution(T, guess->P);
        for (int p = 0; p < feed.n(); ++p) {
            const SpeciesIndex i = feed.fluid.Species(p);
            double ratio = guess->y[i] / guess->x[i];
            if (!(ratio > 0.0) || !std::isfinite(ratio)) ratio = wilson[i];
            lnK[At(p)] = std::log(ratio);
        }
        if (auto pt = FinishSplit(feed, Vm, lnK, guess->beta, std::log(guess->P), r.iterations)) {
            r.outcome = BoundaryOutcome::Found;
            r.point = *pt;
            return r;
        }
    }

    // Ascending in ln P, the equilibrium molar volume of the feed only falls.
    // Stable points give it directly; the unstable run between the last
    // stable point above Vm and the first below holds the split.
    const double lo = std::log(kLowestP), hi = std::log(kHighestP);
    double T0 = 0.0, P = 0.0;
    struct Scanned {
        double s = 0.0;
        Stability st;
    };
    Scanned above, afterAbove, beforeBelow, below, last;
    for (double s = lo; s <= hi + 1e-9; s += kPressureStep) {
        feed.Place(s, T0, P);
        const Stability st = TestStability(feed, T0, P, false, r.iterations);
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
    if (!below.st.valid || !above.st.valid) return r;
    if (below.s == afterAbove.s && SameSide(above.st, below.st)) {
        r.outcome = BoundaryOutcome::OnePhase;
        return r;
    }

    // The saturation points at either end of the unstable run: the overall
    // fluid is the lighter phase at the lower one (a dew point) and the
    // denser at the upper one (a bubble point), or, retrograde, of either kind.
    auto endPoint = [&](const Scanned& stable, const Scanned& inner, bool liquidFirst) {
        std::optional<TwoPhasePoint> pt;
        for (bool liquid : {liquidFirst, !liquidFirst})
            if (!pt) pt = Boundary(feed, liquid, stable.s, stable.st, inner.s, inner.st, r.iterations);
        return pt;
    };
    const std::optional<TwoPhasePoint> low = endPoint(above, afterAbove, false);
    const std::optional<TwoPhasePoint> high = endPoint(below, beforeBelow, true);
    if (!low || !high) {
        r.outcome = BoundaryOutcome::NotFound;
        return r;
    }
    // Volumes of the overall fluid at either end: the bulk phase of each.
    const double Vlow = low->beta == 1.0 ? low->VmY : low->VmX;
    const double Vhigh = high->beta == 1.0 ? high->VmY : high->VmX;
    if (!(Vm < Vlow && Vm > Vhigh)) {
        r.outcome = BoundaryOutcome::OnePhase;
        return r;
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
    if (auto pt = FinishSplit(feed, Vm, lnK, beta, lnP, r.iterations)) {
        r.outcome = BoundaryOutcome::Found;
        r.point = *pt;
        return r;
    }
    r.outcome = BoundaryOutcome::NotFound;
    return r;
}

}  // namespace Globals
