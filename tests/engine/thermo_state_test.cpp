#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

class StateFunctionTest : public ::testing::Test {
protected:
    void SetUp() override { StartModule(); }
};

using StateFunction = double (*)(const Composition&, double, double);

struct Named {
    const char* name;
    StateFunction f;
};

constexpr Named kVolumeDomainFunctions[] = {
    {"Entropy", Entropy}, {"Helmholtz", Helmholtz}, {"Enthalpy", Enthalpy}, {"Gibbs", Gibbs}};
constexpr Named kAllFunctions[] = {{"Entropy", Entropy},   {"Helmholtz", Helmholtz},
                                   {"Enthalpy", Enthalpy}, {"Energy", Energy},
                                   {"Gibbs", Gibbs}};

}  // namespace

TEST_F(StateFunctionTest, ZeroOutsideTheirDomains)
{
    const Composition x = Mix({{CO2, 0.3}, {CH4, 0.7}});
    const double b = bMixture(x);
    for (const Named& n : kVolumeDomainFunctions) {
        SCOPED_TRACE(n.name);
        EXPECT_EQ(n.f(x, 300.0, b), 0.0);
        EXPECT_EQ(n.f(x, 300.0, 0.5 * b), 0.0);
        EXPECT_NE(n.f(x, 300.0, 1.001 * b), 0.0);
    }
    for (const Named& n : kAllFunctions) {
        SCOPED_TRACE(n.name);
        for (double T : {0.0, -50.0, std::numeric_limits<double>::quiet_NaN()})
            EXPECT_EQ(n.f(x, T, 500.0), 0.0);
        EXPECT_EQ(n.f(x, 300.0, std::numeric_limits<double>::quiet_NaN()), 0.0);
    }
}

TEST_F(StateFunctionTest, EnergyReachesBelowTheCoVolume)
{
    const Composition x = Mix({{CO2, 0.3}, {CH4, 0.7}});
    const double b = bMixture(x);
    // U has no ln((V − b)/V): it runs on continuously through V = b ...
    const double atB = Energy(x, 300.0, b);
    EXPECT_TRUE(std::isfinite(atB));
    EXPECT_NEAR(Energy(x, 300.0, b * (1 + 1e-9)), atB, 1e-4);
    EXPECT_TRUE(std::isfinite(Energy(x, 300.0, 0.5 * b)));
    // ... down to (√2 − 1)·b, below which L has no real value: the neutral 0.
    const double vLog = (std::sqrt(2.0) - 1.0) * b;
    EXPECT_EQ(Energy(x, 300.0, vLog), 0.0);
    EXPECT_EQ(Energy(x, 300.0, 0.3 * b), 0.0);
    EXPECT_EQ(Energy(x, 300.0, 0.0), 0.0);
    EXPECT_EQ(Energy(x, 300.0, -10.0), 0.0);
}

TEST_F(StateFunctionTest, EmptyCompositionHasNoState)
{
    // b = 0 puts b in a denominator times L = ln 1 = 0: 0/0 without the
    // domain rule. The composition window's "clear" leaves exactly this.
    const Composition x{};
    for (const Named& n : kAllFunctions) EXPECT_EQ(n.f(x, 300.0, 1000.0), 0.0) << n.name;
    EXPECT_EQ(ChemicalPotential(CH4, x, 300.0, 1000.0), 0.0);
}

TEST_F(StateFunctionTest, DepartureVanishesAtLargeVolume)
{
    // The terms in b, a and a′ fall off like b/V and a/(R·T·V); compare with
    // the ideal-gas mixture at (T, V), whose mixing sum for a unit
    // composition is ln(0.1·V/(R·T)).
    struct Case {
        const char* name;
        Composition x;
    };
    const Case cases[] = {{"methane", Pure(CH4)},
                          {"CO2 + CH4 + C3H8", Mix({{CO2, 0.2}, {CH4, 0.7}, {C3H8, 0.1}})}};
    const double T = 320.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double mixing = 0.0;
        for (double xi : c.x)
            if (xi > 0) mixing += xi * std::log(0.1 / (xi * R * T));
        const double sIg = IdealGas(1, c.x, T), hIg = IdealGas(2, c.x, T);
        double lastS = 0.0, lastG = 0.0;
        for (double V : {1e4, 1e6, 1e8}) {
            SCOPED_TRACE(V);
            const double M = mixing + std::log(V);
            const double dS = Entropy(c.x, T, V) - (sIg + R * M);
            const double dG = Gibbs(c.x, T, V) - (hIg - T * sIg - R * T * M);
            if (V > 1e4) {
                // Shrinks like 1/V: a factor 100 per step, within 20 %.
                EXPECT_NEAR(dS / lastS, 0.01, 0.002);
                EXPECT_NEAR(dG / lastG, 0.01, 0.002);
            }
            lastS = dS, lastG = dG;
        }
        EXPECT_LT(std::fabs(lastS), 1e-5);
        EXPECT_LT(std::fabs(lastG), 1e-2);
    }
}

TEST_F(StateFunctionTest, NegativeAndZeroFractionsStayOutOfTheMixingSum)
{
    // ln of a zero or negative partial pressure would make every result NaN.
    const Composition x = Mix({{CH4, 1.2}, {C2H6, -0.2}});
    for (const Named& n : kAllFunctions) EXPECT_TRUE(std::isfinite(n.f(x, 300.0, 500.0))) << n.name;
}

TEST_F(StateFunctionTest, SpeciesWithoutACountStayOutOfTheMixingSum)
{
    // N2 beside pure CH4 at T = 300 K, V = 1000 cm³/mol. Counted, one count
    // (1e-12) adds R·x·(ln(0.1·V/(x·R·T)) + S°) ≈ 4e-10 to S and −1.2e-7 to
    // A and G through M and S_ig, and 1e-13 taken into M would still add
    // ~8e-11 and ~2.5e-8; without a count (1e-13, 4e-13) only a and b move,
    // by about 1e-13 of their size: S by ≤ 3e-13, A and G by ≤ 1.6e-10.
    const double T = 300.0, V = 1000.0;
    const Composition pure = Pure(CH4);
    struct Case {
        double xN2;
        bool counted;
    };
    for (const Case c : {Case{1e-13, false}, Case{4e-13, false}, Case{1e-12, true}}) {
        SCOPED_TRACE(c.xN2);
        Composition x = pure;
        x[N2] = c.xN2;
        const double dS = Entropy(x, T, V) - Entropy(pure, T, V);
        const double dA = Helmholtz(x, T, V) - Helmholtz(pure, T, V);
        const double dG = Gibbs(x, T, V) - Gibbs(pure, T, V);
        if (c.counted) {
            EXPECT_GT(dS, 2e-10);
            EXPECT_LT(dA, -5e-8);
            EXPECT_LT(dG, -5e-8);
        } else {
            EXPECT_LT(std::fabs(dS), 1e-11);
            EXPECT_LT(std::fabs(dA), 2e-9);
            EXPECT_LT(std::fabs(dG), 2e-9);
        }
    }
}

TEST_F(StateFunctionTest, TablesLeftAtTheCallsTemperature)
{
    const Composition x = Mix({{CO2, 0.3}, {CH4, 0.7}});
    aMixture(x, 200.0);
    const auto at300 = [&] {
        aMixture(x, 300.0);
        return ap;
    }();
    for (const Named& n : kVolumeDomainFunctions) {
        aMixture(x, 200.0);
        n.f(x, 300.0, 1.0);  // outside the domain: the tables are still refreshed
        EXPECT_EQ(ap, at300) << n.name;
    }
    aMixture(x, 200.0);
    const auto at200 = ap;
    EXPECT_EQ(Energy(x, 300.0, -1.0), 0.0);
    EXPECT_EQ(ap, at200);  // Energy touches nothing outside its domain
}
