// Activities against the three standard states: the identities between the
// states, the exact 1 of a pure gas on its own reference root, which
// elements each state writes, and the refusals that leave Activity alone.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

using Globals::Activities;
using Globals::ActivityRefusal;
using Globals::StandardState;

class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::StartModule();
        Globals::RootTable R = Globals::Volume(x, T, P);
        V = Globals::VolumeChoice(R, 0);  // the vapour-like root
    }
    Globals::Composition x = fixtures::Mix({{fixtures::CH4, 0.7}, {fixtures::CO2, 0.2}, {fixtures::nC4H10, 0.1}});
    double T = 320.0, P = 3.0, V = 0.0;
};

TEST_F(ActivityTest, ReferencePressureAtPGivesStateZero)
{
    ASSERT_EQ(Activities(x, T, P, V, StandardState::RealAtP, 0.0), ActivityRefusal::None);
    const Globals::SpeciesTable state0 = Globals::Activity;
    Globals::Activity.fill(-1.0);
    ASSERT_EQ(Activities(x, T, P, V, StandardState::RealAtPref, P), ActivityRefusal::None);
    for (int i = 0; i < Globals::kSpeciesCount; ++i) {
        if (x[i] != 0.0) EXPECT_EQ(Globals::Activity[i], state0[i]) << i;
        else EXPECT_EQ(Globals::Activity[i], -1.0) << "absent species keep their element";
    }
    // State 0 is x_i·φ_i/φ°_i: positive and finite for every species present.
    for (int i : {fixtures::CH4, fixtures::CO2, fixtures::nC4H10}) {
        EXPECT_GT(state0[i], 0.0);
        EXPECT_TRUE(std::isfinite(state0[i]));
    }
}

TEST_F(ActivityTest, IdealGasStateAtPGivesTheMixtureCoefficients)
{
    Globals::Activity.fill(-1.0);
    ASSERT_EQ(Activities(x, T, P, V, StandardState::IdealAtPref, P), ActivityRefusal::None);
    Globals::Fugacities(x, T, P, V);
    for (int i = 0; i < Globals::kSpeciesCount; ++i) {
        if (x[i] != 0.0) EXPECT_NEAR(Globals::Activity[i], Globals::Coefficient[i], 1e-15) << i;
        else EXPECT_EQ(Globals::Activity[i], 0.0) << "state 2 writes every element";
    }
}

TEST_F(ActivityTest, PureGasOnItsReferenceRootHasActivityOne)
{
    struct Case {
        const char* name;
        int species;
        double T, P;
    };
    const Case cases[] = {
        {"CH4 gas", fixtures::CH4, 250.0, 5.0},
        {"n-C10H22 liquid", fixtures::nC10H22, 400.0, 0.1},
        {"H2 at 300 K", fixtures::H2, 300.0, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Globals::Composition pure = fixtures::Pure(c.species);
        Globals::RootTable R = Globals::Volume(pure, c.T, c.P);
        const double Ps = Globals::SaturationPressure(c.species, c.T);
        const double Vrule = Globals::VolumeChoice(R, c.P < Ps ? 0 : 2);
        ASSERT_EQ(Activities(pure, c.T, c.P, Vrule, StandardState::RealAtP, 0.0), ActivityRefusal::None);
        EXPECT_EQ(Globals::Activity[c.species], 1.0);
    }
}

TEST_F(ActivityTest, RefusalsLeaveActivityAsItWas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double T, P, V;
        StandardState state;
        double Pref;
        ActivityRefusal expected;
    };
    const Case cases[] = {
        {"complex root stored as 0", 320, 3, 0, StandardState::RealAtP, 0, ActivityRefusal::NoState},
        {"root below the co-volume", 320, 3, 10, StandardState::IdealAtPref, 1, ActivityRefusal::NoState},
        {"no temperature yet", 0, 3, 800, StandardState::RealAtP, 0, ActivityRefusal::NoState},
        {"no pressure yet", 320, 0, 800, StandardState::RealAtP, 0, ActivityRefusal::NoState},
        {"pressure not finite", 320, inf, 800, StandardState::RealAtP, 0, ActivityRefusal::NoState},
        {"reference pressure 0", 320, 3, 800, StandardState::RealAtPref, 0, ActivityRefusal::ReferencePressure},
        {"negative reference", 320, 3, 800, StandardState::IdealAtPref, -1, ActivityRefusal::ReferencePressure},
        {"reference not a number", 320, 3, 800, StandardState::RealAtPref, nan,
         ActivityRefusal::ReferencePressure},
        {"infinite reference", 320, 3, 800, StandardState::IdealAtPref, inf, ActivityRefusal::ReferencePressure},
        // Too few digits to divide by, and a pressure at which no pure species
        // has a root a double holds.
        {"subnormal reference", 320, 3, 800, StandardState::IdealAtPref, 1e-310, ActivityRefusal::ReferencePressure},
        {"subnormal real reference", 320, 3, 800, StandardState::RealAtPref, 4e-320,
         ActivityRefusal::ReferencePressure},
        {"reference past every root", 320, 3, 800, StandardState::RealAtPref, 1e300,
         ActivityRefusal::ReferencePressure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::Activity.fill(0.5);
        EXPECT_EQ(Activities(x, c.T, c.P, c.V, c.state, c.Pref), c.expected);
        for (double a : Globals::Activity) EXPECT_EQ(a, 0.5);
    }
}

TEST_F(ActivityTest, FarReferencePressuresGiveTheExactRatio)
{
    // a_i = x_i·φ_i·P/(φ°_i·Pref), each φ by the compressibility form written
    // here, in long double so that neither fugacity has to be a double. At
    // 1e5 MPa the pure coefficients pass exp(227) (where Fugacities falls back
    // to 1); at 1e-100 MPa the activities are near 1e100, not 0.
    using Wide = long double;
    const auto lnPhiOf = [](const Globals::Composition& y, double T, double p, double V, int i) {
        const Wide a = Globals::aMixture(y, T), b = Globals::bMixture(y), RT = Wide(Globals::R) * T;
        const Wide Z = p * V / RT, A = a * p / (RT * RT), B = b * p / RT, s2 = std::sqrt(Wide(2));
        Wide S = 0;
        for (int k = 0; k < Globals::kSpeciesCount; ++k) S += 2 * y[k] * Globals::ap[k][i];
        return Globals::bp[i] / b * (Z - 1) - std::log(Z - B) -
               A / (2 * s2 * B) * (S / a - Globals::bp[i] / b) * std::log((Z + (1 + s2) * B) / (Z + (1 - s2) * B));
    };
    for (double Pref : {1e5, 1e-100}) {
        SCOPED_TRACE(Pref);
        ASSERT_EQ(Activities(x, T, P, V, StandardState::RealAtPref, Pref), ActivityRefusal::None);
        const Globals::SpeciesTable got = Globals::Activity;
        for (int i : {fixtures::CH4, fixtures::CO2, fixtures::nC4H10}) {
            const Globals::Composition pure = fixtures::Pure(i);
            Globals::RootTable R = Globals::Volume(pure, T, Pref);
            const double Vi = Globals::VolumeChoice(R, Pref < Globals::SaturationPressure(i, T) ? 0 : 2);
            const Wide lnA = std::log(Wide(x[i])) + lnPhiOf(x, T, P, V, i) + std::log(Wide(P)) -
                             lnPhiOf(pure, T, Pref, Vi, i) - std::log(Wide(Pref));
            const Wide expected = std::exp(lnA);
            if (expected < Wide(std::numeric_limits<double>::min())) {
                EXPECT_EQ(got[i], 0.0) << "below the double range";
            } else {
                EXPECT_NEAR(got[i], expected, 1e-8L * std::fabs(lnA) * expected) << i;
            }
        }
    }
}

}  // namespace
