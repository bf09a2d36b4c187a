#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

class IdealGasTest : public ::testing::Test {
protected:
    void SetUp() override { StartModule(); }
};

constexpr double T0 = 298.15;

}  // namespace

TEST_F(IdealGasTest, TableValuesAtTheReferenceTemperature)
{
    // Every integral term is f(T0) − f(T0) = 0 exactly, so S° and ΔfH° come
    // back bit for bit.
    EXPECT_EQ(IdealGas(1, Pure(H2O), T0), 188.72);
    EXPECT_EQ(IdealGas(2, Pure(H2O), T0), -241814.0);
    EXPECT_EQ(IdealGas(1, Pure(CH4), T0), 186.26);
    EXPECT_EQ(IdealGas(2, Pure(CH4), T0), -74810.0);
    for (int i : {N2, H2, O2, Ar}) EXPECT_EQ(IdealGas(2, Pure(i), T0), 0.0) << SpeciesName(i);

    // Heat capacities at 298.15 K as listed to three decimals (abs 5e-4
    // catches a wrong power or a swapped column); n-octane lies below
    // n-heptane, as the table has it.
    const double cp7 = IdealGas(0, Pure(nC7H16), T0);
    const double cp8 = IdealGas(0, Pure(nC8H18), T0);
    EXPECT_NEAR(cp7, 165.140, 5e-4);
    EXPECT_NEAR(cp8, 154.302, 5e-4);
    EXPECT_LT(cp8, cp7);
}

TEST_F(IdealGasTest, EverySpeciesGivesItsTableValuesAtTheReferenceTemperature)
{
    // S° and ΔfH° of the whole table, also the rows that leave the trend of
    // their series (i-C4H10 and n-C6H14): both integrals vanish exactly at
    // 298.15 K, so a slipped digit or a swapped row shows at once.
    struct Row {
        const char* name;
        double S0;   // [J/(mol·K)]
        double dfH;  // [J/mol]
    };
    const Row rows[kSpeciesCount] = {
        {"H2O", 188.72, -241814},
        {"CO2", 213.79, -393510},
        {"N2", 191.61, 0},
        {"H2S", 205.8, -20627},
        {"NH3", 192.78, -45940},
        {"H2", 130.68, 0},
        {"O2", 205.15, 0},
        {"CO", 197.67, -110530},
        {"Ar", 154.84, 0},
        {"CH4", 186.26, -74810},
        {"C2H6", 229.492, -84997},
        {"C3H8", 269.91, -104700},
        {"i-C4H10", 249.7, -134200},
        {"n-C4H10", 310.23, -125600},
        {"i-C5H12", 339.66, -153700},
        {"n-C5H12", 347.82, -146800},
        {"n-C6H14", 338.82, -167200},
        {"n-C7H16", 427.9, -189300},
        {"n-C8H18", 467.06, -208700},
        {"n-C9H20", 506.5, -228300},
        {"n-C10H22", 545.8, -249700},
    };
    for (int i = 0; i < kSpeciesCount; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(SpeciesName(i), rows[i].name);
        EXPECT_EQ(IdealGas(1, Pure(i), T0), rows[i].S0);
        EXPECT_EQ(IdealGas(2, Pure(i), T0), rows[i].dfH);
    }
}

TEST_F(IdealGasTest, ArgonClosedForms)
{
    const Composition x = Pure(Ar);
    for (double T : {50.0, 298.15, 500.0, 2000.0}) {
        SCOPED_TRACE(T);
        EXPECT_EQ(IdealGas(0, x, T), 20.79);
        // ln T − ln T0 against ln(T/T0): rounding only.
        EXPECT_NEAR(IdealGas(1, x, T), 154.84 + 20.79 * std::log(T / T0), 1e-12);
        EXPECT_NEAR(IdealGas(2, x, T), 20.79 * (T - T0), 1e-9);
    }
}

TEST_F(IdealGasTest, MixtureIsTheFractionWeightedSumWithoutNormalising)
{
    const Composition x = Mix({{CH4, 0.9}, {C2H6, 0.1}});
    for (double T : {T0, 400.0}) {
        for (int mode : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "T " << T << " mode " << mode);
            const double expected =
                0.9 * IdealGas(mode, Pure(CH4), T) + 0.1 * IdealGas(mode, Pure(C2H6), T);
            EXPECT_REL(IdealGas(mode, x, T), expected, 1e-14);  // no mixing term
        }
    }
    const Composition twice = Mix({{Ar, 2.0}});
    EXPECT_EQ(IdealGas(0, twice, 350.0), 2.0 * 20.79);
    EXPECT_EQ(IdealGas(2, twice, 350.0), 2.0 * IdealGas(2, Pure(Ar), 350.0));
}

TEST_F(IdealGasTest, TemperatureDerivativesAreTheHeatCapacity)
{
    // Central differences with h = 1e-4·T: truncation ~h²·Cp'' and rounding
    // ~1e-16·|H|/h stay below 1e-7·Cp, while a slipped antiderivative shifts
    // the derivative by a whole term.
    for (int i = 0; i < kSpeciesCount; ++i) {
        const Composition x = Pure(i);
        for (double T : {120.0, T0, 650.0, 1500.0}) {
            SCOPED_TRACE(testing::Message() << SpeciesName(i) << " at " << T << " K");
            const double h = 1e-4 * T;
            const double cp = IdealGas(0, x, T);
            const double dH = (IdealGas(2, x, T + h) - IdealGas(2, x, T - h)) / (2 * h);
            const double dS = (IdealGas(1, x, T + h) - IdealGas(1, x, T - h)) / (2 * h);
            EXPECT_REL(dH, cp, 1e-7);
            EXPECT_REL(dS, cp / T, 1e-7);
        }
    }
}

TEST_F(IdealGasTest, OnlySpeciesWithAPositiveCountTakePart)
{
    // 1e-12 is one count: present.
    EXPECT_NEAR(IdealGas(2, Mix({{Ar, 1.0}, {H2O, 1e-12}}), T0), -241814e-12, 1e-20);
    // 4e-13 rounds to no count, a negative fraction has a negative count.
    for (double tiny : {4e-13, 1e-13, -0.5}) {
        SCOPED_TRACE(tiny);
        const Composition x = Mix({{Ar, 1.0}, {H2O, tiny}});
        for (int mode : {0, 1, 2}) EXPECT_EQ(IdealGas(mode, x, 400.0), IdealGas(mode, Pure(Ar), 400.0));
    }
    EXPECT_EQ(IdealGas(1, Composition{}, 400.0), 0.0);
}

TEST_F(IdealGasTest, FractionsWithoutACountAreLeftOut)
{
    // NaN, infinite and beyond-64-bit products have no count: absent, not UB.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double odd : {nan, inf, -inf, 1e8, -1e300}) {
        SCOPED_TRACE(odd);
        const Composition x = Mix({{Ar, 1.0}, {CH4, odd}});
        for (int mode : {0, 1, 2}) EXPECT_EQ(IdealGas(mode, x, 400.0), IdealGas(mode, Pure(Ar), 400.0));
    }
    EXPECT_FALSE(SpeciesCount(nan).has_value());
    EXPECT_FALSE(SpeciesCount(1e8).has_value());  // 1e20 counts exceed 64 bits
    EXPECT_EQ(SpeciesCount(1.0), PrecisionFactor);
    EXPECT_TRUE(SpeciesPresent(1e-12));
    EXPECT_FALSE(SpeciesPresent(4e-13));
    EXPECT_FALSE(SpeciesPresent(-0.1));
}

TEST_F(IdealGasTest, OtherModesAndNonPositiveTemperatures)
{
    const Composition x = AllSpecies();
    for (int mode : {3, -1, 100}) EXPECT_EQ(IdealGas(mode, x, 300.0), 0.0) << mode;
    // No caller passes T ≤ 0; the result is the neutral 0, never NaN.
    for (double T : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN()})
        for (int mode : {0, 1, 2}) EXPECT_EQ(IdealGas(mode, x, T), 0.0);
}
