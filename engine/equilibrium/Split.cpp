#include "engine/equilibrium/Split.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Constants.h"
#include "engine/core/Cubic.h"
#include "engine/core/FirstEstimates.h"
#include "engine/core/Fugacity.h"
#include "engine/equilibrium/Acceptance.h"
#include "engine/equilibrium/Equilibrium.h"
#include "engine/equilibrium/Newton.h"
#include "engine/equilibrium/RachfordRice.h"
#include "engine/equilibrium/Stability.h"

namespace Globals {

namespace {

/// Start of the search without a first approach where the feed's own
/// pressure at the overall molar volume leads to no split [MPa].
constexpr double kDefaultP = 1.0;
/// The highest pressure the split's flashes and scan reach [MPa]: on above
/// the windows' reach, since a run of two phases that holds an overall
/// molar volume within it may end far beyond it, and the scan needs both
/// its ends.
constexpr double kHighestSplitP = 1e4;
/// Least share of either phase in the interpolated start of a scanned split:
/// Newton's method from a vanishing phase would find the saturation point [-].
constexpr double kLeastScannedShare = 0.02;

/// The roots a split's phases are evaluated on while Newton's method
/// finishes it: each its least-Gibbs one; or, where that collapses both onto
/// one root, phase X on the smallest and phase Y on the largest. Phases of nearly one species,
/// apart in their traces alone, stand on one root by least Gibbs energy
/// wherever their compositions are not yet the split's, so a substitution
/// on those roots falls onto the trivial K = 1. A split found on the roots of
/// its kind counts only where each phase ends on its least-Gibbs root.
struct SplitRoots {
    RootPick x = RootPick::LeastGibbs, y = RootPick::LeastGibbs;
};
constexpr SplitRoots kLeastGibbsRoots{}, kRootsByKind{RootPick::Smallest, RootPick::Largest};

/// Σ|x_p − y_p| below which the phases of a split differ in their traces
/// alone, a fluid of nearly one species [-].
constexpr double kTracesApart = 1e-2;

/// A split a route converged to, phase X made the denser by mass, offered
/// with the route's iterations so far; true where the search shows it.
bool OfferedSplit(std::optional<TwoPhasePoint> pt, const Offer& offer, const SearchCounts& counts)
{
    if (pt) OrderByDensity(*pt);
    return Offered(pt, offer, counts);
}

/// The phases x and y of the feed from ln K_p (Y over X) at the phase-Y
/// fraction β by the material balance, each divided by its sum; false where
/// 1 + β·(K_p − 1) ≤ 0 for a species.
bool NormalisedPhasesOfLnK(const SearchFeed& feed, const Fractions& lnK, double beta, Fractions& x, Fractions& y)
{
    const int n = feed.n();
    Fractions K{};
    for (int p = 0; p < n; ++p) K[At(p)] = std::exp(lnK[At(p)]);
    const bool inside = PhasesFromK(feed.z.data(), K.data(), n, beta, x.data(), y.data());
    double sx = 0.0, sy = 0.0;
    for (int p = 0; p < n; ++p) sx += x[At(p)], sy += y[At(p)];
    for (int p = 0; p < n; ++p) x[At(p)] /= sx, y[At(p)] /= sy;
    return inside;
}

/// The split of the feed at P of ln K_p (Y over X) and phase-Y fraction β,
/// each phase divided by its sum and on its root of least Gibbs energy.
std::optional<TwoPhasePoint> SplitOf(const SearchFeed& feed, double P, const Fractions& lnK, double beta)
{
    Fractions x{}, y{};
    NormalisedPhasesOfLnK(feed, lnK, beta, x, y);
    const FeedPhase X = feed.fluid.AtPressure(x.data(), P, RootPick::LeastGibbs);
    const FeedPhase Y = feed.fluid.AtPressure(y.data(), P, RootPick::LeastGibbs);
    if (!X.ok || !Y.ok) return std::nullopt;
    TwoPhasePoint pt;
    pt.T = feed.fluid.Temperature();
    pt.P = P;
    pt.beta = beta;
    pt.x = feed.fluid.Scatter(x.data());
    pt.y = feed.fluid.Scatter(y.data());
    pt.VmX = X.V;
    pt.VmY = Y.V;
    return pt;
}

/// Newton's method on the split at T and overall molar volume Vm from ln K_p
/// (Y over X), β and ln P: ln K_p + ln φ_p(y) − ln φ_p(x) = 0,
/// Σ(y_p − x_p) = 0 and ((1 − β)·VmX + β·VmY)/Vm = 1, each phase on its
/// root of least Gibbs energy.
std::optional<TwoPhasePoint> FinishSplitOn(SearchFeed& feed, double Vm, const Fractions& lnK, double beta, double lnP,
                                           SplitRoots roots, SearchCounts& counts)
{
    const int n = feed.n();
    FeedPhase X, Y;
    Fractions x{}, y{};
    auto F = [&](const NewtonVector& u, NewtonVector& f) {
        const double b = u[At(n)], P = std::exp(u[At(n + 1)]);
        Fractions K{};
        for (int p = 0; p < n; ++p) K[At(p)] = std::exp(u[At(p)]);
        if (!PhasesFromK(feed.z.data(), K.data(), n, b, x.data(), y.data())) return false;
        X = feed.fluid.AtPressure(x.data(), P, roots.x);
        Y = feed.fluid.AtPressure(y.data(), P, roots.y);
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
    NewtonVector u{};
    for (int p = 0; p < n; ++p) u[At(p)] = lnK[At(p)];
    u[At(n)] = beta;
    u[At(n + 1)] = lnP;
    const NewtonOptions opt = NewtonOptions::Limited(n, 1.0, {0.2, 0.3});
    if (!Newton(F, u, n + 2, opt, counts.newton)) return std::nullopt;
    NewtonVector f{};
    if (!F(u, f) || MaxAbs(f, n + 2) > opt.stalledTolerance || OntoOneAnother(MaxAbs(u, n), X.V, Y.V))
        return std::nullopt;

    Fractions lnKEnd{};
    for (int p = 0; p < n; ++p) lnKEnd[At(p)] = u[At(p)];
    return SplitOf(feed, std::exp(u[At(n + 1)]), lnKEnd, u[At(n)]);
}

/// FinishSplitOn on the least-Gibbs roots; where that finds none, on the
/// roots of their kind, the split then holding only where those are the
/// least-Gibbs ones.
std::optional<TwoPhasePoint> FinishSplit(SearchFeed& feed, double Vm, const Fractions& lnK, double beta, double lnP,
                                         SearchCounts& counts)
{
    const auto atVm = [&](const std::optional<TwoPhasePoint>& pt) {
        return pt && std::fabs((1.0 - pt->beta) * pt->VmX + pt->beta * pt->VmY - Vm) <= kBalanceTolerance * Vm;
    };
    std::optional<TwoPhasePoint> pt = FinishSplitOn(feed, Vm, lnK, beta, lnP, kLeastGibbsRoots, counts);
    if (atVm(pt)) return pt;
    // On the roots of their kind only for phases of nearly one species, apart
    // in their traces alone, whose roots by least Gibbs energy the Newton
    // steps toss between liquid and vapour.
    Fractions x{}, y{};
    if (!NormalisedPhasesOfLnK(feed, lnK, beta, x, y) || !(Separation(x, y, feed.n()) < kTracesApart))
        return std::nullopt;
    pt = FinishSplitOn(feed, Vm, lnK, beta, lnP, kRootsByKind, counts);
    return atVm(pt) ? pt : std::nullopt;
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
constexpr int kFlashNewtonAfter = 10;      ///< substitutions before Newton's method may take over
constexpr double kFlashNewtonFrom = 1e-2;  ///< change of ln K per substitution below which it does [-]
constexpr double kFlashSettled = 1e-10;    ///< change of ln K at which a flash has settled [-]

/// The phases of the feed at P from ln K by Rachford-Rice, each on its root
/// of least Gibbs energy; false where no β between the poles exists or a
/// phase has no root.
bool SplitPhases(const SearchFeed& feed, double P, const Fractions& lnK, double& beta, FeedPhase& X, FeedPhase& Y)
{
    const int n = feed.n();
    Fractions K{}, x{}, y{};
    for (int p = 0; p < n; ++p) K[At(p)] = std::exp(lnK[At(p)]);
    if (!RachfordRiceRoot(feed.z.data(), K.data(), n, beta)) return false;
    PhasesFromK(feed.z.data(), K.data(), n, beta, x.data(), y.data());
    X = feed.fluid.AtPressure(x.data(), P, RootPick::LeastGibbs);
    Y = feed.fluid.AtPressure(y.data(), P, RootPick::LeastGibbs);
    return X.ok && Y.ok;
}

/// Newton's method on ln K_p + ln φ_p(y) − ln φ_p(x) = 0 at P, β following
/// from Rachford-Rice: where substitution creeps, near a critical point.
bool FlashNewton(SearchFeed& feed, double P, Fractions& lnK, double& beta, SearchCounts& counts)
{
    const int n = feed.n();
    double b = beta;
    FeedPhase X, Y;
    auto F = [&](const NewtonVector& u, NewtonVector& f) {
        Fractions l{};
        for (int p = 0; p < n; ++p) l[At(p)] = u[At(p)];
        if (!SplitPhases(feed, P, l, b, X, Y)) return false;
        for (int p = 0; p < n; ++p) f[At(p)] = u[At(p)] + Y.lnPhi[At(p)] - X.lnPhi[At(p)];
        return true;
    };
    NewtonVector u{};
    for (int p = 0; p < n; ++p) u[At(p)] = lnK[At(p)];
    const NewtonOptions opt = NewtonOptions::Limited(n, 0.5);
    if (!Newton(F, u, n, opt, counts.newton)) return false;
    NewtonVector f{};
    if (!F(u, f) || MaxAbs(f, n) > opt.stalledTolerance || OntoOneAnother(MaxAbs(u, n), X.V, Y.V)) return false;
    for (int p = 0; p < n; ++p) lnK[At(p)] = u[At(p)];
    beta = b;
    return true;
}

/// Successive substitution with Rachford-Rice from ln K, each phase on its
/// least-Gibbs root, Newton's method taking over where it creeps; two phases
/// where it settles away from the trivial K = 1 with β within (0, 1).
Flash Substitute(SearchFeed& feed, double P, Fractions lnK, double beta, SearchCounts& counts)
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
        ++counts.substitutions;
        double change = 0.0, size = 0.0;
        for (int p = 0; p < n; ++p) {
            const double next = X.lnPhi[At(p)] - Y.lnPhi[At(p)];
            change = std::max(change, std::fabs(next - lnK[At(p)]));
            size = std::max(size, std::fabs(next));
            lnK[At(p)] = next;
        }
        if (OntoOneAnother(size, X.V, Y.V)) return fl;
        if (change < kFlashSettled) return settle(X, Y);
        if (!tried && it >= kFlashNewtonAfter && change < kFlashNewtonFrom) {
            tried = true;
            Fractions l = lnK;
            double b = beta;
            if (FlashNewton(feed, P, l, b, counts)) {
                lnK = l;
                beta = b;
                if (SplitPhases(feed, P, lnK, beta, X, Y)) return settle(X, Y);
                return fl;
            }
        }
    }
    return fl;
}

/// The flash of the feed at P from the tangent-plane test, whose trial
/// phase starts the substitution as phase Y.
Flash FlashAt(SearchFeed& feed, double P, SearchCounts& counts)
{
    const double T = feed.fluid.Temperature();
    const Stability st = TestStability(feed, T, P, true, counts);
    Flash fl;
    if (!st.valid) return fl;
    if (!st.unstable) {
        fl.valid = true;
        fl.V = st.V;
        return fl;
    }
    Fractions lnK{};
    for (int p = 0; p < feed.n(); ++p) lnK[At(p)] = std::log(st.w[At(p)] / feed.z[At(p)]);
    fl = Substitute(feed, P, lnK, 0.5, counts);
    return fl.twoPhase ? fl : Flash{};
}

constexpr int kVolumeSearches = 100;  ///< flashes of the search for the pressure of the overall molar volume
/// ln P and ln(V/Vm) at which that search hands over to Newton's method,
/// which finishes the split to rounding.
constexpr double kVolumeSearchSettled = 1e-9;
constexpr int kBracketSteps = 60;   ///< doublings of the pressure while bracketing
constexpr double kBracketStep = 1.0;  ///< step of ln P while bracketing
/// d ln V/d ln P of the overall molar volume below which Newton's method on
/// (ln K, β, ln P) no longer places the pressure: its residual of some
/// 1e-13 in the volume leaves ln P loose by that over d ln V/d ln P, and its
/// difference quotient in ln P sinks into rounding. Two liquids at a low
/// pressure show 1e-9 [-].
constexpr double kFlatVolume = 1e-4;
/// Flashes of the narrowing of ln P where the volume is that flat.
constexpr int kFlatSearches = 100;
/// Width of ln P at which that narrowing stops: below it the overall molar
/// volume of the flashes differs by its rounding alone [-].
constexpr double kFlatSettled = 1e-13;
/// |ln(V/Vm)| at which it stops: a few roundings of (1 − β)·VmX + β·VmY [-].
constexpr double kFlatRounding = 4.0 * std::numeric_limits<double>::epsilon();

/// The flash at P from `warm` made exact by Newton's method: where the
/// overall molar volume is flat in pressure, a flash settled only to 1e-10
/// in ln K is off in its volume by digits that move the pressure far more
/// than the volume's rounding does.
Flash ExactFlash(SearchFeed& feed, double P, const Flash& warm, SearchCounts& counts)
{
    Flash fl = Substitute(feed, P, warm.lnK, warm.beta, counts);
    if (!fl.twoPhase) return fl;
    Fractions lnK = fl.lnK;
    double beta = fl.beta;
    FeedPhase X, Y;
    if (!FlashNewton(feed, P, lnK, beta, counts) || !(beta > 0.0 && beta < 1.0) ||
        !SplitPhases(feed, P, lnK, beta, X, Y))
        return fl;
    fl.lnK = lnK;
    fl.beta = beta;
    fl.V = (1.0 - beta) * X.V + beta * Y.V;
    return fl;
}

/// A bracket of ln P whose flashes give overall molar volumes either side
/// of Vm, narrowed by regula falsi with the Illinois rule.
struct VolumeBracket {
    double ta = 0.0, tb = 0.0;  ///< ln P at the ends
    Flash fa, fb;               ///< the flashes there
    double va = 0.0, vb = 0.0;  ///< ln(V/Vm) there
    double ga = 0.0, gb = 0.0;  ///< the same as regula falsi weighs them: the rule halves a stale end's
    int side = 0;               ///< the end last replaced: −1 a, +1 b

    VolumeBracket(double ta_, const Flash& fa_, double va_, double tb_, const Flash& fb_, double vb_)
        : ta(ta_), tb(tb_), fa(fa_), fb(fb_), va(va_), vb(vb_), ga(va_), gb(vb_)
    {
    }

    /// The regula falsi point, or the middle where that falls outside.
    double Next() const
    {
        const double tm = (ta * gb - tb * ga) / (gb - ga);
        return tm > std::min(ta, tb) && tm < std::max(ta, tb) ? tm : 0.5 * (ta + tb);
    }

    /// The flash fm at ln P tm, of ln(V/Vm) gm, in place of the end of its sign.
    void Take(double tm, const Flash& fm, double gm)
    {
        if ((gm > 0.0) == (va > 0.0)) {
            ta = tm, ga = va = gm, fa = fm;
            if (side == -1) gb *= 0.5;
            side = -1;
        } else {
            tb = tm, gb = vb = gm, fb = fm;
            if (side == 1) ga *= 0.5;
            side = 1;
        }
    }
};

/// The split where the overall molar volume hardly changes with pressure
/// (two liquids): the bracket `from`, its ends flashed again exactly,
/// narrowed on exact flashes until the volume meets Vm to its rounding; the
/// split is the flash there.
std::optional<TwoPhasePoint> FlatSplit(SearchFeed& feed, double Vm, const VolumeBracket& from, SearchCounts& counts)
{
    const Flash fa = ExactFlash(feed, std::exp(from.ta), from.fa, counts);
    const Flash fb = ExactFlash(feed, std::exp(from.tb), from.fb, counts);
    if (!fa.twoPhase || !fb.twoPhase) return std::nullopt;
    VolumeBracket br(from.ta, fa, std::log(fa.V / Vm), from.tb, fb, std::log(fb.V / Vm));
    for (int k = 0; k < kFlatSearches && (br.va > 0.0) != (br.vb > 0.0) &&
                    std::min(std::fabs(br.va), std::fabs(br.vb)) > kFlatRounding &&
                    std::fabs(br.tb - br.ta) > kFlatSettled;
         ++k) {
        const double tm = br.Next();
        const Flash fm = ExactFlash(feed, std::exp(tm), std::fabs(tm - br.ta) < std::fabs(tm - br.tb) ? br.fa : br.fb,
                                    counts);
        if (!fm.twoPhase) return std::nullopt;
        br.Take(tm, fm, std::log(fm.V / Vm));
    }
    const bool atA = std::fabs(br.va) <= std::fabs(br.vb);
    const Flash& end = atA ? br.fa : br.fb;
    return SplitOf(feed, std::exp(atA ? br.ta : br.tb), end.lnK, end.beta);
}

/// The flashes of a search for the pressure of Vm along one branch of
/// splits: each starts from the last split found, or from `seed`. With
/// `keepToSeed`, a split the tangent-plane test finds afresh where the
/// seed's branch has ended is never the start of the next flash: past the
/// end of the seed's branch (a bubble or dew point of its pair) the test may
/// find a pair with a third phase whose own branch holds over the pressures
/// the seed's spans (water beside a liquid, the seed's pair that liquid and
/// its vapour), and the search would narrow onto that pair's end rather than
/// onto Vm on the seed's branch.
class BranchFlashes {
public:
    BranchFlashes(SearchFeed& feed, double Vm, SearchCounts& counts, const Flash* seed, bool keepToSeed)
        : feed_(feed), Vm_(Vm), counts_(counts), warm_(seed && seed->twoPhase ? *seed : Flash{}),
          keepToSeed_(keepToSeed)
    {
    }

    /// The flash at ln P s into fl; ln(V/Vm) of its overall molar volume,
    /// NaN where it reached no verdict.
    double At(double s, Flash& fl)
    {
        fl = warm_.twoPhase ? Substitute(feed_, std::exp(s), warm_.lnK, warm_.beta, counts_) : Flash{};
        const bool onBranch = fl.twoPhase;
        if (!onBranch) fl = FlashAt(feed_, std::exp(s), counts_);
        if (fl.twoPhase && (onBranch || !keepToSeed_)) warm_ = fl;
        return fl.valid ? std::log(fl.V / Vm_) : std::numeric_limits<double>::quiet_NaN();
    }

private:
    SearchFeed& feed_;
    double Vm_;
    SearchCounts& counts_;
    Flash warm_;
    bool keepToSeed_;
};

/// A flash of the search at ln P t.
struct FlashAtLnP {
    Flash flash;
    double t = 0.0;
};

/// A bracket of the pressure of Vm within [lo, hi] in ln P, stepped by
/// kBracketStep from `start` (of ln(V/Vm) g0) toward Vm: the volume falls as
/// the pressure rises. Where it finds none, `nearest` holds the last flash
/// with a verdict.
std::optional<VolumeBracket> Bracket(BranchFlashes& flashes, const FlashAtLnP& start, double g0, double lo,
                                     double hi, FlashAtLnP& nearest)
{
    double ta = start.t, tb = start.t, ga = g0, gb = g0;
    Flash fa = start.flash, fb = start.flash;
    const double dir = g0 > 0.0 ? 1.0 : -1.0;  // the volume too large: raise the pressure
    for (int k = 0; (gb > 0.0) == (ga > 0.0); ++k) {
        nearest = {fb, tb};
        if (k > kBracketSteps) return std::nullopt;
        ta = tb, ga = gb, fa = fb;
        tb = std::clamp(tb + dir * kBracketStep, lo, hi);
        gb = flashes.At(tb, fb);
        if (!std::isfinite(gb)) return std::nullopt;
        if (gb == 0.0) break;
        if ((tb == lo || tb == hi) && (gb > 0.0) == (ga > 0.0)) {
            nearest = {fb, tb};
            return std::nullopt;
        }
    }
    return VolumeBracket(ta, fa, ga, tb, fb, gb);
}

/// The classical split at T and Vm: the pressure at which the flash of the
/// feed gives the overall molar volume β·VmY + (1 − β)·VmX = Vm; bracketed
/// from the start pressure P0 [MPa] and narrowed by regula falsi (Illinois) in
/// ln P, then finished by Newton's method, or where the volume is flat in
/// pressure by FlatSplit. `seed` (when given) is a split at P0 whose branch
/// the search keeps to. Where the search ends on no split at Vm, its branch
/// of two phases never reaching Vm within the pressure range or leaving
/// across a jump to another branch (two liquids while a vapour would take
/// the light species), `branch` (when given) receives the splits of that
/// branch nearest Vm, across the jump and at its start, to restart from.
/// `onePhase` where the search ended on one stable phase. `keepToSeed` as
/// BranchFlashes has it.
std::optional<TwoPhasePoint> ClassicalSplit(SearchFeed& feed, double Vm, double P0, SearchCounts& counts,
                                            bool& onePhase, const Flash* seed = nullptr,
                                            std::vector<TwoPhasePoint>* branch = nullptr, bool keepToSeed = false)
{
    const double lo = std::log(kLowestP), hi = std::log(kHighestSplitP);
    if (!PositiveFinite(P0)) return std::nullopt;
    BranchFlashes flashes(feed, Vm, counts, seed, keepToSeed);
    FlashAtLnP first{{}, std::clamp(std::log(P0), lo, hi)};
    const double g0 = flashes.At(first.t, first.flash);
    if (!std::isfinite(g0)) return std::nullopt;
    // No split at Vm: the splits of the branch to restart from, the one
    // nearest Vm, the one across a jump (where given) and the first.
    const auto noSplit = [&](const FlashAtLnP& nearest, const FlashAtLnP* across = nullptr) {
        const FlashAtLnP* kept[] = {&nearest, across, nearest.t != first.t ? &first : nullptr};
        for (const FlashAtLnP* f : kept)
            if (branch && f && f->flash.twoPhase)
                if (auto pt = SplitOf(feed, std::exp(f->t), f->flash.lnK, f->flash.beta)) branch->push_back(*pt);
        return std::optional<TwoPhasePoint>{};
    };
    FlashAtLnP nearest;
    std::optional<VolumeBracket> br = Bracket(flashes, first, g0, lo, hi, nearest);
    if (!br) return noSplit(nearest);
    FlashAtLnP m{br->fb, br->tb};
    for (int k = 0; k < kVolumeSearches && br->gb != 0.0 && std::fabs(br->tb - br->ta) > kVolumeSearchSettled; ++k) {
        m.t = br->Next();
        const double gm = flashes.At(m.t, m.flash);
        if (!std::isfinite(gm)) return noSplit({br->fa, br->ta});
        br->Take(m.t, m.flash, gm);
        if (std::fabs(gm) < kVolumeSearchSettled) break;
    }
    if (!m.flash.twoPhase) {
        // Only a stable one-phase fluid ends the search on one phase. Where
        // the volume jumps there from a split, that split's phases may give
        // way to others that hold Vm (a drop of a trace's liquid beside a
        // vapour, where the band of the fluid's own liquid lies within the
        // jump): it is kept to restart from.
        if (br->fa.twoPhase) return noSplit({br->fa, br->ta});
        if (br->fb.twoPhase) return noSplit({br->fb, br->tb});
        onePhase = m.flash.valid;
        return std::nullopt;
    }
    const bool flat = br->ta != br->tb && br->fa.twoPhase && br->fb.twoPhase &&
                      std::fabs((br->va - br->vb) / (br->ta - br->tb)) < kFlatVolume;
    if (flat)
        if (auto pt = FlatSplit(feed, Vm, *br, counts)) return pt;
    if (auto pt = FinishSplit(feed, Vm, m.flash.lnK, m.flash.beta, m.t, counts)) return pt;
    const FlashAtLnP across{br->fb, br->tb};
    return noSplit({br->fa, br->ta}, &across);
}

/// The scan in ln P for the unstable run that holds the overall molar
/// volume, its ends finished as saturation points and the split
/// interpolated between them.
std::optional<TwoPhasePoint> ScannedSplit(SearchFeed& feed, double Vm, SearchCounts& counts, bool& onePhase)
{
    const double lo = std::log(kLowestP), hi = std::log(kHighestSplitP);
    double T0 = 0.0, P = 0.0;
    struct Scanned {
        double s = 0.0;
        Stability st;
    };
    Scanned above, afterAbove, beforeBelow, below, last;
    for (double s = lo; s <= hi + 1e-9; s += kScanStepLnP) {
        feed.Place(s, T0, P);
        const Stability st = TestStability(feed, T0, P, false, counts);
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
    // An end of the run: a bubble or dew point of the feed, the kind it
    // usually is there first, as a search for it would show it.
    auto endPoint = [&](const Scanned& stable, const Scanned& inner, bool liquidFirst) -> std::optional<TwoPhasePoint> {
        const Composition z = feed.fluid.Scatter(feed.z.data());
        for (bool liquid : {liquidFirst, !liquidFirst}) {
            SearchAnswer end([&](const TwoPhasePoint& pt) {
                return JudgeSaturationPoint(z, pt, true, liquid ? BulkPhase::Liquid : BulkPhase::Vapour);
            });
            SaturationBetween(feed, liquid, stable.s, stable.st, inner.s, inner.st, counts, end.Offering());
            if (const std::optional<SearchAnswer::Kept> kept = end.Answer()) return kept->point;
        }
        return std::nullopt;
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
    beta = std::clamp(beta, kLeastScannedShare, 1.0 - kLeastScannedShare);
    Fractions lnK{};
    for (int p = 0; p < feed.n(); ++p) {
        const SpeciesIndex i = feed.fluid.Species(p);
        lnK[At(p)] = (1.0 - t) * std::log(low->y[i] / low->x[i]) + t * std::log(high->y[i] / high->x[i]);
    }
    return FinishSplit(feed, Vm, lnK, beta, lnP, counts);
}

/// Fractions below which a trial phase's species counts as absent; its ln K
/// then stays finite [-].
constexpr double kAbsentInTrial = 1e-300;

/// The split at Vm made again from a flash of the feed at P that starts
/// from the pair of phases of ln K (Y over X), where that pair gives way to
/// another: by Newton's method from the flash, then by the search for the
/// overall molar volume along the branch that flash leads to. Where the
/// pair splits the feed nowhere at P (its band lies beside it: the liquid
/// and vapour of a fluid of nearly one species, within some 1e-6 of the
/// pressure), Newton's method at Vm straight from the pair, β from the
/// molar volumes VmX and VmY of its phases. The search keeps to the branch
/// of the flash it starts from. True where a split it offers is shown.
bool SplitFromPair(SearchFeed& feed, double Vm, double P, const Fractions& lnK, double beta, double VmX, double VmY,
                   SearchCounts& counts, const Offer& offer)
{
    Flash fl = Substitute(feed, P, lnK, beta, counts);
    if (!fl.twoPhase) {
        const double betaV = std::clamp((Vm - VmX) / (VmY - VmX), kLeastScannedShare, 1.0 - kLeastScannedShare);
        return std::isfinite(betaV) &&
               OfferedSplit(FinishSplit(feed, Vm, lnK, betaV, std::log(P), counts), offer, counts);
    }
    if (OfferedSplit(FinishSplit(feed, Vm, fl.lnK, fl.beta, std::log(P), counts), offer, counts)) return true;
    bool onePhase = false;
    return OfferedSplit(ClassicalSplit(feed, Vm, P, counts, onePhase, &fl, nullptr, true), offer, counts);
}

/// A split with an unstable phase, at Vm or on a branch of flashes that
/// never reached it, is a minimum of the Gibbs energy other than the
/// fluid's: each phase below its phases' tangent plane, deepest first, takes
/// the place of the phase it is nearer to in mass density, then of the
/// other, and the split at Vm is made again from that pair (SplitFromPair).
/// True where a split it offers is shown.
bool RestartedSplit(SearchFeed& feed, double Vm, const TwoPhasePoint& pt, SearchCounts& counts, const Offer& offer)
{
    const int n = feed.n();
    const auto x = feed.fluid.Gather(pt.x), y = feed.fluid.Gather(pt.y);
    const double lnDensityX = std::log(Density(pt.x, pt.VmX)), lnDensityY = std::log(Density(pt.y, pt.VmY));
    for (const PhaseBelowSplit& below : PhasesBelowSplit(feed.fluid.Scatter(feed.z.data()), pt)) {
        Fractions w{};
        for (int p = 0; p < n; ++p) w[At(p)] = std::max(below.w[At(p)], kAbsentInTrial);
        const double lnDensity = std::log(MassDensity(feed.fluid, w.data(), below.V));
        const bool nearerX = std::fabs(lnDensity - lnDensityX) <= std::fabs(lnDensity - lnDensityY);
        for (bool replacesX : {nearerX, !nearerX}) {
            Fractions lnK{};
            bool finite = true;
            for (int p = 0; p < n; ++p) {
                lnK[At(p)] = replacesX ? std::log(y[At(p)] / w[At(p)]) : std::log(w[At(p)] / x[At(p)]);
                finite = finite && std::isfinite(lnK[At(p)]);
            }
            if (finite && SplitFromPair(feed, Vm, pt.P, lnK, pt.beta, replacesX ? below.V : pt.VmX,
                                        replacesX ? pt.VmY : below.V, counts, offer))
                return true;
        }
    }
    return false;
}

/// The feed of a split of z at T [K] and overall molar volume Vm
/// [cm³/mol], its pressure sought; none where T or Vm is no positive finite
/// number or z has no species.
std::optional<SearchFeed> SplitFeed(const Composition& z, double T, double Vm)
{
    std::optional<SearchFeed> feed;
    if (!PositiveFinite(T) || !PositiveFinite(Vm) || std::none_of(z.begin(), z.end(), [](double v) { return v > 0.0; }))
        return feed;
    feed.emplace(z, true, T);
    if (!feed->Ready()) feed.reset();
    return feed;
}

}  // namespace

bool OnePhaseAtVolume(const Composition& z, double T, double Vm)
{
    std::optional<SearchFeed> split = SplitFeed(z, T, Vm);
    if (!split || !(Vm > split->fluid.CoVolume(split->z.data()))) return false;
    SearchFeed& feed = *split;
    const double P = feed.fluid.PressureAt(feed.z.data(), Vm);
    if (!PositiveFinite(P)) return false;
    const FeedPhase least = feed.fluid.AtPressure(feed.z.data(), P, RootPick::LeastGibbs);
    if (!least.ok || !(std::fabs(least.V - Vm) <= kSameRoot * Vm)) return false;
    SearchCounts counts;
    const Stability st = TestStability(feed, T, P, false, counts);
    return st.valid && !st.unstable;
}

void OrderByDensity(TwoPhasePoint& pt)
{
    if (Density(pt.x, pt.VmX) < Density(pt.y, pt.VmY)) {
        std::swap(pt.x, pt.y);
        std::swap(pt.VmX, pt.VmY);
        pt.beta = 1.0 - pt.beta;
    }
}

namespace {

/// Successive substitutions of one trial phase of a split's tangent plane.
constexpr int kSplitTrialIterations = 300;

}  // namespace

std::vector<PhaseBelowSplit> PhasesBelowSplit(const Composition& z, const TwoPhasePoint& pt,
                                              const std::vector<Composition>& further)
{
    FeedFluid fluid(z);
    PairPhases ph;
    if (fluid.Count() == 0 || !fluid.SetTemperature(pt.T) || !EvaluatePair(fluid, pt, ph)) return {};
    const int n = fluid.Count();
    const auto feed = fluid.Gather(z);
    Fractions d{};
    for (int p = 0; p < n; ++p) d[At(p)] = std::log(ph.x[At(p)]) + ph.X.lnPhi[At(p)];

    std::vector<Fractions> starts;
    const SpeciesTable K = WilsonDistribution(pt.T, pt.P);
    for (const Fractions* phase : {&ph.x, &ph.y})
        for (bool vapourLike : {true, false}) {
            Fractions w{};
            for (int p = 0; p < n; ++p) {
                const double k = K[fluid.Species(p)];
                w[At(p)] = vapourLike ? (*phase)[At(p)] * k : (*phase)[At(p)] / k;
            }
            starts.push_back(w);
        }
    if (n > 1)
        for (int j = 0; j < n; ++j) starts.push_back(NearlyPureTrial(feed, n, j));
    for (const Composition& w : further) {
        Fractions start = fluid.Gather(w);
        for (int p = 0; p < n; ++p) start[At(p)] = std::max(start[At(p)], kAbsentInTrial);
        starts.push_back(start);
    }

    const double separation = Separation(ph.x, ph.y, n);
    std::vector<PhaseBelowSplit> below;
    for (const PhaseBelowPlane& w :
         PhasesBelowPlane(fluid, pt.P, d, ph.x, ph.X.V, ph.y, ph.Y.V, starts, kSplitTrialIterations)) {
        const double shareX = Separation(w.w, ph.x, n) / separation, shareY = Separation(w.w, ph.y, n) / separation;
        below.push_back({w.w, w.V, shareX, shareY});
    }
    return below;
}

double SplitHelmholtzEnergy(const Composition& z, const TwoPhasePoint& pt, double Vm)
{
    FeedFluid fluid(z);
    PairPhases ph;
    if (fluid.Count() == 0 || !fluid.SetTemperature(pt.T) || !EvaluatePair(fluid, pt, ph))
        return std::numeric_limits<double>::quiet_NaN();
    // Σ w_i·ln w_i + Σ w_i·ln φ_i: the phase's Gibbs energy per mole over R·T, less ln P.
    const auto gibbs = [&](const Fractions& w, const FeedPhase& phase) {
        double g = phase.lnPhiMix;
        for (int p = 0; p < fluid.Count(); ++p)
            if (w[At(p)] > 0.0) g += w[At(p)] * std::log(w[At(p)]);
        return g;
    };
    return (1.0 - pt.beta) * gibbs(ph.x, ph.X) + pt.beta * gibbs(ph.y, ph.Y) + std::log(pt.P) -
           pt.P * Vm / (R * pt.T);
}

Finding ClassicalSplitPoint(const Composition& z, double T, double Vm, double P0, const SpeciesTable* K, double beta0,
                            const Offer& offer, std::vector<TwoPhasePoint>* branch)
{
    std::optional<SearchFeed> split = SplitFeed(z, T, Vm);
    if (!split) return Finding::Nothing;
    SearchFeed& feed = *split;
    Flash seed;
    if (K) {
        seed.twoPhase = true;
        seed.beta = std::isfinite(beta0) ? beta0 : 0.5;
        for (int p = 0; p < feed.n(); ++p) {
            seed.lnK[At(p)] = std::log((*K)[feed.fluid.Species(p)]);
            if (!std::isfinite(seed.lnK[At(p)])) return Finding::Nothing;
        }
    }
    bool onePhase = false;
    SearchCounts counts;
    const std::size_t before = branch ? branch->size() : 0;
    // Without a start pressure (a first approach of none, 0 or below), the
    // feed's own pressure at Vm, then, where the search from there ends on
    // no split, kDefaultP.
    std::optional<TwoPhasePoint> pt;
    const double starts[] = {P0, PositiveFinite(P0) ? 0.0 : feed.fluid.PressureAt(feed.z.data(), Vm),
                             PositiveFinite(P0) ? 0.0 : kDefaultP};
    for (double P : starts)
        if (!pt && PositiveFinite(P)) pt = ClassicalSplit(feed, Vm, P, counts, onePhase, K ? &seed : nullptr, branch);
    if (branch)
        for (std::size_t k = before; k < branch->size(); ++k) OrderByDensity((*branch)[k]);
    if (OfferedSplit(pt, offer, counts)) return Finding::Nothing;
    return onePhase ? Finding::OnePhase : Finding::Nothing;
}

void ExactSplitPoint(const Composition& z, double Vm, const TwoPhasePoint& secant, const SpeciesTable& K,
                     const Offer& offer)
{
    std::optional<SearchFeed> split = SplitFeed(z, secant.T, Vm);
    if (!split || !PositiveFinite(secant.P) || !std::isfinite(secant.beta)) return;
    SearchFeed& feed = *split;
    Fractions lnK{};
    for (int p = 0; p < feed.n(); ++p) {
        lnK[At(p)] = std::log(K[feed.fluid.Species(p)]);
        if (!std::isfinite(lnK[At(p)])) return;
    }
    SearchCounts counts;
    if (OfferedSplit(FinishSplit(feed, Vm, lnK, secant.beta, std::log(secant.P), counts), offer, counts)) return;
    // Where Newton's method from the secant's split strays, the flashes from
    // its K at its pressure, as the classical route runs them.
    Flash seed;
    seed.twoPhase = true;
    seed.beta = secant.beta;
    seed.lnK = lnK;
    bool onePhase = false;
    OfferedSplit(ClassicalSplit(feed, Vm, secant.P, counts, onePhase, &seed), offer, counts);
}

Finding RescuedSplitPoint(const Composition& z, double T, double Vm, const std::vector<TwoPhasePoint>& from,
                          const Offer& offer)
{
    std::optional<SearchFeed> split = SplitFeed(z, T, Vm);
    if (!split) return Finding::Nothing;
    SearchFeed& feed = *split;
    SearchCounts counts;
    for (const TwoPhasePoint& pt : from)
        if (RestartedSplit(feed, Vm, pt, counts, offer)) return Finding::Nothing;
    bool onePhase = false;
    std::optional<TwoPhasePoint> scanned = ScannedSplit(feed, Vm, counts, onePhase);
    if (OfferedSplit(scanned, offer, counts)) return Finding::Nothing;
    return onePhase ? Finding::OnePhase : Finding::Nothing;
}

}  // namespace Globals
