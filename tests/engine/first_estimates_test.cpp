#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

TEST(Raoult, BubbleAndDewPressures)
{
    const Composition x = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    EXPECT_REL(RaoultPressure(x, 150.0, 0), 0.52486, 2e-5);
    EXPECT_REL(RaoultPressure(x, 150.0, 1), 0.019163, 5e-5);
    EXPECT_REL(RaoultPressure(Pure(H2O), 373.124, 0), 0.101212, 5e-6);
    EXPECT_REL(RaoultPressure(Pure(H2O), 373.124, 1), RaoultPressure(Pure(H2O), 373.124, 0), 1e-15);
    for (int mode : {0, 1}) EXPECT_EQ(RaoultPressure(Composition{}, 300.0, mode), 0.0);
    EXPECT_EQ(RaoultPressure(x, 150.0, 2), 0.0);
    // Species with x = 0 are skipped, even where their vapour pressure is 0.
    EXPECT_REL(RaoultPressure(Mix({{H2, 1.0}, {H2O, 0.0}}), 0.0, 1), 0.1, 1e-15);
    // A vapour pressure of 0 makes the dew sum infinite: result 0.
    EXPECT_EQ(RaoultPressure(Pure(H2O), 0.0, 1), 0.0);
}

TEST(Wilson, DistributionCoefficients)
{
    const SpeciesTable K = WilsonDistribution(298.15, 0.1);
    EXPECT_REL(K[H2O], 0.046795, 2e-5);
    EXPECT_REL(K[CO2], 64.587, 2e-5);
    EXPECT_REL(K[CH4], 326.89, 2e-5);
    EXPECT_REL(K[C2H6], 42.268, 2e-5);
    EXPECT_REL(K[nC10H22], 0.0039094, 2e-5);
    EXPECT_REL(WilsonDistribution(190.56, 4.599)[CH4], 1.0, 1e-15);
    EXPECT_EQ(WilsonDistribution(1.0, 0.1)[H2O], 0.0);
    for (auto [T, P] : {std::pair{0.0, 1.0}, {300.0, 0.0}, {-1.0, 1.0}, {300.0, -1.0}}) {
        const SpeciesTable ones = WilsonDistribution(T, P);
        for (double k : ones) EXPECT_EQ(k, 1.0);
    }
}

TEST(Normaliser, CountsAndRescaling)
{
    StartModule();
    IntegerFraction.fill(7);
    const auto typed = IntegerFraction;

    Composition x = Mix({{H2O, 0.5}, {CO2, 0.5}});
    EXPECT_EQ(Normaliser(x), 1.0);
    EXPECT_EQ(x, Mix({{H2O, 0.5}, {CO2, 0.5}}));

    x = Mix({{H2O, 0.1}, {CO2, 0.2}, {N2, 0.7}});
    EXPECT_EQ(Normaliser(x), 1.0);
    EXPECT_EQ(x, Mix({{H2O, 0.1}, {CO2, 0.2}, {N2, 0.7}}));

    x = Mix({{H2O, 0.4}, {CO2, 0.4}, {N2, 0.4}});
    EXPECT_EQ(Normaliser(x), 1.2);
    EXPECT_EQ(x[H2O], 4e11 / 1.2e12);
    EXPECT_EQ(x[N2], 4e11 / 1.2e12);
    EXPECT_EQ(x[CH4], 0.0);

    // The composition window's counts are its own.
    EXPECT_EQ(IntegerFraction, typed);
}

TEST(Normaliser, DegenerateCompositionsLeaveXAlone)
{
    StartModule();
    Composition zero{};
    EXPECT_EQ(Normaliser(zero), 0.0);
    EXPECT_EQ(zero, Composition{});

    // Counts that cancel to 0: no division by zero.
    Composition cancel = Mix({{H2O, 0.5}, {CO2, -0.5}});
    EXPECT_EQ(Normaliser(cancel), 0.0);
    EXPECT_EQ(cancel, Mix({{H2O, 0.5}, {CO2, -0.5}}));

    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          1e7, -1e300};
    for (double v : bad) {
        Composition x = Mix({{H2O, 0.5}, {CO2, v}});
        const Composition before = x;
        EXPECT_TRUE(std::isnan(Normaliser(x))) << v;
        for (int i = 0; i < kSpeciesCount; ++i) {
            if (std::isnan(before[i])) {
                EXPECT_TRUE(std::isnan(x[i]));
            } else {
                EXPECT_EQ(x[i], before[i]);
            }
        }
    }
    // Each count fits, their sum does not.
    Composition big = Mix({{H2O, 5e6}, {CO2, 5e6}});
    EXPECT_TRUE(std::isnan(Normaliser(big)));
}

TEST(Counts, RoundToNearestAndRefuseWhatDoesNotFit)
{
    struct Case {
        double v;
        bool fits;
        std::int64_t count;
    };
    const Case cases[] = {
        {0.0, true, 0},
        // 0.0021·10¹² is 2099999999.9999998 as a double: truncation would lose a count.
        {0.0021 * 1e12, true, 2100000000},
        {0.9979 * 1e12, true, 997900000000},
        {-0.5, true, -1},
        {2.5, true, 3},
        {9.2233720368547748e18, true, 9223372036854774784},
        {-9.2233720368547758e18, true, std::numeric_limits<std::int64_t>::min()},
        {9.2233720368547758e18, false, 0},
        {1e300, false, 0},
        {-std::numeric_limits<double>::infinity(), false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
    };
    for (const Case& c : cases) {
        const auto n = ToCount(c.v);
        EXPECT_EQ(n.has_value(), c.fits) << c.v;
        if (n && c.fits) {
            EXPECT_EQ(*n, c.count) << c.v;
        }
    }
    EXPECT_EQ(AddCounts(1, 2), 3);
    EXPECT_FALSE(AddCounts(std::numeric_limits<std::int64_t>::max(), 1));
    EXPECT_FALSE(AddCounts(std::numeric_limits<std::int64_t>::min(), -1));
}
