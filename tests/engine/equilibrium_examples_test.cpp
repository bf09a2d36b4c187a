// Bubble and dew points and splits that are easy to get wrong, each searched
// from the window's own first approach: a liquid that takes more room per
// mole than its bubble, nearly equal phases near the feed's spinodal, bands
// of two phases narrower than a scan step, and splits with the lighter phase
// named first. Every point shown is the feed's own, of the kind asked for.

#include <string>
#include <vector>

#include "support/EngineFixtures.h"
#include "support/IndependentEquilibrium.h"

using namespace Globals;
using namespace fixtures;

namespace {

constexpr int iC5H12 = 14, nC8H18 = 18, nC9H20 = 19;

class EquilibriumExamples : public ::testing::Test {
protected:
    void SetUp() override { StartModule(); }
};

const Composition kNaturalGas = Mix({{N2, 0.03}, {CO2, 0.02}, {CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.03}});
const Composition kMethaneNonane = Mix({{CH4, 0.592}, {nC9H20, 0.408}});
const Composition kEthaneMethane = Mix({{C2H6, 0.9452}, {CH4, 0.0548}});

}  // namespace

TEST_F(EquilibriumExamples, PointsOfTheRightKindOrNone)
{
    struct Case {
        const char* name;
        Composition z;
        Sought sought;
        BulkPhase bulk;
        double given;                // T [K] or P [MPa]
        // Pressures are known to 1e-4, temperatures to a few 1e-6.
        std::vector<double> points;  // the feed's points of this kind; none: no point may be shown
        double rel;
    } cases[] = {
        // The liquid is 100.21 cm³/mol and 0.62 g/cm³, its bubble of nearly
        // pure methane 82.60 cm³/mol and 0.19 g/cm³.
        {"CH4 + n-C9H20 bubble pressure at 243.104 K", kMethaneNonane, Sought::Pressure, BulkPhase::Liquid, 243.104,
         {14.6201}, 3e-4},
        {"O2 + n-C7H16 bubble pressure at 199.078 K", Mix({{O2, 0.6526}, {nC7H16, 0.3474}}), Sought::Pressure,
         BulkPhase::Liquid, 199.078, {16.082}, 3e-4},
        // Near the spinodal of the feed, phases 1e-5 apart pass any test of
        // the fugacities alone.
        {"natural gas bubble temperature at 5.25 MPa", kNaturalGas, Sought::Temperature, BulkPhase::Liquid, 5.25,
         {200.685}, 5e-6},
        {"natural gas bubble temperature at 5.5 MPa", kNaturalGas, Sought::Temperature, BulkPhase::Liquid, 5.5,
         {203.039}, 5e-6},
        {"natural gas bubble temperature at 6.0 MPa", kNaturalGas, Sought::Temperature, BulkPhase::Liquid, 6.0,
         {207.919}, 5e-6},
        {"natural gas bubble temperature at 6.5 MPa", kNaturalGas, Sought::Temperature, BulkPhase::Liquid, 6.5,
         {213.505}, 5e-6},
        {"H2S + i-C5H12 + n-C8H18 dew temperature at 5 MPa",
         Mix({{H2S, 0.529163}, {iC5H12, 0.402749}, {nC8H18, 0.068088}}), Sought::Temperature, BulkPhase::Vapour, 5.0,
         {449.1954, 136.9470}, 5e-7},
        // The feed's only change of stability at this pressure is its dew
        // point at 373.40 K.
        {"CH4 + n-C8H18 bubble temperature at 5.0355 MPa", Mix({{CH4, 0.979023666091}, {nC8H18, 0.020976333909}}),
         Sought::Temperature, BulkPhase::Liquid, 5.0355181525173514, {}, 0.0},
        // Bands of two phases narrower than a step of the scan.
        {"C2H6 + CH4 bubble pressure at 269.695 K", kEthaneMethane, Sought::Pressure, BulkPhase::Liquid, 269.695,
         {2.8302}, 3e-4},
        {"C2H6 + CH4 bubble temperature at 5 MPa", kEthaneMethane, Sought::Temperature, BulkPhase::Liquid, 5.0,
         {300.12}, 2e-5},
        {"C2H6 + CH4 dew temperature at 5 MPa", kEthaneMethane, Sought::Temperature, BulkPhase::Vapour, 5.0,
         {301.48}, 2e-5},
        // Points the half-step secant from the first approach misses.
        // Trivial at 2.8376 and 2.8111 MPa from the first approach.
        {"C2H6 + C3H8 bubble at 280 K", Mix({{C2H6, 0.5}, {C3H8, 0.5}}), Sought::Pressure, BulkPhase::Liquid,
         280.0, {1.5680}, 5e-5},
        {"C2H6 + C3H8 dew at 280 K", Mix({{C2H6, 0.5}, {C3H8, 0.5}}), Sought::Pressure, BulkPhase::Vapour,
         280.0, {1.0009}, 5e-5},
        // Trivial at 17.746, and at 6.1356 MPa after 1029 iterations.
        {"CH4 + n-C4H10 bubble at 250 K", Mix({{CH4, 0.7}, {nC4H10, 0.3}}), Sought::Pressure, BulkPhase::Liquid,
         250.0, {10.396}, 5e-5},
        {"CH4 + n-C4H10 dew at 250 K", Mix({{CH4, 0.7}, {nC4H10, 0.3}}), Sought::Pressure, BulkPhase::Vapour,
         250.0, {0.13455}, 5e-5},
        {"CH4 + C3H8 dew at 200 K", Mix({{CH4, 0.5}, {C3H8, 0.5}}), Sought::Pressure, BulkPhase::Vapour,
         200.0, {0.041503}, 5e-5},
        {"CH4 + C3H8 bubble at 200 K", Mix({{CH4, 0.5}, {C3H8, 0.5}}), Sought::Pressure, BulkPhase::Liquid,
         200.0, {2.9027}, 5e-5},
        // A trace whose fraction in the drop once rounded to no count: the
        // point lies within 1e-6 of the one without the trace.
        {"H2O + C3H8 + trace of n-C9H20, dew temperature at 0.2 MPa",
         Mix({{H2O, 0.07}, {C3H8, 0.92999}, {nC9H20, 1e-5}}),
         Sought::Temperature, BulkPhase::Vapour, 0.2, {327.58466}, 1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquilibriumResult r = PointAsTheWindow(c.z, c.sought, c.bulk, c.given);
        if (c.points.empty()) {
            EXPECT_NE(r.outcome, EquilibriumOutcome::Solution) << r.answer;
            EXPECT_FALSE(r.HasNumbers());
            continue;
        }
        EXPECT_EQ(r.outcome, EquilibriumOutcome::Solution) << r.answer << " after " << r.lastIteration;
        if (r.outcome != EquilibriumOutcome::Solution) continue;
        bool known = false;
        for (double p : c.points) known = known || std::fabs(r.answer - p) <= p * c.rel;
        EXPECT_TRUE(known) << r.answer;
        EXPECT_EQ(independent::Judge(c.z, r), "");
        // The bulk is the denser phase by mass at a bubble point, the lighter at a dew point.
        EXPECT_GT(r.densityX, r.densityY);
        // The headings follow the molar volumes: " Liquid" marks the smaller,
        // " Vapour" the larger.
        const bool smallerX = r.VmX < r.VmY;
        EXPECT_EQ(r.solutionX, c.bulk == BulkPhase::Liquid ? smallerX : !smallerX);
        EXPECT_EQ(r.solutionY, c.bulk == BulkPhase::Liquid ? !smallerX : smallerX);
    }
}

TEST_F(EquilibriumExamples, ABubbleIsNoDewPointAndHeadingsFollowTheMolarVolumes)
{
    // The bubble point is shown in " Liquid" with the bubble, of smaller
    // molar volume, marked; in " Vapour" no dew point of a nearly pure
    // methane "drop" is shown.
    const EquilibriumResult bubble = PointAsTheWindow(kMethaneNonane, Sought::Pressure, BulkPhase::Liquid, 243.104);
    ASSERT_EQ(bubble.outcome, EquilibriumOutcome::Solution);
    EXPECT_NEAR(bubble.VmX, 100.21, 0.05);
    EXPECT_NEAR(bubble.VmY, 82.60, 0.05);
    EXPECT_FALSE(bubble.solutionX);
    EXPECT_TRUE(bubble.solutionY);
    const EquilibriumResult dew = PointAsTheWindow(kMethaneNonane, Sought::Pressure, BulkPhase::Vapour, 243.104);
    if (dew.outcome == EquilibriumOutcome::Solution) {
        EXPECT_GT(dew.densityX, dew.densityY);
        EXPECT_GT(std::fabs(dew.answer - 14.6201), 0.01);
    }
}

TEST_F(EquilibriumExamples, SplitsWithTheDenserPhaseFirst)
{
    struct Case {
        const char* name;
        Composition z;
        double T, Vm;     // [K], [cm³/mol]
        double P, beta;   // expected [MPa], mole fraction of the lighter phase
        double VmX;       // expected molar volume of the denser phase [cm³/mol]; 0: not checked
    } cases[] = {
        {"N2 + H2 + C2H6 + C3H8 + n-C7H16 at 175.592 K",
         Mix({{N2, 0.112711}, {H2, 0.375191}, {C2H6, 0.170325}, {C3H8, 0.11038}, {nC7H16, 0.231393}}), 175.592,
         2246.7585, 0.342197, 0.519, 0.0},
        {"N2 + H2 + C3H8 + n-C5H12 + n-C8H18 + n-C9H20 + n-C10H22 at 273.93 K",
         Mix({{N2, 0.069729}, {H2, 0.253614}, {C3H8, 0.172718}, {nC5H12, 0.002634}, {nC8H18, 0.053921},
              {nC9H20, 0.08602}, {nC10H22, 0.361364}}),
         273.93, 1665.957, 0.0, 0.3876, 177.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquilibriumResult r = SplitAsTheWindow(c.z, c.T, c.Vm);
        ASSERT_EQ(r.outcome, EquilibriumOutcome::Solution);
        if (c.P > 0.0) {
            EXPECT_REL(r.answer, c.P, 1e-5);
        }
        EXPECT_NEAR(r.beta, c.beta, 1e-3);
        if (c.VmX > 0.0) {
            EXPECT_NEAR(r.VmX, c.VmX, 0.1);
        }
        EXPECT_GT(r.densityX, r.densityY);
        EXPECT_EQ(independent::Judge(c.z, r, c.Vm), "");
    }
}
