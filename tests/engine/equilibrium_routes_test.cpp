// Bubble and dew points and splits as the windows reach them, from their own
// first approaches: the points the half-step secant misses are found by the
// second route, and no reported equilibrium fails the tests' own judge.

#include <random>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"
#include "support/IndependentEquilibrium.h"

using namespace Globals;
using namespace fixtures;

namespace {

const Composition kNaturalGas =
    Mix({{N2, 0.01}, {CO2, 0.02}, {CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.03}, {nC4H10, 0.02}});

class EquilibriumRoutes : public ::testing::Test {
protected:
    void SetUp() override { StartModule(); }
};

}  // namespace

TEST_F(EquilibriumRoutes, SplitsTheFirstApproachMissesAndSplitsThatAreNone)
{
    // Natural gas at 250 K and 300 cm³/mol: from the first approach and from
    // a typed 5 MPa with 0.9. Its carbon dioxide is divided between the
    // phases within 1e-4, the other species far apart: no trivial solution.
    const EquilibriumResult fromWindow = SplitAsTheWindow(kNaturalGas, 250.0, 300.0);
    LiquidVapourFirstApproach(kNaturalGas, 250.0);
    const Composition x = xgas, y = ygas;
    const EquilibriumResult fromTyped = LiquidVapourSplit(kNaturalGas, 300.0, 250.0, 5.0, 0.9);
    EXPECT_EQ(xgas, x);  // the split keeps to its own phases
    EXPECT_EQ(ygas, y);
    for (const EquilibriumResult& r : {fromWindow, fromTyped}) {
        ASSERT_EQ(r.outcome, EquilibriumOutcome::Solution);
        EXPECT_NEAR(r.answer, 5.0, 0.05);
        EXPECT_NEAR(r.beta, 0.973, 1e-3);
        EXPECT_GT(r.densityX, r.densityY);
        EXPECT_EQ(independent::Judge(kNaturalGas, r, 300.0), "");
    }

    // At or below the co-volume (33.7 cm³/mol) the fluid has no state.
    const Composition binary = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    for (double Vm : {10.0, 1e-300, 33.0}) {
        SCOPED_TRACE(Vm);
        const EquilibriumResult r = SplitAsTheWindow(binary, 220.0, Vm);
        EXPECT_EQ(r.outcome, EquilibriumOutcome::NoState);
        EXPECT_FALSE(r.HasNumbers());
    }

    // A compressed liquid splits into nothing: the fractions message, no numbers.
    const Composition co2Butane = Mix({{CO2, 0.3}, {nC4H10, 0.7}});
    const EquilibriumResult liquid = SplitAsTheWindow(co2Butane, 300.0, 60.0);
    EXPECT_EQ(liquid.outcome, EquilibriumOutcome::FractionsOutOfRange);
    EXPECT_FALSE(liquid.HasNumbers());
}

TEST_F(EquilibriumRoutes, OnePhaseEverywhereShowsNoNumbers)
{
    // Natural gas at 400 K has no dew point: both routes end on one phase.
    const EquilibriumResult dew = PointAsTheWindow(kNaturalGas, Sought::Pressure, BulkPhase::Vapour, 400.0);
    EXPECT_EQ(dew.outcome, EquilibriumOutcome::TrivialSolution);
    EXPECT_FALSE(dew.HasNumbers());

    // A typed start of 1e-300 MPa: the second route takes over; nothing that
    // is no state is reported.
    BubbleDewFirstApproach(kNaturalGas, Sought::Pressure, BulkPhase::Vapour, 400.0, 0.0);
    const EquilibriumResult tiny = Homogenisation(kNaturalGas, Sought::Pressure, BulkPhase::Vapour, 1e-300, 400.0);
    EXPECT_NE(tiny.outcome, EquilibriumOutcome::Solution);
    EXPECT_FALSE(tiny.HasNumbers());
}

TEST_F(EquilibriumRoutes, RandomMixturesReportOnlyEquilibria)
{
    // Mixtures of 2 to 21 species as a user would choose them, each searched
    // through the windows' first approaches. Whatever is reported as a
    // solution must pass the tests' own judge; most ordinary points must be found.
    std::mt19937 gen(20261214);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int reported = 0, searched = 0;
    for (int m = 0; m < 250; ++m) {
        const int n = 2 + static_cast<int>(u(gen) * 20.0);
        std::array<int, kSpeciesCount> order{};
        for (int i = 0; i < kSpeciesCount; ++i) order[static_cast<std::size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), gen);
        Composition z{};
        double sum = 0.0;
        for (int k = 0; k < n; ++k) sum += z[order[static_cast<std::size_t>(k)]] = 0.05 + u(gen);
        for (double& v : z) v /= sum;
        const double T = 150.0 + 250.0 * u(gen);
        const double P = std::exp(std::log(0.05) + u(gen) * std::log(200.0));
        const double Vm = std::exp(std::log(60.0) + u(gen) * std::log(100.0));

        struct Search {
            const char* name;
            EquilibriumResult r;
            double Vm;
        } searches[] = {
            {"bubble pressure", PointAsTheWindow(z, Sought::Pressure, BulkPhase::Liquid, T), 0.0},
            {"dew pressure", PointAsTheWindow(z, Sought::Pressure, BulkPhase::Vapour, T), 0.0},
            {"dew temperature", PointAsTheWindow(z, Sought::Temperature, BulkPhase::Vapour, P), 0.0},
            {"split", SplitAsTheWindow(z, T, Vm), Vm},
        };
        for (const Search& s : searches) {
            ++searched;
            // Numbers are shown for a solution and for a flagged point
            // that is a true equilibrium; they must hold either way.
            if (!s.r.HasNumbers()) continue;
            ++reported;
            SCOPED_TRACE("mixture " + std::to_string(m) + ", " + s.name);
            EXPECT_EQ(independent::Judge(z, s.r, s.Vm), "");
        }
    }
    EXPECT_GT(reported, searched / 2);
}

TEST(SearchAnswer, TheFirstPointShownEndsTheSearchAHeldOneWaitsForEveryRoute)
{
    // Points told apart by their pressure [MPa]: 1 refused, 2 held beside a
    // third phase, 3 held as the last resort, 4 and 5 shown.
    const auto verdictOf = [](const TwoPhasePoint& pt) -> Verdict {
        if (pt.P == 2.0) return {Reason::BesideAThirdPhase};
        if (pt.P == 3.0) return {Reason::SplitsFurther};
        if (pt.P >= 4.0) return {Reason::StablePhases, pt.P == 5.0};
        return {Reason::NotAnEquilibrium};
    };
    int judged = 0;
    const auto judge = [&](const TwoPhasePoint& pt) {
        ++judged;
        return verdictOf(pt);
    };
    // A route offering points of these pressures in turn, each reached after
    // `iterations`, until one is shown.
    const auto route = [](std::vector<double> offered, int iterations) {
        return [offered, iterations](const Offer& offer) {
            for (double P : offered) {
                TwoPhasePoint pt;
                pt.P = P;
                if (offer(pt, iterations)) break;
            }
            return Finding::Nothing;
        };
    };
    {
        // The last resort, offered first, gives way to the point beside a
        // third phase, kept with the count of the route that found it.
        SearchAnswer answer(judge);
        answer.Run({route({3.0, 1.0}, 7), route({2.0, 3.0}, 11), route({1.0}, 13)});
        const std::optional<SearchAnswer::Kept> held = answer.Answer();
        ASSERT_TRUE(held);
        EXPECT_EQ(held->point.P, 2.0);
        EXPECT_EQ(held->iterations, 11);
        EXPECT_EQ(held->verdict.disposition(), Disposition::Held);
        // Each point is judged once: 3 and 1 met again are not.
        EXPECT_EQ(judged, 3);
    }
    {
        // A point shown ends the search with its own route's count, whatever
        // is held; the routes after it never run.
        SearchAnswer answer(judge);
        bool ranAfter = false;
        answer.Run({route({2.0}, 5), route({1.0, 5.0, 4.0}, 9), [&](const Offer&) {
                        ranAfter = true;
                        return Finding::Nothing;
                    }});
        const std::optional<SearchAnswer::Kept> shown = answer.Answer();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->point.P, 5.0);
        EXPECT_EQ(shown->iterations, 9);
        EXPECT_TRUE(shown->verdict.flagged);
        EXPECT_FALSE(ranAfter);
    }
    {
        // Points of one pressure told apart by β, the lower preferred: of the
        // last resorts the preferred one is kept, with the count of the route
        // that found it; of the points beside a third phase the first.
        const auto ofBeta = [](double P, std::vector<double> betas, int iterations) {
            return [P, betas, iterations](const Offer& offer) {
                for (double beta : betas) {
                    TwoPhasePoint pt;
                    pt.P = P;
                    pt.beta = beta;
                    offer(pt, iterations);
                }
                return Finding::Nothing;
            };
        };
        const auto lowerBeta = [](const TwoPhasePoint& offered, const TwoPhasePoint& kept) {
            return offered.beta < kept.beta;
        };
        SearchAnswer lastResorts(verdictOf, lowerBeta);
        lastResorts.Run({ofBeta(3.0, {0.5}, 7), ofBeta(3.0, {0.6, 0.2}, 11), ofBeta(3.0, {0.4}, 13)});
        ASSERT_TRUE(lastResorts.Answer());
        EXPECT_EQ(lastResorts.Answer()->point.beta, 0.2);
        EXPECT_EQ(lastResorts.Answer()->iterations, 11);
        SearchAnswer beside(verdictOf, lowerBeta);
        beside.Run({ofBeta(2.0, {0.5}, 7), ofBeta(2.0, {0.2}, 11)});
        ASSERT_TRUE(beside.Answer());
        EXPECT_EQ(beside.Answer()->point.beta, 0.5);
        EXPECT_EQ(beside.Answer()->iterations, 7);
    }
    {
        // A route that finds no split can exist ends the search with nothing
        // to show, whatever is held.
        SearchAnswer answer(judge);
        bool ranAfter = false;
        answer.Run({route({2.0}, 5), [](const Offer&) { return Finding::NoSplit; }, [&](const Offer&) {
                        ranAfter = true;
                        return Finding::Nothing;
                    }});
        EXPECT_FALSE(answer.Answer());
        EXPECT_TRUE(answer.OnePhase());
        EXPECT_FALSE(ranAfter);
    }
}
