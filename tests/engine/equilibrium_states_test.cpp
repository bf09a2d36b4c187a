// Bubble and dew points and liquid-vapour splits over a table of mixtures:
// every reported solution is checked against the equilibrium conditions,
// evaluated afresh from its compositions.

#include <algorithm>
#include <cmath>
#include <string>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

/// The fugacities of both phases, from roots and coefficients evaluated
/// afresh at the final compositions, agree to 1e-6 for every species of
/// fraction ≥ 1e-4 in both phases. A wrong root or a K taken the wrong way
/// round leaves differences of order one.
void ExpectEqualFugacities(const EquilibriumResult& r)
{
    RootTable rootsX = Volume(r.x, r.T, r.P);
    const SpeciesTable fX = Fugacities(r.x, r.T, r.P, VolumeChoice(rootsX, 2));
    RootTable rootsY = Volume(r.y, r.T, r.P);
    const SpeciesTable fY = Fugacities(r.y, r.T, r.P, VolumeChoice(rootsY, 0));
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (r.x[i] < 1e-4 || r.y[i] < 1e-4) continue;
        SCOPED_TRACE(std::string(SpeciesName(i)));
        EXPECT_REL(fX[i], fY[i], 1e-6);
    }
}

double SumKz(const Composition& z)
{
    double s = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) s += K_liq_vap[i] * z[i];
    return s;
}

double SumZOverK(const Composition& z)
{
    double s = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i)
        if (z[i] > 0.0) s += z[i] / K_liq_vap[i];
    return s;
}

Composition WithoutWaterAndAmmonia()
{
    Composition z = AllSpecies();
    z[H2O] = z[NH3] = 0.0;
    double sum = 0.0;
    for (double v : z) sum += v;
    for (double& v : z) v /= sum;
    return z;
}

struct Case {
    const char* name;
    Composition z;
    double T;                          // [K]
    std::initializer_list<double> Vm;  // overall molar volumes of splits [cm³/mol]
    bool dew;                          // the dew point from Raoult's start is a solution
};

const Case kCases[] = {
    {"CH4 + C2H6 at 150 K", Mix({{CH4, 0.5}, {C2H6, 0.5}}), 150.0, {60.0, 150.0, 300.0, 1000.0}, true},
    {"CH4 + C3H8 at 150 K", Mix({{CH4, 0.5}, {C3H8, 0.5}}), 150.0, {60.0, 150.0, 300.0}, false},
    {"CO2 + n-C4H10 at 300 K", Mix({{CO2, 0.3}, {nC4H10, 0.7}}), 300.0, {150.0, 300.0}, false},
    {"CH4 + C2H6 + C3H8 at 180 K", Mix({{CH4, 0.6}, {C2H6, 0.3}, {C3H8, 0.1}}), 180.0,
     {60.0, 150.0, 300.0, 1000.0}, true},
    {"ten species at 220 K", TenSpecies(), 220.0, {60.0, 150.0}, false},
    // With water and ammonia the 21 species form a third phase at these
    // temperatures and have no bubble point; without them, 19 species.
    {"19 species at 200 K", WithoutWaterAndAmmonia(), 200.0, {60.0, 150.0, 300.0}, true},
    {"19 species at 150 K", WithoutWaterAndAmmonia(), 150.0, {60.0, 150.0, 300.0, 1000.0}, false},
};

}  // namespace

class EquilibriumStates : public ::testing::Test {
protected:
    void SetUp() override { StartModule(); }
};

TEST_F(EquilibriumStates, BubbleDewAndSplitSatisfyTheEquilibriumConditions)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const EquilibriumResult bubble = PointAsTheWindow(c.z, Sought::Pressure, BulkPhase::Liquid, c.T);
        ASSERT_EQ(bubble.outcome, EquilibriumOutcome::Solution);
        ExpectEqualFugacities(bubble);
        EXPECT_NEAR(SumKz(c.z), 1.0, 1e-9);
        EXPECT_TRUE(bubble.solutionX && !bubble.solutionY);  // the liquid is the denser phase

        double dewP = 0.0;
        if (c.dew) {
            SCOPED_TRACE("dew");
            const EquilibriumResult dew = PointAsTheWindow(c.z, Sought::Pressure, BulkPhase::Vapour, c.T);
            ASSERT_EQ(dew.outcome, EquilibriumOutcome::Solution);
            ExpectEqualFugacities(dew);
            EXPECT_NEAR(SumZOverK(c.z), 1.0, 1e-9);
            EXPECT_GT(bubble.answer, dew.answer);
            EXPECT_TRUE(dew.solutionY && !dew.solutionX);
            dewP = dew.answer;
        }

        for (double Vm : c.Vm) {
            SCOPED_TRACE("split at " + std::to_string(Vm));
            const EquilibriumResult split = SplitAsTheWindow(c.z, c.T, Vm);
            ASSERT_EQ(split.outcome, EquilibriumOutcome::Solution);
            ExpectEqualFugacities(split);
            for (int i = 0; i < kSpeciesCount; ++i)
                EXPECT_NEAR((1.0 - split.beta) * split.x[i] + split.beta * split.y[i], c.z[i], 1e-9);
            EXPECT_REL((1.0 - split.beta) * split.VmX + split.beta * split.VmY, Vm, 1e-9);
            EXPECT_GT(split.alpha, 0.0);
            EXPECT_LE(split.alpha, 1.0);
            EXPECT_LT(split.answer, bubble.answer);
            EXPECT_GT(split.answer, dewP);
        }
    }
}

TEST_F(EquilibriumStates, TemperatureSearchReturnsTheTemperatureOfTheBubblePressure)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const EquilibriumResult bubble = PointAsTheWindow(c.z, Sought::Pressure, BulkPhase::Liquid, c.T);
        ASSERT_EQ(bubble.outcome, EquilibriumOutcome::Solution);
        for (double offset : {-5.0, 5.0}) {
            SCOPED_TRACE(offset);
            BubbleDewFirstApproach(c.z, Sought::Temperature, BulkPhase::Liquid, 0.0, bubble.answer);
            const EquilibriumResult T =
                Homogenisation(c.z, Sought::Temperature, BulkPhase::Liquid, c.T + offset, bubble.answer);
            ASSERT_EQ(T.outcome, EquilibriumOutcome::Solution);
            EXPECT_REL(T.answer, c.T, 1e-9);
            ExpectEqualFugacities(T);
        }
    }
}

TEST_F(EquilibriumStates, TemperatureSearchFromRoomTemperature)
{
    // Dew points at 2 MPa found from the first approach's 298.15 K.
    for (const Composition& z : {Mix({{CH4, 0.5}, {C3H8, 0.5}}), TenSpecies(), AllSpecies()}) {
        const EquilibriumResult dew = PointAsTheWindow(z, Sought::Temperature, BulkPhase::Vapour, 2.0);
        ASSERT_EQ(dew.outcome, EquilibriumOutcome::Solution);
        EXPECT_EQ(dew.P, 2.0);
        EXPECT_NEAR(SumZOverK(z), 1.0, 1e-9);
        ExpectEqualFugacities(dew);
    }
}

TEST_F(EquilibriumStates, PureSpeciesBubbleEqualsDew)
{
    for (auto [i, T] : {std::pair{CH4, 150.0}, std::pair{CO2, 250.0}, std::pair{C2H6, 250.0}}) {
        SCOPED_TRACE(std::string(SpeciesName(i)));
        const EquilibriumResult bubble = PointAsTheWindow(Pure(i), Sought::Pressure, BulkPhase::Liquid, T);
        const EquilibriumResult dew = PointAsTheWindow(Pure(i), Sought::Pressure, BulkPhase::Vapour, T);
        ASSERT_EQ(bubble.outcome, EquilibriumOutcome::Solution);
        ASSERT_EQ(dew.outcome, EquilibriumOutcome::Solution);
        EXPECT_REL(bubble.answer, dew.answer, 1e-9);
        ExpectEqualFugacities(bubble);
    }
}
