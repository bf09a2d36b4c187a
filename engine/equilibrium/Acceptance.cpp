#include "engine/equilibrium/Acceptance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Cubic.h"
#include "engine/equilibrium/Split.h"
#include "engine/equilibrium/Stability.h"

namespace Globals {

namespace {

/// Relative difference of the mass densities of two phases above which a
/// flagged point is two phases and not one phase twice [-]: the stability
/// tests' bound on one root, which for phases of nearly one composition is
/// the relative difference of their molar volumes; phases a fugacity test
/// cannot tell apart from one differ by far less.
constexpr double kApartInDensity = kCollapsedVolume;

/// max |ln K| beyond which two phases of equal fugacities are truly apart:
/// a fugacity test of 1e-9 hides a distance of some 3e-5 near a spinodal,
/// where the fugacities differ only to second order in the distance [-].
constexpr double kFarApart = 1e-2;

/// Mole fraction of a phase below which a "split" is a saturation point of
/// the feed at its own molar volume, the other phase being the feed: far
/// below the share of a phase of traces of 1e-7 (a drop of water from
/// oxygen with 0.4 ppm of it) [-].
constexpr double kVanishingPhase = 1e-10;

/// The relative step in the sought variable at which a phase boundary is
/// probed on either side: wide enough for the tangent-plane distance there
/// to stand clear of the test's threshold, narrow enough to tell a false
/// point near the spinodal from the boundary close by.
constexpr double kBoundaryProbe = 1e-5;

/// Share of a split's own separation Σ|y_i − x_i| within which a stationary
/// point below the phases' tangent plane is one of the phases displaced (the
/// split not settled where it should, a vapour carrying too much of the
/// heavy species), rather than a third phase of its own [-]. Displaced
/// phases met lie within a tenth or so of the separation; water or a second
/// liquid beside a split mostly at half of it or more.
constexpr double kDisplacedShare = 0.25;

bool PhasesFarApart(const Composition& z, const PhasePair& pair)
{
    double far = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i)
        if (z[i] > 0.0) far = std::max(far, std::fabs(std::log(pair.y[i] / pair.x[i])));
    return far >= kFarApart;
}

/// The phases of a pair lie apart in mass density: a flagged point or split
/// is two phases, not one phase twice.
bool ApartInDensity(const PhasePair& pair)
{
    const double densityX = Density(pair.x, pair.VmX), densityY = Density(pair.y, pair.VmY);
    return std::fabs(densityX - densityY) > kApartInDensity * std::max(densityX, densityY);
}

/// Every fugacity coefficient of the feed's species, and every fugacity
/// x_i·φ_i·P, a finite double in both phases: a point whose equal
/// fugacities hold only in their logarithms, its coefficients past 1e308
/// (a typed pressure of tens of thousands of MPa), is no result the windows
/// can list.
bool FiniteFugacities(const Composition& z, const PhasePair& pair)
{
    SpeciesTable phiX{}, phiY{};
    if (!PairCoefficients(z, pair, phiX, phiY)) return false;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(z[i] > 0.0)) continue;
        if (!std::isfinite(phiX[i]) || !std::isfinite(phiY[i]) || !std::isfinite(pair.x[i] * phiX[i] * pair.P) ||
            !std::isfinite(pair.y[i] * phiY[i] * pair.P))
            return false;
    }
    return true;
}

/// A checked equilibrium of z whose phases the windows can show: equal
/// fugacities (and, for a split at Vm > 0, the balances), each phase on its
/// least-Gibbs root, every coefficient and fugacity a finite double.
bool Checked(const Composition& z, const PhasePair& pair, double Vm = 0.0, double beta = 0.0, double alpha = 0.0)
{
    return CheckEquilibrium(z, pair, Vm, beta, alpha) == EquilibriumTest::Holds && OnStableRoots(z, pair) &&
           FiniteFugacities(z, pair);
}

/// How the trivial-solution test judges a pair: not flagged; flagged with
/// its phases apart in density, two phases; or flagged with them together,
/// one phase twice.
enum class Trivial { No, Flagged, OnePhaseTwice };

Trivial TrivialOf(const Composition& z, const PhasePair& pair)
{
    if (!TrivialSolution(z, pair.x, pair.y, pair.VmX, pair.VmY)) return Trivial::No;
    return ApartInDensity(pair) ? Trivial::Flagged : Trivial::OnePhaseTwice;
}

bool VanishingPhase(double beta) { return std::min(beta, 1.0 - beta) < kVanishingPhase; }

/// What a bubble or dew point bounds.
enum class Bounding {
    Nothing,  ///< the feed's stability against its incipient phase does not change there
    /// The feed's two-phase region with its incipient phase beside a third
    /// phase far from both (water, a second liquid) that keeps the feed
    /// unstable just beyond the point too.
    BesideThirdPhase,
    /// The feed's one-phase region: just beyond the point the feed passes the
    /// full tangent-plane test, its incipient phase among the trials.
    OnePhaseRegion,
};

/// What the bubble point (bulkIsLiquid: the feed z phase X) or dew point
/// (the feed phase Y) `pair` bounds. It bounds the feed's two-phase region
/// with its incipient phase where, kBoundaryProbe beyond it in the sought
/// variable, the feed is stable against phases like the incipient one, and
/// as far inside it is not (or, for a band thinner than that, the feed has
/// passed to the incipient phase's root); its one-phase region where, beyond
/// it, the feed is stable against every trial as well.
Bounding WhatThePointBounds(const Composition& z, const PhasePair& pair, bool pressureSought, bool bulkIsLiquid)
{
    SearchFeed feed(z, pressureSought, pressureSought ? pair.T : pair.P);
    if (feed.n() == 0 || !feed.fluid.SetTemperature(pair.T)) return Bounding::Nothing;
    Stability incipient;
    incipient.w = feed.fluid.Gather(bulkIsLiquid ? pair.y : pair.x);
    incipient.hasTrial = true;
    const Fractions& w = incipient.w;
    double wSum = 0.0;
    for (int p = 0; p < feed.n(); ++p) wSum += w[At(p)];
    if (!PositiveFinite(wSum)) return Bounding::Nothing;
    // The molar volumes of the feed and its incipient phase at the point,
    // against which a feed that has passed a band thinner than the probe is told.
    const double Vfeed = bulkIsLiquid ? pair.VmX : pair.VmY, Vincipient = bulkIsLiquid ? pair.VmY : pair.VmX;
    if (!PositiveFinite(Vfeed) || !PositiveFinite(Vincipient)) return Bounding::Nothing;
    SearchCounts counts;
    const double s = feed.VariableOf(pair.T, pair.P);
    // The side where the feed is usually one phase first: above a bubble
    // pressure and below a dew pressure, below a bubble temperature and above
    // a dew temperature; the other side for retrograde points.
    const double usual = pressureSought == bulkIsLiquid ? kBoundaryProbe : -kBoundaryProbe;
    Bounding bounds = Bounding::Nothing;
    for (double beyond : {usual, -usual}) {
        double Tb = 0.0, Pb = 0.0, Ti = 0.0, Pi = 0.0;
        if (!feed.Place(s + beyond, Tb, Pb)) continue;
        if (TestAgainstIncipient(feed, Tb, Pb, w, bulkIsLiquid, counts) != IncipientTest::Stable) continue;
        if (!feed.Place(s - beyond, Ti, Pi)) continue;
        if (TestAgainstIncipient(feed, Ti, Pi, w, bulkIsLiquid, counts) != IncipientTest::Unstable) {
            const FeedPhase passed = feed.fluid.AtPressure(feed.z.data(), Pi, RootPick::LeastGibbs);
            if (!passed.ok || !(std::fabs(std::log(passed.V / Vincipient)) < std::fabs(std::log(passed.V / Vfeed))))
                continue;
        }
        // Placed anew: with the temperature sought, the fluid is at the inner side's.
        if (!feed.Place(s + beyond, Tb, Pb)) continue;
        const Stability full = TestStability(feed, Tb, Pb, false, counts, &incipient);
        if (full.valid && !full.unstable) return Bounding::OnePhaseRegion;
        bounds = Bounding::BesideThirdPhase;
    }
    return bounds;
}

}  // namespace

Disposition DispositionOf(Reason why)
{
    switch (why) {
    case Reason::BoundsOnePhaseRegion:
    case Reason::StablePhases:
        return Disposition::Shown;
    case Reason::BesideAThirdPhase:
    case Reason::BeyondReach:
    case Reason::SplitsFurther:
        return Disposition::Held;
    default:
        return Disposition::Refused;
    }
}

bool Verdict::UnstablePhases() const
{
    return why == Reason::UnstableTogether || why == Reason::UnstableUnexplained || why == Reason::SplitsFurther ||
           why == Reason::BesideAThirdPhase;
}

Verdict JudgeSaturationPoint(const Composition& z, const PhasePair& pair, bool pressureSought, BulkPhase bulk)
{
    if (!Checked(z, pair)) return {Reason::NotAnEquilibrium};
    if (bulk != BulkPhase::Unset && !(Density(pair.x, pair.VmX) > Density(pair.y, pair.VmY)))
        return {Reason::NotOfTheKind};
    const Trivial trivial = TrivialOf(z, pair);
    if (trivial == Trivial::OnePhaseTwice) return {Reason::OnePhaseTwice};
    const bool flagged = trivial == Trivial::Flagged;
    switch (WhatThePointBounds(z, pair, pressureSought, bulk != BulkPhase::Vapour)) {
    case Bounding::Nothing:
        return {Reason::BoundsNothing};
    case Bounding::BesideThirdPhase:
        return {Reason::BesideAThirdPhase, flagged};
    case Bounding::OnePhaseRegion:
        break;
    }
    return {WithinReach(pressureSought, pair.T, pair.P) ? Reason::BoundsOnePhaseRegion : Reason::BeyondReach, flagged};
}

Verdict JudgeSplit(const Composition& z, const TwoPhasePoint& pt, double Vm)
{
    if (!(pt.beta > 0.0 && pt.beta < 1.0)) return {Reason::FractionsOutside};
    const Trivial trivial = TrivialOf(z, pt);
    if (trivial == Trivial::OnePhaseTwice) return {Reason::OnePhaseTwice};
    if (!Checked(z, pt, Vm, pt.beta, pt.beta * pt.VmY / Vm)) return {Reason::NotAnEquilibrium};
    const bool flagged = trivial == Trivial::Flagged;
    const PhaseTest testX = TestPhase(pt.x, pt.T, pt.P);
    const PhaseTest testY = testX.stable ? TestPhase(pt.y, pt.T, pt.P) : PhaseTest{};
    if (testX.stable && testY.stable) return {Reason::StablePhases, flagged};
    if (!PhasesFarApart(z, pt) || VanishingPhase(pt.beta)) return {Reason::UnstableTogether};
    // The phases below the plane, the trial that took a phase below it in
    // its own test among the starts: where none settles there, that test
    // went below only on its way onto a phase of the split, and nothing
    // shows a third phase beside it.
    std::vector<Composition> further;
    for (const PhaseTest* test : {&testX, &testY})
        if (test->below) further.push_back(*test->below);
    const std::vector<PhaseBelowSplit> below = PhasesBelowSplit(z, pt, further);
    if (below.empty()) return {Reason::UnstableUnexplained};
    const bool displaced = std::any_of(below.begin(), below.end(), [](const PhaseBelowSplit& w) {
        return std::min(w.shareX, w.shareY) <= kDisplacedShare;
    });
    return {displaced ? Reason::SplitsFurther : Reason::BesideAThirdPhase, flagged};
}

Offer SecantsOwn(const Offer& offer, double value, bool pressureSought, int n)
{
    // Far above the secant's stopping step of 1e-12 and above the 1e-4 it
    // may still lie off near a critical point, where its residual, a
    // difference of sums of counts, reaches 0 while the compositions still
    // creep; far below the gap between two points of a feed [-].
    constexpr double kSameSecantPoint = 1e-3;
    return [=](const TwoPhasePoint& pt, int) {
        return std::fabs((pressureSought ? pt.P : pt.T) - value) <= kSameSecantPoint * value && offer(pt, n);
    };
}

namespace {

/// Two points that agree to this relative difference in T, P and β and in
/// every fraction are one equilibrium met twice, converged by two routes to
/// within their rounding [-].
constexpr double kSamePoint = 1e-12;

bool Same(double a, double b) { return std::fabs(a - b) <= kSamePoint * std::max(std::fabs(a), std::fabs(b)); }

bool SamePoint(const TwoPhasePoint& a, const TwoPhasePoint& b)
{
    if (!Same(a.T, b.T) || !Same(a.P, b.P) || !Same(a.beta, b.beta) || !Same(a.VmX, b.VmX) || !Same(a.VmY, b.VmY))
        return false;
    for (int i = 0; i < kSpeciesCount; ++i)
        if (!Same(a.x[i], b.x[i]) || !Same(a.y[i], b.y[i])) return false;
    return true;
}

}  // namespace

bool SearchAnswer::Take(const TwoPhasePoint& pt, int iterations)
{
    const auto met =
        std::find_if(judged_.begin(), judged_.end(), [&](const auto& j) { return SamePoint(pt, j.first); });
    const Verdict verdict = met != judged_.end() ? met->second : judge_(pt);
    if (met == judged_.end()) judged_.emplace_back(pt, verdict);
    std::optional<Kept>* kept = nullptr;
    switch (verdict.disposition()) {
    case Disposition::Shown:
        kept = &shown_;
        break;
    case Disposition::Held:
        kept = verdict.why == Reason::SplitsFurther ? &lastResort_ : &held_;
        break;
    case Disposition::Refused:
        return false;
    }
    if (!*kept || (kept == &lastResort_ && prefer_ && prefer_(pt, (*kept)->point)))
        *kept = Kept{pt, verdict, iterations};
    return verdict.disposition() == Disposition::Shown;
}

void SearchAnswer::Run(std::initializer_list<Route> routes)
{
    const Offer offer = Offering();
    for (const Route& route : routes) {
        const Finding finding = route(offer);
        onePhase_ = onePhase_ || finding != Finding::Nothing;
        noSplit_ = finding == Finding::NoSplit;
        if (shown_ || noSplit_) return;
    }
}

std::optional<SearchAnswer::Kept> SearchAnswer::Answer() const
{
    if (noSplit_) return std::nullopt;
    for (const std::optional<Kept>* kept : {&shown_, &held_, &lastResort_})
        if (*kept) return *kept;
    return std::nullopt;
}

std::vector<TwoPhasePoint> SearchAnswer::UnstableSplits() const
{
    std::vector<TwoPhasePoint> splits;
    for (const auto& [pt, verdict] : judged_)
        if (verdict.UnstablePhases()) splits.push_back(pt);
    return splits;
}

}  // namespace Globals
