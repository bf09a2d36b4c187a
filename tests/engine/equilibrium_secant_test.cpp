// The half-step secant of the phase-equilibrium searches, on scripted residuals.

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "support/EngineFixtures.h"
#include "support/IndependentEquilibrium.h"
#include "support/LiteralSecant.h"

using namespace Globals;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

/// Runs the half-step secant on f and records every point where it evaluated f.
struct Walk {
    SecantResult result;
    std::vector<double> at;
};

Walk Search(const std::function<double(double)>& f, SecantPoint p, SecantPoint c, double step)
{
    Walk run;
    run.result = HalfStepSecant(
        [&](double x) {
            run.at.push_back(x);
            return f(x);
        },
        p, c, step);
    return run;
}

}  // namespace

TEST(HalfStepSecant, FirstPointsOfTheEquilibriumStarts)
{
    const auto line = [](double x) { return x - 2.0; };
    struct Case {
        const char* name;
        SecantPoint p, c;
        double step;
        double first;  // the first point evaluated
    };
    const Case cases[] = {
        // Start residuals −0.01, 0.01: the first step is a quarter of the gap back.
        {"pressure sought, P1 = 4", {0.9 * 4.0, -0.01}, {4.0, 0.01}, 0.0, 0.975 * 4.0},
        {"temperature sought, T1 = 300", {290.0, -0.01}, {300.0, 0.01}, 0.0, 297.5},
        // Split with r0 = 0.03: −0.05·P1·r0/(r0 + 0.01).
        {"split, r0 = 0.03", {0.9 * 4.0, -0.01}, {4.0, 0.03}, 0.2, 4.0 - 0.05 * 4.0 * 0.03 / 0.04},
        // Equal residuals at distinct points: half their distance forward.
        {"split, r0 = -0.01", {0.9 * 4.0, -0.01}, {4.0, -0.01}, 0.2, 4.0 + 0.2},
        // Equal residuals at one point: twice the last step.
        {"equal points", {4.0, 0.5}, {4.0, 0.5}, 0.3, 4.6},
        // A step to 0 or below goes to half the point it left.
        {"halving", {3.0, 2.0}, {1.0, 1.0}, 0.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Walk run = Search(line, c.p, c.c, c.step);
        ASSERT_FALSE(run.at.empty());
        EXPECT_NEAR(run.at[0], c.first, 1e-13 * c.first);
    }
}

TEST(HalfStepSecant, ConvergesByHalvesAndCountsIterationsFromZero)
{
    const Walk run = Search([](double x) { return x - 2.0; }, {0.9, -0.01}, {1.0, 0.01}, 0.0);
    EXPECT_EQ(run.result.status, SecantStatus::Converged);
    EXPECT_NEAR(run.result.last.x, 2.0, 1e-11);
    EXPECT_EQ(run.result.passes, static_cast<int>(run.at.size()));
    // Half steps converge linearly: far more iterations than a full secant.
    EXPECT_GT(run.result.passes, 30);

    // A residual of exactly 0 at the first point ends in iteration 0.
    const Walk at0 = Search([](double) { return 0.0; }, {0.9, -0.01}, {1.0, 0.01}, 0.0);
    EXPECT_EQ(at0.result.status, SecantStatus::Converged);
    EXPECT_EQ(at0.result.passes - 1, 0);
}

TEST(HalfStepSecant, SmallStepCountsOnlyNearZeroResidual)
{
    // A flat residual: equal residuals move by half the last gap, so the step
    // shrinks below 1e-12 of the point while the residual stays put.
    const Walk stalled = Search([](double) { return 70.0; }, {0.9, 70.0}, {1.0, 70.0}, 0.0);
    EXPECT_EQ(stalled.result.status, SecantStatus::Stalled);
    EXPECT_EQ(stalled.result.last.f, 70.0);
    EXPECT_LT(stalled.result.passes, 60);

    const Walk close = Search([](double) { return 5e-5; }, {0.9, 5e-5}, {1.0, 5e-5}, 0.0);
    EXPECT_EQ(close.result.status, SecantStatus::Converged);
    EXPECT_EQ(close.result.passes, stalled.result.passes);
}

TEST(HalfStepSecant, FailsOnValuesThatAreNotFiniteOrBeyondTheBound)
{
    // A residual that is not a number fails where it appears.
    const Walk nanResidual = Search([](double x) { return x < 0.98 ? kNaN : x - 2.0; }, {0.9, -0.01},
                                   {1.0, 0.01}, 0.0);
    EXPECT_EQ(nanResidual.result.status, SecantStatus::Failed);
    EXPECT_EQ(nanResidual.at.size(), 1u);
    EXPECT_EQ(nanResidual.result.passes, 1);

    // A start residual that is not a number gives no step: nothing is evaluated.
    const Walk nanStep = Search([](double x) { return x; }, {0.9, -0.01}, {1.0, kNaN}, 0.0);
    EXPECT_EQ(nanStep.result.status, SecantStatus::Failed);
    EXPECT_TRUE(nanStep.at.empty());
    EXPECT_TRUE(std::isnan(nanStep.result.last.f));

    // A step of about 2e305: evaluated as the iteration of the failure, then failed.
    const Walk far = Search([](double) { return 1.0; }, {1e290, 1.0}, {1.0, 1.0 + 0x1p-52}, 0.0);
    EXPECT_EQ(far.result.status, SecantStatus::Failed);
    EXPECT_EQ(far.at.size(), 1u);
    EXPECT_GT(far.result.last.x, 1e300);
}

TEST(HalfStepSecant, RunsAtMost10001Iterations)
{
    // Residuals scripted so that the secant walks on for ever: two steps
    // forward by the same distance (each residual 2/3 of the one before),
    // then one back (twice the one before), repeated; the residual stays
    // finite and the step a fixed fraction of the gap.
    int call = 0;
    double last = 1.0;
    const Walk run = Search(
        [&](double) {
            const double g = (call++ % 3 == 2) ? 2.0 : -2.0;  // f_new/(f_new − f_old)
            last = last * g / (g - 1.0);
            return last;
        },
        {1.0, 1.5}, {2.0, 1.0}, 0.0);
    EXPECT_EQ(run.result.status, SecantStatus::Exhausted);
    EXPECT_EQ(run.result.passes, 10001);
    EXPECT_EQ(run.at.size(), 10001u);
}

TEST(HalfStepSecant, TheStatusLineCountsTheSecantsOwnIterations)
{
    using namespace fixtures;
    // Where the secant from the first approach converges on a true point, the
    // window shows that point, made exact, and the index of the secant's
    // last iteration, with no work of other routes or of stability tests
    // added. Its raw last iterate holds the phases of the compositions its
    // iteration started with and passes no test of 1e-9 on the fugacities:
    // near a critical point not even the roots of its cubics.
    struct Case {
        const char* name;
        Composition z;
        Sought sought;
        BulkPhase bulk;
        double given;
        double point;  // the true point the secant converges on [MPa] or [K], to the digits given
        double off;    // how far, relative, the secant's own last iterate lies from it
    } cases[] = {
        {"ten species dew temperature at 2 MPa", TenSpecies(), Sought::Temperature, BulkPhase::Vapour, 2.0,
         323.573916, 1e-8},
        {"CO2 + n-C4H10 bubble temperature at 3 MPa", Mix({{CO2, 0.3}, {nC4H10, 0.7}}), Sought::Temperature,
         BulkPhase::Liquid, 3.0, 312.914962, 1e-8},
        // The upper dew point, near the cricondenbar, after some hundred
        // iterations; the lower one lies at 1.87137e-4 MPa.
        {"gas condensate dew pressure at 250 K",
         Mix({{CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.04}, {nC5H12, 0.02}, {nC10H22, 0.02}}), Sought::Pressure,
         BulkPhase::Vapour, 250.0, 19.9102625, 1e-8},
        {"14 species bubble pressure at 296.041 K",
         Mix({{CO2, 0.067334}, {N2, 0.063807}, {NH3, 0.168204}, {H2, 0.029078}, {CO, 0.009026}, {CH4, 0.046944},
              {C2H6, 0.056247}, {C3H8, 0.184649}, {iC4H10, 0.005472}, {nC4H10, 0.097412}, {iC5H12, 0.02224},
              {nC7H16, 0.157704}, {nC8H18, 0.050306}, {nC10H22, 0.041577}}),
         Sought::Pressure, BulkPhase::Liquid, 296.041, 10.0549085, 1e-8},
        // Near the critical point the residual, a difference of sums of
        // counts, reaches 0 after 1412 iterations while the compositions
        // still creep: the last iterate lies 1.5e-6 short of the upper dew
        // point (the lower one lies at 0.0367925 MPa).
        {"CH4 + n-C10H22 dew pressure at 350 K", Mix({{CH4, 0.9}, {nC10H22, 0.1}}), Sought::Pressure,
         BulkPhase::Vapour, 350.0, 40.7688517623, 1e-5},
        // The secant ends 3.7e-4 short of the point, where Newton's
        // method from its own K strays; successive substitution from that K
        // reaches the point.
        {"water with N2, H2 and three alkanes, dew temperature at 0.1855 MPa",
         Mix({{H2O, 0.94658313202030497}, {N2, 0.015871455563468587}, {H2, 0.0013093452218976224},
              {iC5H12, 0.011913133738116408}, {nC5H12, 0.019036120165153384}, {nC10H22, 0.0052868132910590185}}),
         Sought::Temperature, BulkPhase::Vapour, 0.18550741684834673, 390.4935215, 4e-4},
    };
    StartModule();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool pressureSought = c.sought == Sought::Pressure;
        const EquilibriumStart s = pressureSought ? BubbleDewFirstApproach(c.z, c.sought, c.bulk, c.given, 0.0)
                                                  : BubbleDewFirstApproach(c.z, c.sought, c.bulk, 0.0, c.given);
        const literal::LiteralWalk walk =
            literal::LiteralHomogenisation(c.z, pressureSought, c.bulk == BulkPhase::Vapour ? 1 : 0, s.start, c.given);
        ASSERT_GE(walk.n, 1) << "the secant does not converge here";
        EXPECT_REL(walk.x, c.point, c.off);
        const EquilibriumResult r = Homogenisation(c.z, c.sought, c.bulk, s.start, c.given);
        ASSERT_TRUE(r.HasNumbers());
        EXPECT_REL(r.answer, c.point, 1e-8);
        EXPECT_EQ(r.lastIteration, walk.n);
        EXPECT_EQ(independent::Judge(c.z, r), "");
    }
}

TEST(HalfStepSecant, TheSplitsStatusLineCountsTheSecantsOwnIterations)
{
    using namespace fixtures;
    // Where the split's secant from the first approach converges on the
    // split, the window shows that split, by the tests' own flash, and the
    // index of the secant's last iteration. Near the critical point of
    // methane and heptane the secant's last iterate, which holds the phases
    // of the compositions its iteration started with, lies some 2e-6 off the
    // split in pressure with fugacities far from equal: the split is shown
    // made exact, still with the secant's count.
    struct Case {
        const char* name;
        Composition z;
        double T;      // [K]
        double Vm;     // [cm³/mol]
        double point;  // the split's pressure [MPa], to the digits given
        double off;    // how far, relative, the secant's own last iterate lies from it
    } cases[] = {
        {"CH4 + C2H6 at 150 K", Mix({{CH4, 0.5}, {C2H6, 0.5}}), 150.0, 300.0, 0.489025317, 1e-5},
        {"ten species at 220 K", TenSpecies(), 220.0, 150.0, 4.71969258, 1e-5},
        {"CH4 + n-C7H16 near its critical point", Mix({{CH4, 0.55}, {nC7H16, 0.45}}), 260.0, 102.0, 10.4072808,
         1e-5},
        // The secant comes to rest 6.4e-4 above the split after 169
        // iterations; Newton's method from there strays, the flashes from
        // its K reach the split.
        {"15 species at 291.208 K",
         Mix({{H2O, 0.063705887512645457}, {CO2, 0.1095555575406077}, {H2S, 0.098869686419853928},
              {NH3, 0.072812709303880993}, {H2, 0.082380326148058833}, {O2, 0.10218070506649239},
              {CO, 0.087333844187389403}, {CH4, 0.081342051362920179}, {C2H6, 0.076174645747096759},
              {iC4H10, 0.024983169845799538}, {nC4H10, 0.087393631140620431}, {iC5H12, 0.02502349382017891},
              {nC6H14, 4.1447814207545493e-05}, {nC7H16, 0.022438662875281287}, {nC10H22, 0.065764181214966702}}),
         291.20814176125288, 66.002365483326173, 23.8701629, 1e-3},
    };
    StartModule();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquilibriumStart s = LiquidVapourFirstApproach(c.z, c.T);
        const literal::LiteralWalk walk = literal::LiteralSplit(c.z, c.Vm, c.T, s.start, s.alpha);
        ASSERT_GE(walk.n, 1) << "the secant does not converge here";
        EXPECT_REL(walk.x, c.point, c.off);
        // The written-out secant leaves K_liq_vap as the secant would; start again.
        LiquidVapourFirstApproach(c.z, c.T);
        const EquilibriumResult r = LiquidVapourSplit(c.z, c.Vm, c.T, s.start, s.alpha);
        ASSERT_TRUE(r.HasNumbers());
        EXPECT_EQ(r.lastIteration, walk.n);
        const oracle::Split ref = oracle::FlashTV(c.z, c.T, c.Vm);
        ASSERT_TRUE(ref.twoPhase && ref.phasesStable);
        EXPECT_REL(r.P, ref.P, 1e-8);
        EXPECT_REL(r.P, c.point, 1e-8);
        EXPECT_EQ(independent::Judge(c.z, r, c.Vm), "");
    }
}
