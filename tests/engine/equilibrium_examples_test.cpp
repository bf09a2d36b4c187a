// Bubble and dew points and splits that are easy to get wrong, each searched
// from the window's own first approach: a liquid that takes more room per
// mole than its bubble, nearly equal phases near the feed's spinodal, bands
// of two phases narrower than a scan step, bubble points beside a third
// phase, a dew point the trivial-solution test flags though its phases lie
// far apart, splits with the lighter phase named first, splits beside a
// third phase far from both and splits of two liquids whose volume hardly
// changes with pressure. Every point shown is the feed's own, of the kind
// asked for.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"
#include "support/IndependentEquilibrium.h"

using namespace Globals;
using namespace fixtures;

namespace {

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
        double beside = 0.0;  // a point of the kind beside a third phase; 0: none asserted
        // No point, the feed unstable at every pressure scanned: the search
        // found no one phase, and says "No solution".
        bool unstableThroughout = false;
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
        // At 55 K the decane condenses even at 1e-16 MPa, and nitrogen and
        // decane stand apart as two liquids up to 200 MPa: the dew point lies
        // below any pressure the windows scan.
        {"N2 + n-C10H22 dew pressure at 55 K", Mix({{N2, 0.2}, {nC10H22, 0.8}}), Sought::Pressure, BulkPhase::Vapour,
         55.0, {}, 0.0, 0.0, true},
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
        // Nearly pure CO2 inside its band of two phases 0.8109 to 0.8210
        // MPa: the secant ends at 0.8183 MPa, where a drop of the alkanes
        // forms beside the CO2 liquid. Beyond that point the feed is
        // unstable against its own liquid, on its other root.
        {"CO2 with three alkanes, dew pressure at 228.229 K",
         Mix({{CO2, 0.99849649951239472}, {C3H8, 0.00054528934371461809}, {iC4H10, 0.00054286798287945756},
              {nC6H14, 0.000415343161011205}}),
         Sought::Pressure, BulkPhase::Vapour, 228.22869662157964, {0.8109317508}, 1e-9},
        // A trace whose fraction in the drop rounds to no count of the
        // normaliser: the point lies within 1e-6 of the one without the trace.
        {"H2O + C3H8 + trace of n-C9H20, dew temperature at 0.2 MPa",
         Mix({{H2O, 0.07}, {C3H8, 0.92999}, {nC9H20, 1e-5}}),
         Sought::Temperature, BulkPhase::Vapour, 0.2, {327.58466}, 1e-6},
        // Each of these fluids has, besides its point of the kind that
        // bounds its one-phase region (just beyond it the feed is one stable
        // phase), points of the kind where a third phase keeps the feed
        // unstable on both sides; the first routes converge on such points.
        // The feed at 459.98 K a liquid of 0.39 g/cm³, unstable against a
        // CO2-rich vapour.
        {"H2O + CO2 + n-C8H18, dew temperature at 5 MPa", Mix({{H2O, 0.3}, {CO2, 0.3}, {nC8H18, 0.4}}),
         Sought::Temperature, BulkPhase::Vapour, 5.0, {524.7364549}, 1e-8, 459.9843728},
        // Near its critical point: the drop within 0.05 of the feed.
        {"H2O + CH4 + n-C8H18, dew temperature at 10 MPa", Mix({{H2O, 0.05}, {CH4, 0.5}, {nC8H18, 0.45}}),
         Sought::Temperature, BulkPhase::Vapour, 10.0, {525.3265527}, 1e-8, 357.4798586},
        // Nearly pure ethane: a drop of nearly pure water at 248.8 K beside
        // the drop rich in heptane that appeared at 250.8 K. The first
        // routes end at 36.5 K, below the windows' reach.
        {"C2H6 with eight traces, dew temperature at 0.1 MPa",
         Mix({{C2H6, 0.993020877985}, {H2O, 0.000635263799}, {N2, 0.000211567607}, {H2, 0.000523065295},
              {Ar, 0.000143605185}, {CH4, 0.000453429565}, {C3H8, 0.001238293118}, {iC4H10, 0.000129014631},
              {nC7H16, 0.003644882815}}),
         Sought::Temperature, BulkPhase::Vapour, 0.1, {250.8184089}, 1e-8, 248.8154769},
        // One stable phase from 121.68 to 129.07 K, bounded by both.
        {"Ar + NH3 + n-C10H22, bubble temperature at 5 MPa", Mix({{Ar, 0.994}, {NH3, 0.0014}, {nC10H22, 0.0046}}),
         Sought::Temperature, BulkPhase::Liquid, 5.0, {121.6830983, 129.0702417}, 1e-8, 154.8716573},
        // Pure fluids as bought: their liquid and vapour differ in the traces
        // alone, within 1e-5, so a trial phase of the feed's composition on its
        // other root is a phase of its own, not the feed. The trivial-solution
        // test flags each point, which keeps its numbers. The liquid of
        // n-nonane at its dew point is 150 times as dense as its vapour.
        {"n-C9H20 with 2 ppm NH3, dew pressure at 340 K", Mix({{nC9H20, 0.999998}, {NH3, 0.000002}}),
         Sought::Pressure, BulkPhase::Vapour, 340.0, {0.00568863909}, 1e-9},
        {"CO with 5 ppm n-C7H16, bubble temperature at 1 MPa", Mix({{CO, 0.999995}, {nC7H16, 0.000005}}),
         Sought::Temperature, BulkPhase::Liquid, 1.0, {109.270268736}, 1e-11},
        // Oxygen with 0.33 ppm n-C5H12 at 5 MPa, 0.1 % below its critical
        // pressure: a band of 2.3e-4 K about the jump of the feed's root,
        // narrower than a scan step's halvings, which are halved on there.
        {"O2 with 0.33 ppm n-C5H12, dew temperature at 5 MPa",
         Mix({{O2, 0.99999967028664771}, {nC5H12, 3.2971335233916871e-07}}), Sought::Temperature, BulkPhase::Vapour,
         5.0, {154.3493685}, 1e-9},
        // Near the critical point, isobutane 0.01 K below its critical
        // temperature and carbon monoxide 0.005 MPa below its critical
        // pressure, the liquid and vapour differ by the trace and by 3 to
        // 10 % in molar volume. A trial phase that differs from the feed by
        // some of the trace alone has nearly the distance of the trivial
        // solution's quadratic form, as the incipient phase has: only a
        // molar volume off the feed's tells it from the feed.
        {"i-C4H10 with 5 ppm n-C7H16, bubble pressure at 408.13 K", Mix({{iC4H10, 0.999995}, {nC7H16, 0.000005}}),
         Sought::Pressure, BulkPhase::Liquid, 408.13, {3.647371616}, 1e-9},
        {"CO with 6 ppm C3H8, bubble temperature at 3.4944 MPa", Mix({{CO, 0.999994}, {C3H8, 0.000006}}),
         Sought::Temperature, BulkPhase::Liquid, 3.4944, {132.8919110}, 1e-9},
        // Successive substitution that creeps toward K = 1 near a critical
        // point, where Newton's method reaches the point once the incipient
        // phase has taken its shape.
        {"CH4 with three heavier alkanes, bubble temperature at 5 MPa",
         Mix({{CH4, 0.99562515737974777}, {nC4H10, 0.0018383825331968308}, {iC5H12, 0.0014704767582392614},
              {nC7H16, 0.0010659833288161362}}),
         Sought::Temperature, BulkPhase::Liquid, 5.0, {194.2928987}, 1e-9},
        {"H2O + CO2 + n-C4H10 + n-C8H18, bubble temperature at 9.1487 MPa",
         Mix({{H2O, 0.62153684127442255}, {CO2, 0.10010176968218495}, {nC4H10, 0.15761409484106378},
              {nC8H18, 0.12074729420232871}}),
         Sought::Temperature, BulkPhase::Liquid, 9.148744667335194, {510.1427467}, 1e-9},
        // Nitrogen with 1.7 ppm of pentanes and octane: successive
        // substitution reaches the bubble point from the first approach
        // (Raoult's pressure and Wilson's K there), not from where Wilson's
        // bubble sums to 1.
        {"N2 with 1.7 ppm of three alkanes, bubble pressure at 126.0876 K",
         Mix({{N2, 0.99999830901992837}, {iC5H12, 1.3991991987294135e-07}, {nC5H12, 1.0985423871097709e-06},
              {nC8H18, 4.5251776469427264e-07}}),
         Sought::Pressure, BulkPhase::Liquid, 126.08760012891554, {3.39196572}, 1e-8},
        // Argon with 7 ppm hydrogen and 2 ppm decane at 70.64 K: the dew
        // point of the decane lies below any pressure the windows reach,
        // held as the fluid's only one; Newton's method strays from the
        // narrowed boundary, successive substitution from there reaches it.
        {"Ar with 7 ppm H2 and 2 ppm n-C10H22, dew pressure at 70.6375 K",
         Mix({{H2, 7.4256521577223191e-06}, {Ar, 0.99999039508388732}, {nC10H22, 2.1792639550042198e-06}}),
         Sought::Pressure, BulkPhase::Vapour, 70.637513552939268, {3.02233918e-33}, 1e-8},
        // The stationary point the scan follows creeps on without settling as
        // it nears the feed: the boundary lies just beyond the last state it
        // settled in.
        {"18 species with traces of NH3, CO and n-C9H20, bubble temperature at 0.1844 MPa",
         Mix({{CO2, 0.035377174342443529}, {H2S, 0.047888242557560017}, {NH3, 1.3277308849957872e-06},
              {H2, 0.11324448682486694}, {O2, 0.11024464140982147}, {CO, 1.4914466929325058e-06},
              {Ar, 0.10091740457090646}, {CH4, 0.058658631416663415}, {C2H6, 0.020306623453833397},
              {C3H8, 0.1075958261664554}, {iC4H10, 0.12768069162801002}, {nC4H10, 0.12906056615945985},
              {iC5H12, 0.017017171223772377}, {nC5H12, 0.026188963314101515}, {nC6H14, 0.012601993692465596},
              {nC7H16, 0.052785671209008539}, {nC9H20, 1.9454155203500595e-05}, {nC10H22, 0.040409638697850199}}),
         Sought::Temperature, BulkPhase::Liquid, 0.18443079395844644, {67.1383965}, 1e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquilibriumResult r = PointAsTheWindow(c.z, c.sought, c.bulk, c.given);
        if (c.points.empty()) {
            EXPECT_NE(r.outcome, EquilibriumOutcome::Solution) << r.answer;
            EXPECT_FALSE(r.HasNumbers());
            if (c.unstableThroughout) {
                const oracle::BoundaryScan scan(c.z, oracle::Over::Pressure, c.given);
                EXPECT_TRUE(scan.Boundaries().empty());
                const auto& bands = scan.UnstableIntervals();
                ASSERT_EQ(bands.size(), 1u);
                EXPECT_LE(bands[0].first, std::log(1e-16) + 1e-9);
                EXPECT_GE(bands[0].second, std::log(200.0) - 0.03);
                EXPECT_EQ(r.outcome, EquilibriumOutcome::NoSolution);
            }
            continue;
        }
        EXPECT_TRUE(r.HasNumbers()) << "outcome " << static_cast<int>(r.outcome) << ", answer " << r.answer
                                    << " after " << r.lastIteration;
        if (!r.HasNumbers()) continue;
        // Flagged by the trivial-solution test, a point of phases truly apart keeps its numbers.
        if (r.outcome != EquilibriumOutcome::Solution) {
            EXPECT_EQ(r.outcome, EquilibriumOutcome::TrivialSolution);
            EXPECT_TRUE(TrivialSolution(c.z, r.x, r.y, r.VmX, r.VmY));
        }
        bool known = false;
        for (double p : c.points) known = known || std::fabs(r.answer - p) <= p * c.rel;
        EXPECT_TRUE(known) << r.answer;
        EXPECT_EQ(independent::Judge(c.z, r), "");
        if (c.beside > 0.0) {
            // The point beside a third phase bounds no one-phase region, and
            // the one shown is the fluid's own by the tests' judge.
            const oracle::Over over = c.sought == Sought::Pressure ? oracle::Over::Pressure : oracle::Over::Temperature;
            const oracle::Kind kind = c.bulk == BulkPhase::Vapour ? oracle::Kind::Dew : oracle::Kind::Bubble;
            const oracle::BoundaryScan scan(c.z, over, c.given);
            const oracle::Boundary* beside = scan.NearestPair(kind, c.beside);
            EXPECT_NE(beside, nullptr);
            if (beside) {
                EXPECT_REL(over == oracle::Over::Pressure ? beside->P : beside->T, c.beside, 1e-8);
                EXPECT_NE(oracle::BoundsTheOnePhaseRegion(c.z, over, beside->T, beside->P, beside->incipient, kind),
                          "");
            }
            const oracle::Judgement j = oracle::JudgePoint(c.z, c.sought, c.bulk, c.given, r, &scan);
            EXPECT_EQ(j.verdict, oracle::Verdict::Right) << j.why;
        }
        // The bulk is the denser phase by mass at a bubble point, the lighter at a dew point.
        EXPECT_GT(r.densityX, r.densityY);
        // The headings follow the molar volumes: " Liquid" marks the smaller,
        // " Vapour" the larger; a flagged point marks neither.
        const bool marked = r.outcome == EquilibriumOutcome::Solution;
        const bool smallerX = r.VmX < r.VmY;
        EXPECT_EQ(r.solutionX, marked && (c.bulk == BulkPhase::Liquid ? smallerX : !smallerX));
        EXPECT_EQ(r.solutionY, marked && (c.bulk == BulkPhase::Liquid ? !smallerX : smallerX));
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
    if (dew.HasNumbers()) {
        EXPECT_GT(dew.densityX, dew.densityY);
        EXPECT_GT(std::fabs(dew.answer - 14.6201), 0.01);
    }
}

TEST_F(EquilibriumExamples, BubblePointsBesideAThirdPhase)
{
    // A nearly pure water phase, an NH3-rich or a CO2-rich liquid, or a
    // vapour separates from the feed on both sides of each of these bubble
    // points: the feed is unstable there as a whole, and the point still
    // bounds its two-phase region with its bubble. Figures known to the
    // digits given.
    const Composition gas =
        Mix({{H2O, 0.005}, {CO2, 0.02}, {N2, 0.03}, {H2S, 0.01}, {NH3, 0.002}, {H2, 0.003}, {O2, 0.002}, {CO, 0.003},
             {Ar, 0.005}, {CH4, 0.6}, {C2H6, 0.08}, {C3H8, 0.05}, {iC4H10, 0.02}, {nC4H10, 0.025}, {iC5H12, 0.015},
             {nC5H12, 0.015}, {nC6H14, 0.03}, {nC7H16, 0.03}, {nC8H18, 0.025}, {nC9H20, 0.015}, {nC10H22, 0.015}});
    struct Case {
        const char* name;
        Composition z;
        Sought sought;
        double given;       // T [K] or P [MPa]
        double point, tol;  // the bubble pressure [MPa] or temperature [K], to half its last digit
    } cases[] = {
        {"21 species with water, bubble pressure at 180 K", gas, Sought::Pressure, 180.0, 3.97067, 5e-6},
        {"21 species with water, bubble pressure at 200 K", gas, Sought::Pressure, 200.0, 6.49183, 5e-6},
        {"21 species with water, bubble pressure at 220 K", gas, Sought::Pressure, 220.0, 10.1279, 5e-5},
        {"21 species with water, bubble temperature at 5 MPa", gas, Sought::Temperature, 5.0, 189.309, 5e-4},
        {"H2S + NH3 + n-C8H18, bubble temperature at 0.1 MPa", Mix({{H2S, 0.1}, {NH3, 0.45}, {nC8H18, 0.45}}),
         Sought::Temperature, 0.1, 233.05, 5e-3},
        {"CO2 + CH4 + n-C8H18, bubble temperature at 5 MPa", Mix({{CO2, 0.5}, {CH4, 0.25}, {nC8H18, 0.25}}),
         Sought::Temperature, 5.0, 240.13, 5e-3},
        // The feed unstable on both sides against a vapour, bubbling an
        // NH3-rich liquid lighter by mass than itself.
        {"N2 + NH3 + CO + C3H8 + C4H10 + i-C5H12 + n-C8H18, bubble temperature at 5 MPa", kAmmoniaLiquid,
         Sought::Temperature, 5.0, 190.588442, 5e-7},
        {"N2 + NH3 + CO + C3H8 + C4H10 + i-C5H12 + n-C8H18, bubble temperature at 0.1 MPa", kAmmoniaLiquid,
         Sought::Temperature, 0.1, 190.486770, 5e-7},
        // A vapour bubbles from the feed beside a water phase.
        {"H2O + NH3 + i-C4H10 + n-C5H12 + n-C7H16, bubble temperature at 5 MPa",
         Mix({{H2O, 0.559167433215}, {NH3, 0.042559672198}, {iC4H10, 0.044988130122}, {nC5H12, 0.331609074008},
              {nC7H16, 0.021675690457}}),
         Sought::Temperature, 5.0, 468.311778, 5e-7},
        // An i-C4H10-rich liquid beside liquid CO2 and a hydrogen vapour.
        {"CO2 + H2 + i-C4H10 + n-C5H12 + n-C7H16 + n-C8H18 + n-C10H22, bubble temperature at 1 MPa",
         kCarbonDioxideHydrogen, Sought::Temperature, 1.0, 57.0262827, 5e-8},
        // An NH3-rich liquid beside a vapour of CO and hydrogen.
        {"N2 + H2S + NH3 + H2 + CO + Ar + C4H10 ... n-C9H20, bubble temperature at 5 MPa",
         Mix({{N2, 0.035470878252}, {H2S, 0.049726165762}, {NH3, 0.013435765475}, {H2, 0.032453403863},
              {CO, 0.13523878933}, {Ar, 0.03084207427}, {iC4H10, 0.032813776464}, {nC4H10, 0.011254374142},
              {iC5H12, 0.103994596593}, {nC6H14, 0.218945642734}, {nC7H16, 0.024344330491},
              {nC8H18, 0.183203186116}, {nC9H20, 0.128277016508}}),
         Sought::Temperature, 5.0, 115.141503, 5e-7},
        // A liquid of the alkanes and water boils beside nearly pure water
        // within a few kelvin short of where the feed's least-Gibbs root
        // jumps to its vapour: only there does the bubble stand apart from
        // the feed as a stationary point of its own.
        {"H2O + n-C4H10, bubble temperature at 5 MPa", Mix({{H2O, 0.45}, {nC4H10, 0.55}}), Sought::Temperature, 5.0,
         448.7995431, 5e-7},
        {"H2O + n-C4H10 + n-C5H12, bubble temperature at 5 MPa",
         Mix({{H2O, 0.5244}, {nC4H10, 0.263}, {nC5H12, 0.2126}}), Sought::Temperature, 5.0, 462.1945969, 5e-7},
        // Here the bubble, a vapour of nearly the feed's composition beside
        // nearly pure water, stands apart from the feed within 1.8e-6 of
        // ln T (0.9 mK) short of the jump, narrower than a scan step's
        // halvings. The secant ends at 412.11 K on phases the trivial-solution
        // test flags.
        {"H2O + n-C5H12, bubble temperature at 5 MPa", Mix({{H2O, 0.556220106994}, {nC5H12, 0.443779893006}}),
         Sought::Temperature, 5.0, 477.5123447, 5e-7},
        // Argon with traces at 188.59 K, above its critical temperature: a
        // liquid of the heavy alkanes, denser than the feed at 15 MPa,
        // dissolves argon as the pressure rises, its composition moving by
        // more than half over one step of the scan, and bubbles from the
        // feed, lighter than it by then, beside nearly pure water. The secant
        // ends at 7.28 MPa on the feed twice.
        {"Ar with 13 traces, bubble pressure at 188.593 K",
         Mix({{H2O, 0.000524371509}, {N2, 0.000219462851}, {H2S, 0.000412934868}, {NH3, 0.001629552734},
              {O2, 0.001398993045}, {CO, 0.000242928226}, {Ar, 0.984428085145}, {C2H6, 0.00385624252},
              {C3H8, 0.000158821732}, {iC5H12, 0.000360437534}, {nC6H14, 0.002963839057},
              {nC7H16, 0.000651019358}, {nC8H18, 0.000546353456}, {nC10H22, 0.002606957965}}),
         Sought::Pressure, 188.59281838752528, 25.8587741, 5e-7},
        // Nearly pure nitrogen: the point that bounds its one-phase region
        // lies at 287 MPa, beyond the windows' reach.
        {"N2 with CO2, CO and n-C4H10, bubble pressure at 72.289 K",
         Mix({{CO2, 0.00024924821187731965}, {N2, 0.99846686026702158}, {CO, 0.00070039649818949567},
              {nC4H10, 0.00058349502291160161}}),
         Sought::Pressure, 72.28856585141574, 0.0538636620, 5e-11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool overP = c.sought == Sought::Pressure;
        const oracle::Fluid f = oracle::MakeFluid(c.z, overP ? c.given : c.point);
        EXPECT_FALSE(oracle::TestStability(f, oracle::Local(f, c.z), overP ? c.point : c.given, true).stable)
            << "no third phase";
        // None of these fluids has a bubble point that bounds its one-phase
        // region: the point beside the third phase is the one to show.
        const oracle::Over over = overP ? oracle::Over::Pressure : oracle::Over::Temperature;
        const oracle::BoundaryScan scan(c.z, over, c.given);
        EXPECT_EQ(oracle::OnePhaseEdge(c.z, over, scan, oracle::Kind::Bubble), nullptr);
        const EquilibriumResult r = PointAsTheWindow(c.z, c.sought, BulkPhase::Liquid, c.given);
        EXPECT_TRUE(r.HasNumbers()) << "outcome " << static_cast<int>(r.outcome) << ", answer " << r.answer;
        if (!r.HasNumbers()) continue;
        EXPECT_NEAR(r.answer, c.point, c.tol);
        EXPECT_EQ(independent::Judge(c.z, r), "");
        const oracle::Judgement j = oracle::JudgePoint(c.z, c.sought, BulkPhase::Liquid, c.given, r, &scan);
        EXPECT_EQ(j.verdict, oracle::Verdict::Right) << j.why;
    }
}

TEST_F(EquilibriumExamples, WithNeitherModeOnNoKindIsAskedAndPhaseXMayBeTheLighter)
{
    // The bubble condition (phase X the feed) from 0.05 MPa: the feed's dew
    // point, where the feed is the lighter phase, bounds its one-phase region.
    const Composition z = Mix({{CH4, 0.9}, {nC10H22, 0.1}});
    BubbleDewFirstApproach(z, Sought::Pressure, BulkPhase::Unset, 350.0, 0.0);
    const EquilibriumResult r = Homogenisation(z, Sought::Pressure, BulkPhase::Unset, 0.05, 350.0);
    ASSERT_TRUE(r.HasNumbers());
    EXPECT_EQ(r.outcome, EquilibriumOutcome::Solution);
    EXPECT_REL(r.answer, 0.03679252837, 1e-9);
    EXPECT_LT(r.densityX, r.densityY);
    EXPECT_FALSE(r.solutionX || r.solutionY);
    for (int i = 0; i < kSpeciesCount; ++i) EXPECT_NEAR(r.x[i], z[i], 1e-12);
    EXPECT_EQ(independent::Judge(z, r), "");
    // As a dew point it is the fluid's own.
    EquilibriumResult asDew = r;
    std::swap(asDew.x, asDew.y);
    std::swap(asDew.VmX, asDew.VmY);
    std::swap(asDew.densityX, asDew.densityY);
    const oracle::Judgement j = oracle::JudgePoint(z, Sought::Pressure, BulkPhase::Vapour, 350.0, asDew);
    EXPECT_EQ(j.verdict, oracle::Verdict::Right) << j.why;
}

TEST_F(EquilibriumExamples, AFlaggedDewPointOfPhasesFarApartKeepsItsNumbers)
{
    // Carbon dioxide with 2e-5 methane at 211.845 K: the drop's fractions lie
    // within 1e-4 of the vapour's, so the trivial-solution test flags the dew
    // point, yet the drop is a liquid of 35.19 cm³/mol under a vapour of
    // 3981.7 cm³/mol.
    const Composition z = Mix({{CO2, 0.99998}, {CH4, 0.00002}});
    const EquilibriumResult r = PointAsTheWindow(z, Sought::Pressure, BulkPhase::Vapour, 211.845);
    EXPECT_EQ(r.outcome, EquilibriumOutcome::TrivialSolution);
    ASSERT_TRUE(r.HasNumbers());
    EXPECT_NEAR(r.answer, 0.414538, 5e-7);
    EXPECT_NEAR(r.VmX, 35.19, 5e-3);
    EXPECT_NEAR(r.VmY, 3981.7, 0.05);
    EXPECT_TRUE(TrivialSolution(z, r.x, r.y, r.VmX, r.VmY));
    EXPECT_EQ(independent::Judge(z, r), "");
    const oracle::Judgement j = oracle::JudgePoint(z, Sought::Pressure, BulkPhase::Vapour, 211.845, r);
    EXPECT_EQ(j.verdict, oracle::Verdict::Right) << j.why;
}

TEST_F(EquilibriumExamples, SplitsOfPureFluidsAsBoughtAndOfThreePhases)
{
    // Each split from the window's own first approach, judged by the tests'
    // own flash; P to the digits given.
    struct Case {
        const char* name;
        Composition z;
        double T, Vm;  // [K], [cm³/mol]
        double P;      // [MPa]
        bool flagged;  // the trivial-solution test flags it
        // What the tests' judge makes of it: right, or excluded where it
        // cannot decide, the phases of the split shown then of this kind.
        oracle::Verdict verdict = oracle::Verdict::Right;
        oracle::SplitPhases phases = oracle::SplitPhases::Stable;
    } cases[] = {
        // Pure fluids as bought: the trivial-solution test flags each split.
        {"n-C9H20 with 2 ppm NH3", Mix({{nC9H20, 0.999998}, {NH3, 0.000002}}), 357.439, 39026.6, 0.0118520333,
         true},
        {"n-C10H22 with 2.5 ppm O2 and 1.5 ppm n-C8H18",
         Mix({{nC10H22, 0.999996}, {O2, 0.0000025}, {nC8H18, 0.0000015}}), 451.25, 11892.0, 0.112165250, true},
        // Liquid and vapour of argon apart in their traces alone: Newton's
        // method finishes the split only with each phase on the root of its
        // kind, where the least-Gibbs roots toss between liquid and vapour.
        {"Ar with 0.12 ppm N2", Mix({{N2, 1.2023067425960096e-07}, {Ar, 0.99999987976932569}}), 149.3252411559142,
         80.731575211232439, 4.62227386, true},
        // Isopentane with 0.85 ppm water: only the scan of stability over the
        // pressures finds the run of two phases that holds the volume.
        {"i-C5H12 with 0.85 ppm H2O", Mix({{H2O, 8.5209030452420936e-07}, {iC5H12, 0.99999914790969546}}),
         227.01613445943323, 131.0020084610972, 0.00302177539, true},
        // Argon with 0.36 ppm n-C9H20: Newton's method from the flash at the
        // overall molar volume strays; the split is reached by a restart
        // from the flash across the jump where its branch ends.
        {"Ar with 0.36 ppm n-C9H20", Mix({{Ar, 0.99999963929890057}, {nC9H20, 3.6070109947664308e-07}}),
         141.07652931830484, 193.50056092626986, 3.3336141146, true},
        // Oxygen with 0.17 ppm n-C10H22 near its critical point: below
        // 4.9071 MPa a drop of the decane beside the vapour, within the band
        // above it the oxygen's own liquid and vapour.
        {"O2 with 0.17 ppm n-C10H22", Mix({{O2, 0.99999982582289215}, {nC10H22, 1.7417710785521823e-07}}),
         153.84525521345077, 78.54755055746385, 4.90710390, true},
        // Drops of a few 1e-7 of the moles beside a vapour, a third phase
        // far from both: splits held beside that phase, not saturation
        // points of the feed at its own molar volume. Oxygen with 0.4 ppm
        // water and 0.5 ppm n-decane at 170 K: a drop of decane, 5.1e-7 of
        // the moles, beside the vapour, water far from both.
        {"O2 with 0.4 ppm H2O and 0.5 ppm n-C10H22", Mix({{O2, 0.9999991}, {H2O, 0.0000004}, {nC10H22, 0.0000005}}),
         170.0, 10000.0, 0.140193661, false},
        // Hydrogen with 0.2 ppm NH3 and 8 ppm CH4 at 50 K: a drop of
        // ammonia, 2e-7 of the moles, a liquid of methane far from both.
        // The split of a liquid of methane with 5 % ammonia and the vapour
        // would split further.
        {"H2 with 0.2 ppm NH3 and 8 ppm CH4", Mix({{H2, 0.9999918}, {NH3, 0.0000002}, {CH4, 0.000008}}), 50.0, 111.5,
         2.71578939, false},
        // Liquid and vapour beside a far, nearly pure water phase, where the
        // split of 4.01386 MPa has phases unstable against a hydrocarbon
        // liquid near one of them.
        {"H2O + H2S + NH3 + C3H8 + n-C8H18 + n-C10H22",
         Mix({{H2O, 0.572813}, {H2S, 0.0065736}, {NH3, 0.02448}, {C3H8, 0.210381}, {nC8H18, 0.177816},
              {nC10H22, 0.0079361}}),
         465.5428, 135.7747, 5.49200, false},
        // A water liquid and its vapour, where the secant's flash had a vapour
        // fraction of 1.012.
        {"H2O + n-C7H16", Mix({{H2O, 0.583}, {nC7H16, 0.417}}), 404.9, 5887.0, 0.4965692, false},
        // Two phases of nearly equal molar volumes, 113.0 and 113.5 cm³/mol.
        {"NH3 + H2 + O2 + CO + Ar + n-C4H10 + n-C7H16 + n-C8H18 + n-C9H20",
         Mix({{NH3, 0.0405}, {H2, 0.0111}, {O2, 0.2878}, {CO, 0.353}, {Ar, 0.0147}, {nC4H10, 0.045}, {nC7H16, 0.0126},
              {nC8H18, 0.1305}, {nC9H20, 0.1048}}),
         401.387, 113.214, 31.07863, true},
        // Nearly pure propane with a drop of water beside its liquid and
        // vapour. Its liquid and vapour split at Vm a few 1e-6 MPa below the
        // liquid's bubble point, a water phase far from both. The flashes
        // narrow onto the jump from water under a vapour to water beside the
        // liquid at 0.018558 MPa; from there a vapour in place of the water
        // leads to the split sought only where each flash keeps to that
        // pair's branch. The tests' flash misses Vm in that narrow band.
        {"C3H8 with H2O, H2S, n-C6H14 and n-C10H22",
         Mix({{C3H8, 0.992783366863}, {H2O, 0.000584970581}, {H2S, 0.001192735185}, {nC6H14, 0.001847837224},
              {nC10H22, 0.003591090147}}),
         199.25458152448175, 317.41786958, 0.0196951443, false, oracle::Verdict::Excluded,
         oracle::SplitPhases::BesideThirdPhase},
        // Water, a hydrocarbon liquid and a vapour rich in nitrogen, where
        // the tests' judge finds no split beside a far third phase: water
        // beside a dense fluid that would split into a liquid and a vapour
        // some 0.18 and 0.37 of the split's separation from it (neither near
        // nor far by the judge), rather than a liquid laden with 38 % water
        // and its vapour at 21.1839 MPa, unstable against water and against
        // a phase 0.09 of the separation from the liquid. The first has the
        // lower Helmholtz energy at T and Vm, by 0.34·R·T per mole of feed.
        {"H2O + CO2 + N2 + CO + Ar + CH4 + C2H6 + C3H8 + n-C4H10 + n-C5H12 + n-C9H20 + n-C10H22",
         Mix({{H2O, 0.292642522952}, {CO2, 0.019150182856}, {N2, 0.200979929095}, {CO, 0.054028948673},
              {Ar, 0.028655293005}, {CH4, 0.090655567117}, {C2H6, 0.026794713915}, {C3H8, 0.007228743141},
              {nC4H10, 0.120172906315}, {nC5H12, 0.113035916958}, {nC9H20, 0.039948073776},
              {nC10H22, 0.006707202197}}),
         350.03072966226284, 84.445631127, 15.4565265, false, oracle::Verdict::Excluded,
         oracle::SplitPhases::Undecided},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquilibriumResult r = SplitAsTheWindow(c.z, c.T, c.Vm);
        ASSERT_TRUE(r.HasNumbers()) << "outcome " << static_cast<int>(r.outcome) << " after " << r.lastIteration;
        EXPECT_EQ(r.outcome, c.flagged ? EquilibriumOutcome::TrivialSolution : EquilibriumOutcome::Solution);
        EXPECT_NEAR(r.answer, c.P, 5e-9 + 5e-7 * c.P);
        EXPECT_GT(r.densityX, r.densityY);
        const oracle::Judgement j = oracle::JudgeSplit(c.z, c.T, c.Vm, r);
        EXPECT_EQ(j.verdict, c.verdict) << j.why;
        if (c.verdict != oracle::Verdict::Right) {
            EXPECT_EQ(oracle::PhasesOfSplit(c.z, oracle::SplitShown(r)), c.phases);
        }
    }
}

TEST_F(EquilibriumExamples, ASplitIsFoundWhateverAnotherWindowLeftInTheSharedList)
{
    // A liquid of water and nonane and its vapour rich in CO, beside nearly
    // pure water and a liquid of the alkanes far from both, at 2.29196108
    // MPa. A bubble pressure searched in the bubble-dew window between the
    // split window's first approach and its "calculate" writes the bubble
    // point's K into the shared list; the routes from that list and from the
    // tangent-plane test's trial end on water beside a phase that would
    // split further (2.35638 MPa), and the restarts from it come back to it.
    const Composition z = Mix({{H2O, 0.591075241393}, {CO2, 0.030122881811}, {NH3, 0.07750532576},
                               {CO, 0.13494107311}, {nC5H12, 0.034308505951}, {nC8H18, 0.026652797823},
                               {nC9H20, 0.105394174152}});
    constexpr double T = 388.127718376649, Vm = 401.23485581;
    const EquilibriumStart first = LiquidVapourFirstApproach(z, T);
    ASSERT_TRUE(first.accepted);
    const SpeciesTable own = K_liq_vap;
    PointAsTheWindow(z, Sought::Pressure, BulkPhase::Liquid, 343.68141227597653);
    ASSERT_NE(K_liq_vap, own) << "the bubble-dew search left the shared list as it was";
    const EquilibriumResult r = LiquidVapourSplit(z, Vm, T, first.start, first.alpha);
    ASSERT_TRUE(r.HasNumbers()) << "outcome " << static_cast<int>(r.outcome);
    EXPECT_REL(r.answer, 2.29196108, 5e-9);
    const oracle::Judgement j = oracle::JudgeSplit(z, T, Vm, r);
    EXPECT_EQ(j.verdict, oracle::Verdict::Right) << j.why;
    // The same split and count as the window shows from its own first approach alone.
    const EquilibriumResult alone = SplitAsTheWindow(z, T, Vm);
    EXPECT_REL(r.answer, alone.answer, 1e-12);
    EXPECT_EQ(r.lastIteration, alone.lastIteration);
}

TEST_F(EquilibriumExamples, NoSplitIsSoughtWhereTheFeedIsOneStablePhase)
{
    // 21 species at 480.519 K and 228.757 cm³/mol: the feed there passes the
    // full tangent-plane test, and the search ends after the secant, as the
    // timing below shows.
    const Composition z = Mix({{H2O, 0.0120519}, {CO2, 0.00846449}, {N2, 0.17616044}, {H2S, 0.0976764},
                               {NH3, 0.00873304}, {H2, 0.0563183}, {O2, 0.005341}, {CO, 0.0940877}, {Ar, 0.0431618},
                               {CH4, 0.00661313}, {C2H6, 0.0501679}, {C3H8, 0.0385866}, {iC4H10, 0.148874},
                               {nC4H10, 0.0139618}, {iC5H12, 0.00711928}, {nC5H12, 0.0713148}, {nC6H14, 0.0733684},
                               {nC7H16, 0.0131289}, {nC8H18, 0.00619884}, {nC9H20, 0.0651642}, {nC10H22, 0.00350708}});
    constexpr double T = 480.519, Vm = 228.757;
    EXPECT_TRUE(OnePhaseAtVolume(z, T, Vm));
    const EquilibriumResult r = SplitAsTheWindow(z, T, Vm);
    EXPECT_FALSE(r.HasNumbers());
    EXPECT_NE(r.outcome, EquilibriumOutcome::NoSolution);
    EXPECT_EQ(oracle::JudgeSplit(z, T, Vm, r).verdict, oracle::Verdict::None);
    // Inside its two-phase region the same feed is no one phase.
    EXPECT_FALSE(OnePhaseAtVolume(z, 200.0, Vm));

    // The routes after the secant, run here as the window would run them
    // from its first approach, find no split either, and take some eight
    // times as long as the window's whole search (40 ms against 5): the
    // search takes less than a third of what it would with them. Each timed
    // in this process, the window's search at its fastest of three.
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count();
    };
    double window = 1e300;
    for (int k = 0; k < 3; ++k) {
        const Clock::time_point start = Clock::now();
        SplitAsTheWindow(z, T, Vm);
        window = std::min(window, seconds(start));
    }
    const EquilibriumStart first = LiquidVapourFirstApproach(z, T);
    const SpeciesTable listed = K_liq_vap;
    std::vector<TwoPhasePoint> from, branch;
    bool found = false;
    const Offer shown = [&](const TwoPhasePoint& pt, int) {
        const Verdict v = JudgeSplit(z, pt, Vm);
        if (v.UnstablePhases()) from.push_back(pt);
        found = found || v.disposition() == Disposition::Shown;
        return v.disposition() == Disposition::Shown;
    };
    const Clock::time_point start = Clock::now();
    ClassicalSplitPoint(z, T, Vm, first.start, &listed, first.alpha, shown, &branch);
    ClassicalSplitPoint(z, T, Vm, first.start, nullptr, first.alpha, shown, &branch);
    from.insert(from.end(), branch.begin(), branch.end());
    RescuedSplitPoint(z, T, Vm, from, shown);
    const double routes = seconds(start);
    EXPECT_FALSE(found);
    EXPECT_LT(3.0 * window, window + routes) << window << " s against " << routes << " s";
}

TEST_F(EquilibriumExamples, ASplitIsFoundFromAFirstApproachOfNoPressure)
{
    // At these temperatures Raoult's pressures of the mixture sum to a
    // negative mean: the flashes start from the feed's own pressure at the
    // overall volume, and where that leads to no split, from 1 MPa.
    struct Case {
        const char* name;
        Composition z;
        double T, Vm;  // [K], [cm³/mol]
        double P;      // [MPa], to 1e-11
    } cases[] = {
        {"Ar + C2H6 + n-C5H12 + n-C6H14 at 73.55 K",
         Mix({{Ar, 0.35134636042895889}, {C2H6, 0.22691775787367299}, {nC5H12, 0.12679832767899163},
              {nC6H14, 0.29493755401837662}}),
         73.554666775609689, 2234.7234598060518, 0.007236937259},
        // Nearly pure ethane vapour over a liquid of ethane and decane at
        // 7.0e-4 MPa; at 1 MPa, where the two stand apart as two liquids, the
        // flash of the feed gives no state to start from.
        {"C2H6 + n-C10H22 at 125 K", Mix({{C2H6, 0.9}, {nC10H22, 0.1}}), 125.0, 1e6, 0.000700985255159},
        // Two liquids at 1.25e-6 MPa, which the search from the feed's own
        // pressure at the volume misses: the search from 1 MPa finds them.
        {"NH3 + n-C8H18 at 126.32 K", Mix({{NH3, 0.79331832013109393}, {nC8H18, 0.20668167986890618}}),
         126.31997351206672, 51.360565112680277, 1.2522644581e-06},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquilibriumStart first = LiquidVapourFirstApproach(c.z, c.T);
        EXPECT_LE(first.start, 0.0);
        for (double P1 : {first.start, 0.0}) {
            SCOPED_TRACE(P1);
            const EquilibriumResult r = LiquidVapourSplit(c.z, c.Vm, c.T, P1, first.alpha);
            EXPECT_TRUE(r.HasNumbers()) << "outcome " << static_cast<int>(r.outcome);
            if (!r.HasNumbers()) continue;
            EXPECT_NEAR(r.answer, c.P, 1e-11);
            EXPECT_EQ(oracle::JudgeSplit(c.z, c.T, c.Vm, r).verdict, oracle::Verdict::Right);
        }
    }
}

TEST_F(EquilibriumExamples, APointWhoseFugacitiesNoDoubleHoldsIsNoResult)
{
    // At a typed 20000 MPa the secant's bubble point of methane and decane
    // at 163.7 K holds its equal fugacities in their logarithms only: the
    // coefficients of the decane pass 1e308.
    const Composition z = Mix({{CH4, 0.9}, {nC10H22, 0.1}});
    for (double P : {2e4, 5e4}) {
        SCOPED_TRACE(P);
        for (BulkPhase bulk : {BulkPhase::Liquid, BulkPhase::Vapour, BulkPhase::Unset}) {
            const EquilibriumResult r = PointAsTheWindow(z, Sought::Temperature, bulk, P);
            EXPECT_FALSE(r.HasNumbers()) << r.answer;
            EXPECT_NE(r.outcome, EquilibriumOutcome::Solution);
        }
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
        // Three phases: a liquid of water and hexane, and its vapour, beside
        // nearly pure water far from both. The split of nearly pure water
        // and a vapour laden with the heavy alkanes (2.50875 MPa, β 0.449)
        // has a stationary point within a tenth of its separation from its
        // vapour: its phases would split further, not beside a far phase.
        {"H2O + CO2 + N2 + H2 + O2 + C2H6 + n-C6H14 + n-C7H16 + n-C10H22 at 370.661 K", kWaterWithAlkanes,
         370.66118188137307, 345.89418664, 2.32278, 0.236, 60.55},
        // Three phases: a liquid of the alkanes with ammonia and water, and
        // its vapour, beside water with 2 % ammonia far from both. The split
        // of water with 2.5 % ammonia and a vapour (3.84459 MPa, β 0.937)
        // has a stationary point near its vapour.
        {"18 species with ammonia and water at 395.183 K", kAmmoniaWaterAlkanes, 395.18256424363233, 496.65366181,
         3.79651, 0.578, 124.43},
        // Below 60 K a third phase (liquid CO2, water, a vapour of the light
        // gases) keeps the feed unstable at every pressure. Two liquids hold
        // from the start pressure down to the lowest one while the split
        // sought is a liquid and a vapour of hydrogen, or of N2, H2 and CO,
        // beside liquid CO2.
        {"CO2 + H2 + i-C4H10 + n-C5H12 + n-C7H16 + n-C8H18 + n-C10H22 at 60 K", kCarbonDioxideHydrogen, 60.0,
         21499.339221037608, 7.3374818e-4, 0.0315, 104.42},
        {"CO2 + N2 + H2 + CO + n-C8H18 at 56.301 K",
         Mix({{CO2, 0.5921312956113739}, {N2, 0.014261120868716167}, {H2, 0.01642041741708055},
              {CO, 0.010391007328785123}, {nC8H18, 0.36679615877404426}}),
         56.300884092410186, 754966.8127451177, 2.3855758e-5, 0.0385, 74.50},
        // Two liquids whose overall molar volume changes by some 5e-10 over a
        // doubling of the pressure: CO2 with H2S beside the alkanes, stable,
        // and nearly pure water beside a liquid of the rest, beside a vapour.
        {"CO2 + H2S + n-C5H12 ... n-C8H18 at 54.054 K",
         Mix({{CO2, 0.32919147378027314}, {H2S, 0.16771336806130543}, {nC5H12, 0.083881368768273665},
              {nC6H14, 0.15236391468105193}, {nC7H16, 0.11916256759839369}, {nC8H18, 0.14768730711070219}}),
         54.053628150243114, 75.702530501433159, 1.277893e-5, 0.5065, 27.60},
        {"H2O + H2S + H2 + CO + CH4 + n-C7H16 + n-C8H18 + n-C10H22 at 59.565 K",
         Mix({{H2O, 0.1997213350572537}, {H2S, 0.17813199164048638}, {H2, 0.15095456879684724},
              {CO, 0.13165339006693128}, {CH4, 0.17404074985213497}, {nC7H16, 0.046598693883096981},
              {nC8H18, 0.062315176997363893}, {nC10H22, 0.056584093705885428}}),
         59.564826417643268, 46.560252873998671, 2.75766e-6, 0.8003, 19.21},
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
        const oracle::Judgement j = oracle::JudgeSplit(c.z, c.T, c.Vm, r);
        EXPECT_EQ(j.verdict, oracle::Verdict::Right) << j.why;
    }
}
