/*
 * Tests a reported phase pair against the conditions of equilibrium and reads off its fugacity
 * coefficients. EvaluatePair gathers each phase's fractions into the feed's positions and
 * evaluates each phase on its own molar volume through FeedFluid. PairCoefficients and
 * CheckEquilibrium each build a FeedFluid of z, set the pair's temperature, then call
 * EvaluatePair. CheckEquilibrium tests in a fixed order and returns the first verdict reached:
 * inputs, compositions and sums, the one-phase test, fugacities, then the split's fractions and
 * balance.
 */
#include "engine/equilibrium/EquilibriumCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/equilibrium/FeedFluid.h"

namespace Globals {

namespace {

/// Compositions and relative molar volumes this close are one phase twice:
/// far below any two phases a fugacity test of 1e-9 tells apart [-].
constexpr double kOnePhase = 1e-7;

}  // namespace

bool EvaluatePair(const FeedFluid& fluid, const PhasePair& pair, PairPhases& out)
{
    out.x = fluid.Gather(pair.x);
    out.y = fluid.Gather(pair.y);
    // AtVolume is ok only where VmX (or VmY) is a root of the cubic at P, so a volume that does
    // not match the pair's pressure makes this return false.
    out.X = fluid.AtVolume(out.x.data(), pair.P, pair.VmX);
    out.Y = fluid.AtVolume(out.y.data(), pair.P, pair.VmY);
    return out.X.ok && out.Y.ok;
}

bool PairCoefficients(const Composition& z, const PhasePair& pair, SpeciesTable& phiX, SpeciesTable& phiY)
{
    // Filled with 1 first, so species outside the feed read 1, as do all species after a false
    // return.
    phiX.fill(1.0);
    phiY.fill(1.0);
    FeedFluid fluid(z);
    if (fluid.Count() == 0 || !fluid.SetTemperature(pair.T)) return false;
    PairPhases ph;
    if (!EvaluatePair(fluid, pair, ph)) return false;
    for (int p = 0; p < fluid.Count(); ++p) {
        // The log coefficients come by feed position p, and Species(p) maps each back to its
        // species index.
        phiX[fluid.Species(p)] = std::exp(ph.X.lnPhi[static_cast<std::size_t>(p)]);
        phiY[fluid.Species(p)] = std::exp(ph.Y.lnPhi[static_cast<std::size_t>(p)]);
    }
    return true;
}

EquilibriumTest CheckEquilibrium(const Composition& z, const PhasePair& pair, double splitVm, double beta,
                                 double alpha)
{
    if (!PositiveFinite(pair.T) || !PositiveFinite(pair.P)) return EquilibriumTest::Fails;
    FeedFluid fluid(z);
    if (fluid.Count() == 0 || !fluid.SetTemperature(pair.T)) return EquilibriumTest::Fails;

    double sumX = 0.0, sumY = 0.0, apart = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        const bool inFeed = z[i] > 0.0;
        // A species outside the feed must be exactly 0 in both phases, and one inside must be
        // positive and finite in both, so the logarithms below are defined.
        if (!inFeed && (pair.x[i] != 0.0 || pair.y[i] != 0.0)) return EquilibriumTest::Fails;
        if (inFeed && !(PositiveFinite(pair.x[i]) && PositiveFinite(pair.y[i])))
            return EquilibriumTest::Fails;
        sumX += pair.x[i];
        sumY += pair.y[i];
        apart = std::max(apart, std::fabs(pair.x[i] - pair.y[i]));
    }
    if (!(std::fabs(sumX - 1.0) <= kSumTolerance) || !(std::fabs(sumY - 1.0) <= kSumTolerance))
        return EquilibriumTest::Fails;
    // Checked before the fugacities because two identical phases would pass the fugacity test
    // trivially: apart = 0 with VmX = VmY gives OnePhase, not Holds.
    if (apart <= kOnePhase && std::fabs(pair.VmX - pair.VmY) <= kOnePhase * std::max(pair.VmX, pair.VmY))
        return EquilibriumTest::OnePhase;

    PairPhases ph;
    if (!EvaluatePair(fluid, pair, ph)) return EquilibriumTest::Fails;
    for (int p = 0; p < fluid.Count(); ++p) {
        const SpeciesIndex i = fluid.Species(p);
        const double lnfX = std::log(pair.x[i]) + ph.X.lnPhi[static_cast<std::size_t>(p)];
        const double lnfY = std::log(pair.y[i]) + ph.Y.lnPhi[static_cast<std::size_t>(p)];
        // ln f = ln x + ln φ; P is shared by both phases and cancels, so a difference of 1e-9 in
        // ln f is a relative agreement of the fugacities.
        if (!(std::fabs(lnfX - lnfY) <= kFugacityTolerance)) return EquilibriumTest::Fails;
    }

    if (splitVm > 0.0) {
        if (!(beta >= 0.0 && beta <= 1.0 && alpha >= 0.0 && alpha <= 1.0)) return EquilibriumTest::FractionsOutside;
        double total = 0.0;
        // The balance uses z over its positive sum: z = (2, 2) tests against 0.5 for each species.
        for (int i = 0; i < kSpeciesCount; ++i) total += z[i] > 0.0 ? z[i] : 0.0;
        for (int i = 0; i < kSpeciesCount; ++i) {
            const double zi = z[i] > 0.0 ? z[i] / total : 0.0;
            if (!(std::fabs((1.0 - beta) * pair.x[i] + beta * pair.y[i] - zi) <= kBalanceTolerance))
                return EquilibriumTest::Fails;
        }
        // The volume balance is relative to splitVm, unlike the per-species balance.
        if (!(std::fabs((1.0 - beta) * pair.VmX + beta * pair.VmY - splitVm) <= kBalanceTolerance * splitVm))
            return EquilibriumTest::Fails;
    }
    return EquilibriumTest::Holds;
}

}  // namespace Globals
