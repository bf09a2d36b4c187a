// First approaches, status rules and bad inputs of the phase-equilibrium
// calculations, and what they leave in the shared arrays.

#include <cmath>
#include <limits>
#include <tuple>

#include "support/EngineFixtures.h"
#include "support/LiteralSecant.h"

using namespace Globals;
using namespace fixtures;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

/// The shared arrays a calculation may change, to compare before and after.
struct Shared {
    Composition x = xgas, y = ygas;
    SpeciesTable K = K_liq_vap, phi = Coefficient;
    double T = TempKelvin, P = PresMPa;
    std::array<std::int64_t, kSpeciesCount> counts = IntegerFraction;
    bool operator==(const Shared&) const = default;
};

Composition Normalised(Composition v)
{
    Normaliser(v);
    return v;
}

const Composition kBinary = Mix({{CH4, 0.5}, {C2H6, 0.5}});

}  // namespace

class EquilibriumCases : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartModule();
        fraction = kBinary;
        IntegerFraction[CH4] = IntegerFraction[C2H6] = kPrecisionFactor / 2;
    }
};

TEST_F(EquilibriumCases, BubbleDewFirstApproachRowsAndValues)
{
    const Composition z = Mix({{CH4, 0.6}, {C3H8, 0.3}, {nC10H22, 0.1}});
    const auto counts = IntegerFraction;

    // Neither radio on searches as " Liquid": x = z, y = K·z, bubble pressure.
    const EquilibriumStart unset = BubbleDewFirstApproach(z, Sought::Pressure, BulkPhase::Unset, 200.0, 0.0);
    const Shared afterUnset;
    const EquilibriumStart liquid = BubbleDewFirstApproach(z, Sought::Pressure, BulkPhase::Liquid, 200.0, 0.0);
    EXPECT_EQ(afterUnset, Shared{});
    EXPECT_EQ(unset.start, liquid.start);
    EXPECT_EQ(liquid.start, RaoultPressure(z, 200.0, 0));
    EXPECT_EQ(TempKelvin, 200.0);
    EXPECT_EQ(PresMPa, liquid.start);
    const SpeciesTable K = WilsonDistribution(200.0, liquid.start);
    EXPECT_EQ(K_liq_vap, K);
    EXPECT_EQ(xgas, Normalised(z));
    Composition Kz{};
    for (int i = 0; i < kSpeciesCount; ++i) Kz[i] = K[i] * z[i];
    EXPECT_EQ(ygas, Normalised(Kz));
    EXPECT_EQ(xgas[CO2], 0.0);
    EXPECT_EQ(ygas[CO2], 0.0);

    // " Vapour": y = z, x = z/K, the dew pressure.
    const EquilibriumStart vapour = BubbleDewFirstApproach(z, Sought::Pressure, BulkPhase::Vapour, 200.0, 0.0);
    EXPECT_EQ(vapour.start, RaoultPressure(z, 200.0, 1));
    EXPECT_EQ(ygas, Normalised(z));
    const SpeciesTable Kd = WilsonDistribution(200.0, vapour.start);
    Composition zK{};
    for (int i = 0; i < kSpeciesCount; ++i) zK[i] = z[i] / Kd[i];
    EXPECT_EQ(xgas, Normalised(zK));

    // Pressure given: the temperature search starts at 298.15 K.
    const EquilibriumStart given = BubbleDewFirstApproach(z, Sought::Temperature, BulkPhase::Liquid, 0.0, 3.5);
    EXPECT_EQ(given.start, 298.15);
    EXPECT_EQ(TempKelvin, 298.15);
    EXPECT_EQ(PresMPa, 3.5);
    EXPECT_EQ(K_liq_vap, WilsonDistribution(298.15, 3.5));

    // No temperature or pressure of a state: nothing is stored.
    for (auto [sought, T, P] : {std::tuple{Sought::Pressure, 0.0, 0.0}, std::tuple{Sought::Pressure, 1e-310, 0.0},
                                std::tuple{Sought::Pressure, kInf, 0.0}, std::tuple{Sought::Temperature, 0.0, -1.0},
                                std::tuple{Sought::Temperature, 0.0, kNaN}}) {
        const Shared before;
        EXPECT_FALSE(BubbleDewFirstApproach(z, sought, BulkPhase::Liquid, T, P).accepted);
        EXPECT_EQ(Shared{}, before);
    }

    // The composition window's counts are not the normaliser's scratch.
    EXPECT_EQ(IntegerFraction, counts);
}

TEST_F(EquilibriumCases, ADropOfAHeavyTraceIsListedAsFractions)
{
    // At 158.9 K Wilson's K of n-C10H22 is some 3e-11: z/K of the drop lies
    // beyond what the normaliser's counts of 1e-12 hold in 64 bits, which
    // leave it summing to 1.7e8, a phase no search could start from. It is
    // divided by its plain sum, and the secant runs from it.
    const Composition z =
        Mix({{O2, 0.99112070804300867}, {iC5H12, 0.0035021011495111084}, {nC10H22, 0.0053771908074802229}});
    const double T = 158.87681346964752;
    const EquilibriumStart s = BubbleDewFirstApproach(z, Sought::Pressure, BulkPhase::Vapour, T, 0.0);
    ASSERT_TRUE(s.accepted);
    const SpeciesTable K = WilsonDistribution(T, s.start);
    double sum = 0.0, zK = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        sum += xgas[i];
        zK += z[i] / K[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-15);
    EXPECT_REL(xgas[nC10H22], z[nC10H22] / K[nC10H22] / zK, 1e-11);

    const literal::LiteralWalk walk = literal::LiteralHomogenisation(z, true, 1, s.start, T);
    ASSERT_GE(walk.n, 1);
    const EquilibriumResult r = Homogenisation(z, Sought::Pressure, BulkPhase::Vapour, s.start, T);
    ASSERT_EQ(r.outcome, EquilibriumOutcome::Solution);
    EXPECT_REL(r.answer, 16.4884026, 1e-8);
    EXPECT_REL(r.answer, walk.x, 1e-3);
    EXPECT_EQ(r.lastIteration, walk.n);
}

TEST_F(EquilibriumCases, LiquidVapourFirstApproachStartsHalfwayBetweenRaoultPressures)
{
    const Composition z = Mix({{CH4, 0.6}, {C3H8, 0.4}});
    const auto counts = IntegerFraction;
    const EquilibriumStart s = LiquidVapourFirstApproach(z, 200.0);
    EXPECT_EQ(s.alpha, 0.5);
    EXPECT_EQ(s.start, 0.5 * (RaoultPressure(z, 200.0, 0) + RaoultPressure(z, 200.0, 1)));
    EXPECT_EQ(PresMPa, s.start);
    EXPECT_EQ(TempKelvin, 200.0);
    double Sx = 0.0, Sy = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) Sx += xgas[i], Sy += ygas[i];
    EXPECT_NEAR(Sx, 1.0, 1e-15);
    EXPECT_NEAR(Sy, 1.0, 1e-15);
    EXPECT_GT(ygas[CH4], xgas[CH4]);
    EXPECT_EQ(IntegerFraction, counts);

    // No temperature of a state: no Raoult pressure at 0 K, nothing stored.
    for (double T : {0.0, -1.0, 1e-310, kInf, kNaN}) {
        SCOPED_TRACE(T);
        const Shared before;
        EXPECT_FALSE(LiquidVapourFirstApproach(z, T).accepted);
        EXPECT_EQ(Shared{}, before);
    }
    EXPECT_TRUE(s.accepted);
    // An empty composition stays empty.
    const EquilibriumStart empty = LiquidVapourFirstApproach(Composition{}, 200.0);
    EXPECT_EQ(empty.start, 0.0);
    EXPECT_EQ(xgas, Composition{});
    EXPECT_EQ(ygas, Composition{});
}

TEST_F(EquilibriumCases, HeadingsMarkThePhaseOfTheSolution)
{
    BubbleDewFirstApproach(kBinary, Sought::Pressure, BulkPhase::Unset, 150.0, 0.0);
    const EquilibriumResult unset = Homogenisation(kBinary, Sought::Pressure, BulkPhase::Unset, 0.5, 150.0);
    ASSERT_EQ(unset.outcome, EquilibriumOutcome::Solution);
    EXPECT_FALSE(unset.solutionX || unset.solutionY);

    // Liquid marks the phase of smaller molar volume; Vapour the larger.
    BubbleDewFirstApproach(kBinary, Sought::Pressure, BulkPhase::Liquid, 150.0, 0.0);
    const EquilibriumResult liquid = Homogenisation(kBinary, Sought::Pressure, BulkPhase::Liquid, 0.5, 150.0);
    ASSERT_LT(liquid.VmX, liquid.VmY);
    EXPECT_TRUE(liquid.solutionX);
    EXPECT_FALSE(liquid.solutionY);
    BubbleDewFirstApproach(kBinary, Sought::Pressure, BulkPhase::Vapour, 150.0, 0.0);
    const EquilibriumResult vapour = Homogenisation(kBinary, Sought::Pressure, BulkPhase::Vapour, 0.02, 150.0);
    ASSERT_EQ(vapour.outcome, EquilibriumOutcome::Solution);
    EXPECT_TRUE(vapour.solutionY);
    EXPECT_FALSE(vapour.solutionX);

    // Both phases at one composition: the secant ends on one phase, and the
    // second route finds the bubble point at 2 MPa; above the mixture's
    // highest two-phase pressure both end on one phase, which marks neither
    // and shows no numbers.
    xgas = ygas = kBinary;
    const EquilibriumResult found = Homogenisation(kBinary, Sought::Temperature, BulkPhase::Liquid, 298.15, 2.0);
    EXPECT_EQ(found.outcome, EquilibriumOutcome::Solution);
    EXPECT_TRUE(found.solutionX);
    xgas = ygas = kBinary;
    const EquilibriumResult trivial = Homogenisation(kBinary, Sought::Temperature, BulkPhase::Liquid, 298.15, 20.0);
    EXPECT_EQ(trivial.outcome, EquilibriumOutcome::TrivialSolution);
    EXPECT_FALSE(trivial.solutionX || trivial.solutionY);
    EXPECT_FALSE(trivial.HasNumbers());
}

TEST_F(EquilibriumCases, TrivialSolutionTest)
{
    const Composition x = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    const Composition y = Mix({{CH4, 0.50005}, {C2H6, 0.49995}});
    const Composition apart = Mix({{CH4, 0.9}, {C2H6, 0.1}});
    struct Case {
        const char* name;
        Composition z, y;
        double VmX, VmY;
        bool trivial;
    } cases[] = {
        {"mixture, compositions within 1e-4", kBinary, y, 40.0, 2000.0, true},
        {"mixture, molar volumes within 1%", kBinary, apart, 100.0, 100.9, true},
        {"mixture, apart", kBinary, apart, 40.0, 2000.0, false},
        // Phases far apart whose first species alone is shared alike (a
        // trace, or K near 1) are no trivial solution.
        {"mixture, first species alike, the others apart", Mix({{CO2, 0.02}, {CH4, 0.9}, {C2H6, 0.08}}),
         Mix({{CO2, 0.00005}, {CH4, 0.9}, {C2H6, 0.09995}}), 40.0, 2000.0, false},
        {"pure, compositions alike but volumes apart", Pure(CH4), x, 40.0, 2000.0, false},
        {"pure, volumes within 1%", Pure(CH4), apart, 100.0, 99.5, true},
        {"pure, VmX = 0", Pure(CH4), x, 0.0, 0.0, false},
        {"first fraction above 1", Mix({{CH4, 1.5}}), x, 100.0, 100.0, false},
        {"no positive fraction", Composition{}, x, 100.0, 100.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrivialSolution(c.z, x, c.y, c.VmX, c.VmY), c.trivial);
    }
}

TEST_F(EquilibriumCases, SplitStatusRulesAndGuard)
{
    EXPECT_EQ(GuardedPhaseFraction(2.5), 0.5);
    EXPECT_EQ(GuardedPhaseFraction(-1.5), 0.0);
    EXPECT_EQ(GuardedPhaseFraction(2.0), 2.0);
    EXPECT_EQ(GuardedPhaseFraction(-1.0), -1.0);

    // The secant converged with a vapour volume fraction outside (0, 1]. A
    // compressed liquid splits into nothing: the fractions message, no
    // numbers. Where the fluid does split, the second route finds it.
    const Composition z = Mix({{CO2, 0.3}, {nC4H10, 0.7}});
    const EquilibriumStart s = LiquidVapourFirstApproach(z, 300.0);
    const EquilibriumResult below = LiquidVapourSplit(z, 60.0, 300.0, s.start, s.alpha);
    EXPECT_EQ(below.outcome, EquilibriumOutcome::FractionsOutOfRange);
    EXPECT_FALSE(below.HasNumbers());
    const EquilibriumStart s21 = LiquidVapourFirstApproach(AllSpecies(), 200.0);
    const EquilibriumResult above = LiquidVapourSplit(AllSpecies(), 1000.0, 200.0, s21.start, s21.alpha);
    EXPECT_EQ(above.outcome, EquilibriumOutcome::Solution);
    EXPECT_GT(above.alpha, 0.0);
    EXPECT_LE(above.alpha, 1.0);
}

TEST_F(EquilibriumCases, ListEditsAndTheSplitIgnoresThem)
{
    Composition phase{};
    EXPECT_TRUE(StorePhaseFraction(phase, "CH4", 0.25));
    EXPECT_TRUE(StorePhaseFraction(phase, "i-C4H10", -2.0));
    EXPECT_TRUE(StorePhaseFraction(phase, "n-C10H22", 7.0));
    EXPECT_FALSE(StorePhaseFraction(phase, "iC4H10", 1.0));
    EXPECT_FALSE(StorePhaseFraction(phase, "CH4", kInf));
    EXPECT_FALSE(StorePhaseFraction(phase, "CH4", -kInf));
    EXPECT_EQ(phase, Mix({{CH4, 0.25}, {iC4H10, -2.0}, {nC10H22, 7.0}}));

    const EquilibriumStart s = LiquidVapourFirstApproach(kBinary, 150.0);
    const SpeciesTable K = K_liq_vap;
    const EquilibriumResult before = LiquidVapourSplit(kBinary, 300.0, 150.0, s.start, s.alpha);
    K_liq_vap = K;
    StorePhaseFraction(xgas, "CH4", 0.9);
    StorePhaseFraction(ygas, "C2H6", 0.01);
    const EquilibriumResult after = LiquidVapourSplit(kBinary, 300.0, 150.0, s.start, s.alpha);
    EXPECT_EQ(after.answer, before.answer);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.alpha, before.alpha);
}

TEST_F(EquilibriumCases, InputsThatDefineNoStateStartNoSearch)
{
    BubbleDewFirstApproach(kBinary, Sought::Pressure, BulkPhase::Liquid, 150.0, 0.0);
    const Shared before;
    struct Case {
        const char* name;
        Composition z;
        double start, fixed;
    } cases[] = {
        {"fixed T 0", kBinary, 0.5, 0.0},
        {"fixed T negative", kBinary, 0.5, -3.0},
        {"fixed T infinite", kBinary, 0.5, kInf},
        {"no positive fraction", Composition{}, 0.5, 150.0},
        {"negative fractions only", Mix({{CH4, -1.0}}), 0.5, 150.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EquilibriumResult r = Homogenisation(c.z, Sought::Pressure, BulkPhase::Liquid, c.start, c.fixed);
        EXPECT_EQ(r.outcome, EquilibriumOutcome::NoSolution);
        EXPECT_EQ(r.lastIteration, -1);
        EXPECT_FALSE(r.HasNumbers());
        EXPECT_EQ(Shared{}, before);
    }

    // A start that is no positive number (an empty field, or a Raoult dew
    // pressure that rounds to 0) starts no secant; the second route finds
    // the point from its own scan.
    const EquilibriumResult good = Homogenisation(kBinary, Sought::Pressure, BulkPhase::Liquid, 0.5, 150.0);
    ASSERT_EQ(good.outcome, EquilibriumOutcome::Solution);
    for (double start : {0.0, -1.0, kInf, kNaN}) {
        SCOPED_TRACE(start);
        const EquilibriumResult r = Homogenisation(kBinary, Sought::Pressure, BulkPhase::Liquid, start, 150.0);
        EXPECT_EQ(r.outcome, EquilibriumOutcome::Solution);
        EXPECT_REL(r.answer, good.answer, 1e-9);
    }

    // "calculate" before any first approach: phase compositions that sum to
    // nothing start no secant either.
    StartModule();
    EXPECT_EQ(Homogenisation(kBinary, Sought::Pressure, BulkPhase::Liquid, 0.5, 150.0).outcome,
              EquilibriumOutcome::Solution);

    // The split: no molar volume above the co-volume or no temperature is its
    // own message. K is all 0 until a first approach, and a start that is no
    // number leaves the secant out: the second route splits the fluid.
    StartModule();
    const EquilibriumResult startUp = LiquidVapourSplit(kBinary, 300.0, 150.0, 0.5, 0.5);
    EXPECT_EQ(startUp.outcome, EquilibriumOutcome::Solution);
    LiquidVapourFirstApproach(kBinary, 150.0);
    const SpeciesTable K = K_liq_vap;
    struct Split {
        const char* name;
        double Vm, T, P1, alpha;
        EquilibriumOutcome outcome;
    } splits[] = {
        {"Vm 0", 0.0, 150.0, 0.3, 0.5, EquilibriumOutcome::NoState},
        {"Vm negative", -300.0, 150.0, 0.3, 0.5, EquilibriumOutcome::NoState},
        {"Vm below the co-volume", 30.0, 150.0, 0.3, 0.5, EquilibriumOutcome::NoState},
        {"T 0", 300.0, 0.0, 0.3, 0.5, EquilibriumOutcome::NoState},
        {"T infinite", 300.0, kInf, 0.3, 0.5, EquilibriumOutcome::NoState},
    };
    for (const Split& c : splits) {
        SCOPED_TRACE(c.name);
        const EquilibriumResult r = LiquidVapourSplit(kBinary, c.Vm, c.T, c.P1, c.alpha);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.lastIteration, -1);
        EXPECT_EQ(K_liq_vap, K);
    }
    for (auto [P1, alpha] : {std::pair{0.0, 0.5}, std::pair{kInf, 0.5}, std::pair{0.3, kInf}}) {
        SCOPED_TRACE(P1);
        EXPECT_EQ(LiquidVapourSplit(kBinary, 300.0, 150.0, P1, alpha).outcome, EquilibriumOutcome::Solution);
    }
}

TEST_F(EquilibriumCases, AStepStopFarFromEquilibriumGoesOnToTheSecondRoute)
{
    // The split of 0.5 CH4 + 0.5 C3H8 at 150 K and 1000 cm³/mol: the secant
    // settles near 1.01758 MPa with Σx − Σy of about 70, no equilibrium; the
    // second route splits the fluid at about 0.372 MPa.
    const Composition z = Mix({{CH4, 0.5}, {C3H8, 0.5}});
    const EquilibriumStart s = LiquidVapourFirstApproach(z, 150.0);
    const EquilibriumResult split = LiquidVapourSplit(z, 1000.0, 150.0, s.start, s.alpha);
    EXPECT_EQ(split.outcome, EquilibriumOutcome::Solution);
    EXPECT_NEAR(split.answer, 0.3722, 1e-3);

    // The 21-species dew point at 150 K from Raoult's start: the secant ends
    // where both cubics give no liquid; the second route finds the dew point
    // at about 2.3e-11 MPa.
    const EquilibriumStart d = BubbleDewFirstApproach(AllSpecies(), Sought::Pressure, BulkPhase::Vapour, 150.0, 0.0);
    const EquilibriumResult dew = Homogenisation(AllSpecies(), Sought::Pressure, BulkPhase::Vapour, d.start, 150.0);
    EXPECT_EQ(dew.outcome, EquilibriumOutcome::Solution);
    EXPECT_LT(dew.answer, 1e-10);
}

TEST_F(EquilibriumCases, SharedArraysKeepOnlyFiniteValues)
{
    // A start pressure of 1e300: the phases there are no states; whatever
    // the search finds, nothing that is not finite reaches the arrays.
    BubbleDewFirstApproach(kBinary, Sought::Pressure, BulkPhase::Liquid, 150.0, 0.0);
    Homogenisation(kBinary, Sought::Pressure, BulkPhase::Liquid, 1e300, 150.0);
    for (int i = 0; i < kSpeciesCount; ++i) {
        EXPECT_TRUE(std::isfinite(xgas[i]));
        EXPECT_TRUE(std::isfinite(ygas[i]));
        EXPECT_TRUE(std::isfinite(K_liq_vap[i]));
    }
    // A first approach at a temperature beyond the double range stores none.
    const Shared before;
    EXPECT_FALSE(BubbleDewFirstApproach(kBinary, Sought::Pressure, BulkPhase::Liquid, kInf, 0.0).accepted);
    EXPECT_EQ(Shared{}, before);
}
