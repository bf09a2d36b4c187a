// The results of the thermodynamic-function windows for one chosen root: a
// state function with its ideal and excess parts, and the chemical
// potentials of the species present; and the roots that are no state of the
// fluid, for which nothing is evaluated.

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class RootResults : public ::testing::Test {
protected:
    void SetUp() override { StartModule(); }
};

double (*const kStateFunction[6])(const Composition&, double, double) = {
    nullptr, Energy, Enthalpy, Entropy, Helmholtz, Gibbs};

// Ammonia-synthesis gas: at 500 K and 30 MPa its roots are 2.116 (below the
// co-volume 18.07), −26.62 and 145.0 cm³/mol.
Composition SynthesisGas() { return Mix({{NH3, 0.25}, {H2, 0.75}}); }

}  // namespace

TEST_F(RootResults, WhatIsAStateOfTheFluid)
{
    const Composition x = SynthesisGas();
    const double b = bMixture(x);
    ASSERT_NEAR(b, 18.07, 0.01);
    const struct {
        const char* name;
        Composition x;
        double T, V;
        bool state;
    } cases[] = {
        {"gas root", x, 500.0, 145.0, true},
        {"just above b", x, 500.0, b * (1 + 1e-12), true},
        {"at b", x, 500.0, b, false},
        {"root below b", x, 500.0, 2.116, false},
        {"negative root", x, 500.0, -26.62, false},
        {"complex root, stored 0", x, 500.0, 0.0, false},
        {"0 K", x, 0.0, 145.0, false},
        {"below 0 K", x, -10.0, 145.0, false},
        {"infinite temperature", x, kInf, 145.0, false},
        {"temperature NaN", x, kNaN, 145.0, false},
        {"infinite volume", x, 500.0, kInf, false},
        {"volume NaN", x, 500.0, kNaN, false},
        {"cleared composition", Composition{}, 500.0, 145.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int kind = 1; kind <= 5; ++kind) {
            const StateFunctionParts parts = StateFunctionAtRoot(kind, c.x, c.T, 30.0, c.V);
            EXPECT_EQ(parts.state, c.state) << kind;
            if (!c.state) {
                EXPECT_FALSE(parts.split) << kind;
            }
        }
        EXPECT_EQ(ChemicalPotentialsAtRoot(c.x, c.T, c.V).has_value(), c.state);
    }
    // Nothing is evaluated at a root that is no state: the pair table keeps
    // the temperature of the last evaluation.
    StateFunctionAtRoot(kExcessGibbs, x, 500.0, 30.0, 145.0);
    const PairTable at500 = ap;
    StateFunctionAtRoot(kExcessGibbs, x, 300.0, 30.0, 2.116);
    ChemicalPotentialsAtRoot(x, 300.0, -26.62);
    EXPECT_EQ(ap, at500);

    // Kind 0 (the molar volume) and unknown kinds are no state function.
    for (int kind : {0, 6, -1}) EXPECT_FALSE(StateFunctionAtRoot(kind, x, 500.0, 30.0, 145.0).state);
}

TEST_F(RootResults, StateFunctionSplitsIntoIdealAndExcessParts)
{
    // The three real roots of propane + n-butane, above b, and the gas root
    // of 21 species: total and excess as the state functions and Excess give
    // them, the ideal part their difference.
    const struct {
        const char* name;
        Composition x;
        double T, P;
    } cases[] = {
        {"C3H8 + n-C4H10", Mix({{C3H8, 0.4}, {nC4H10, 0.6}}), 350.0, 1.5},
        {"21 species", AllSpecies(), 300.0, 10.0},
    };
    for (const auto& c : cases) {
        RootTable roots = Volume(c.x, c.T, c.P);
        for (int k = 0; k < 3; ++k) {
            if (roots[1][k] != 0.0) continue;
            const double V = roots[0][k];
            for (int kind = 1; kind <= 5; ++kind) {
                SCOPED_TRACE(std::string(c.name) + " root " + std::to_string(k) + " kind " +
                             std::to_string(kind));
                const StateFunctionParts parts = StateFunctionAtRoot(kind, c.x, c.T, c.P, V);
                ASSERT_TRUE(parts.state);
                ASSERT_TRUE(parts.split);
                const double M = kStateFunction[kind](c.x, c.T, V);
                EXPECT_EQ(parts.total, M);
                EXPECT_EQ(parts.excess, Excess(kind, c.x, c.T, c.P, M));
                EXPECT_EQ(parts.ideal, parts.total - parts.excess);
                EXPECT_NE(parts.excess, 0.0);
            }
        }
    }
}

TEST_F(RootResults, PureFluidHasAllOfItsValueInTheIdealPart)
{
    RootTable roots = Volume(Pure(CO2), 280.0, 5.0);
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(roots[1][k], 0.0);
        for (int kind = 1; kind <= 5; ++kind) {
            const StateFunctionParts parts = StateFunctionAtRoot(kind, Pure(CO2), 280.0, 5.0, roots[0][k]);
            ASSERT_TRUE(parts.state && parts.split);
            EXPECT_EQ(parts.excess, 0.0);
            EXPECT_EQ(parts.ideal, parts.total);
        }
    }
}

TEST_F(RootResults, NoSplitWhereASpeciesHasNoStateOfItsOwn)
{
    // At −1 MPa n-decane keeps a liquid root, hydrogen has none above its
    // co-volume: the mixture's total exists, its ideal and excess parts not.
    const Composition x = Mix({{nC10H22, 0.95}, {H2, 0.05}});
    RootTable roots = Volume(x, 300.0, -1.0);
    const double V = roots[0][0];
    ASSERT_NEAR(V, 203.5, 0.1);

    bool everySpeciesHadState = true;
    Excess(kExcessGibbs, x, 300.0, -1.0, 0.0, &everySpeciesHadState);
    EXPECT_FALSE(everySpeciesHadState);
    for (int kind = 1; kind <= 5; ++kind) {
        const StateFunctionParts parts = StateFunctionAtRoot(kind, x, 300.0, -1.0, V);
        EXPECT_TRUE(parts.state) << kind;
        EXPECT_EQ(parts.total, kStateFunction[kind](x, 300.0, V)) << kind;
        EXPECT_FALSE(parts.split) << kind;
    }

    // The flag over pressures: every species has a state at a positive
    // pressure, none at P = 0 (the cubic is not solved).
    const struct {
        double P;
        bool expected;
    } flags[] = {{5.0, true}, {0.0, false}, {-1.0, false}};
    for (const auto& f : flags) {
        bool flag = !f.expected;
        Excess(kExcessEntropy, x, 300.0, f.P, 0.0, &flag);
        EXPECT_EQ(flag, f.expected) << f.P;
    }
    bool flag = true;
    Excess(kExcessEntropy, x, 0.0, 5.0, 0.0, &flag);
    EXPECT_FALSE(flag) << "0 K";
}

TEST_F(RootResults, ChemicalPotentialsOfThePresentSpeciesAddUpToTheGibbsEnergy)
{
    const struct {
        const char* name;
        Composition x;
        double T, P;
        std::vector<SpeciesIndex> listed;
    } cases[] = {
        {"CH4 + n-C4H10", Mix({{nC4H10, 0.3}, {CH4, 0.7}}), 298.15, 5.0, {CH4, nC4H10}},
        {"pure CO2", Pure(CO2), 280.0, 5.0, {CO2}},
        // A negative fraction is left out of the list, not of the mixture.
        {"negative fraction", Mix({{CH4, 0.9}, {C2H6, 0.15}, {N2, -0.05}}), 300.0, 5.0, {CH4, C2H6}},
        {"21 species", AllSpecies(), 300.0, 10.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RootTable roots = Volume(c.x, c.T, c.P);
        const double V = VolumeChoice(roots, 0);
        const auto mu = ChemicalPotentialsAtRoot(c.x, c.T, V);
        ASSERT_TRUE(mu.has_value());
        std::vector<SpeciesIndex> listed;
        double sum = 0.0;
        for (const SpeciesPotential& p : *mu) {
            listed.push_back(p.species);
            EXPECT_EQ(p.mu, ChemicalPotential(p.species, c.x, c.T, V));
            sum += c.x[p.species] * p.mu;
        }
        if (c.listed.empty()) {
            EXPECT_EQ(listed.size(), 21u);
        } else {
            EXPECT_EQ(listed, c.listed);
        }
        // Σ x_k·μ_k = G holds for fractions adding up to one.
        if (c.x[N2] >= 0.0) {
            EXPECT_NEAR(sum, Gibbs(c.x, c.T, V), 1e-9 * std::fabs(sum));
        }
    }
}
