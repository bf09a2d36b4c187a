#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

class PotentialTest : public ::testing::Test {
protected:
    void SetUp() override { StartModule(); }
};

// Vapour-like molar volume of x at (T, P) [cm³/mol].
double GasVolume(const Composition& x, double T, double P)
{
    RootTable roots = Volume(x, T, P);
    return VolumeChoice(roots, 0);
}

}  // namespace

TEST_F(PotentialTest, ChemicalPotentialOutsideItsDomain)
{
    const Composition x = Mix({{CO2, 0.3}, {CH4, 0.7}});
    const double b = bMixture(x);
    EXPECT_EQ(ChemicalPotential(CH4, x, 300.0, b), 0.0);
    EXPECT_EQ(ChemicalPotential(CH4, x, 300.0, 0.0), 0.0);
    EXPECT_EQ(ChemicalPotential(CH4, x, 0.0, 500.0), 0.0);
    EXPECT_EQ(ChemicalPotential(CH4, x, -10.0, 500.0), 0.0);
    EXPECT_NE(ChemicalPotential(CH4, x, 300.0, 500.0), 0.0);
    // A species that is not in the mixture has no finite potential (ln 0),
    // and an index outside the table names no species.
    EXPECT_EQ(ChemicalPotential(N2, x, 300.0, 500.0), 0.0);
    EXPECT_EQ(ChemicalPotential(-1, x, 300.0, 500.0), 0.0);
    EXPECT_EQ(ChemicalPotential(kSpeciesCount, x, 300.0, 500.0), 0.0);

    // aMixture and bMixture run before the domain test: the pair table is
    // left at the call's temperature even when the result is 0.
    aMixture(x, 300.0);
    const PairTable at300 = ap;
    aMixture(x, 200.0);
    EXPECT_EQ(ChemicalPotential(CH4, x, 300.0, 1.0), 0.0);
    EXPECT_EQ(ap, at300);
}

TEST_F(PotentialTest, PureFluidHasNoExcess)
{
    // Every kind, whatever M: a unit composition, and one species at exactly
    // one beside others (the count equals PrecisionFactor).
    const Composition cases[] = {Pure(CH4), Pure(H2O), Mix({{CH4, 1.0}, {C2H6, 0.3}})};
    for (const Composition& x : cases) {
        for (int kind : {0, 1, 2, 3, 4, 5, 9}) {
            EXPECT_EQ(Excess(kind, x, 300.0, 5.0, 123.4), 0.0) << kind;
        }
    }
}

TEST_F(PotentialTest, SpeciesWithoutCountTakeNoPart)
{
    const Composition base = Mix({{CH4, 0.6}, {C2H6, 0.4}});
    const double T = 300.0, P = 3.0;
    const double V = GasVolume(base, T, P);
    const double M[6] = {V,
                         Energy(base, T, V),
                         Enthalpy(base, T, V),
                         Entropy(base, T, V),
                         Helmholtz(base, T, V),
                         Gibbs(base, T, V)};
    // Count 0 (zero or tiny) and no count at all (NaN, beyond 64 bits) leave
    // both sums exactly as without the species; a counted N2 would move them
    // by x·M_N2 and x·ln x, well above the last digit.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double odd : {0.0, 1e-13, 4e-13, nan, 1e8}) {
        SCOPED_TRACE(odd);
        Composition x = base;
        x[N2] = odd;
        for (int kind = 0; kind <= 5; ++kind)
            EXPECT_EQ(Excess(kind, x, T, P, M[kind]), Excess(kind, base, T, P, M[kind])) << kind;
    }
    Composition counted = base;
    counted[N2] = 1e-9;
    EXPECT_NE(Excess(3, counted, T, P, M[3]), Excess(3, base, T, P, M[3]));
    // A non-countable fraction cannot make the mixture a pure fluid either.
    EXPECT_NE(Excess(0, base, T, P, M[0]), 0.0);
}

TEST_F(PotentialTest, ExcessVanishesAtLowPressure)
{
    // Every species far below its vapour pressure at 300 K: toward the ideal
    // gas, the energies and the entropy lose their excess, while the
    // excess volume tends to the second-virial difference
    // B − Σ x_i·B_i = −(a − Σ x_i·a_ii)/(R·T) (b is linear in x).
    const Composition x = Mix({{N2, 0.1}, {CH4, 0.6}, {C2H6, 0.3}});
    const double T = 300.0;
    double aPure = 0.0;
    for (int i : {N2, CH4, C2H6}) aPure += x[i] * aMixture(Pure(i), T);
    const double limitV = -(aMixture(x, T) - aPure) / (R * T);

    double last[6] = {};
    for (double P : {1e-3, 1e-4}) {
        SCOPED_TRACE(P);
        const double V = GasVolume(x, T, P);
        const double e[6] = {Excess(0, x, T, P, V),
                             Excess(1, x, T, P, Energy(x, T, V)),
                             Excess(2, x, T, P, Enthalpy(x, T, V)),
                             Excess(3, x, T, P, Entropy(x, T, V)),
                             Excess(4, x, T, P, Helmholtz(x, T, V)),
                             Excess(5, x, T, P, Gibbs(x, T, V))};
        // Second-order virial terms: relative P·B/(R·T) ≈ 1e-4 at 1e-3 MPa.
        EXPECT_REL(e[0], limitV, 5e-4);
        for (int kind = 1; kind <= 5; ++kind) {
            SCOPED_TRACE(kind);
            EXPECT_LT(std::fabs(e[kind]), 5e-2 * P / 1e-3);
            // A tenth at a tenth of the pressure, within 1 %; the Helmholtz
            // excess E_G − P·E_V loses its first order too and falls by a
            // hundred. A left-over mixing term or pure value would not scale.
            if (P < 1e-3) {
                EXPECT_NEAR(e[kind] / last[kind], kind == 4 ? 0.01 : 0.1, 1e-3);
            }
            last[kind] = e[kind];
        }
    }
}

TEST_F(PotentialTest, EachPureSpeciesOnItsOwnSideOfItsVapourPressure)
{
    // At 280 K and 1 MPa both pure species have three real roots: CO2 lies
    // below its vapour pressure (vapour-like root), H2O above (liquid-like).
    const double T = 280.0, P = 1.0;
    ASSERT_LT(P, SaturationPressure(CO2, T));
    ASSERT_GT(P, SaturationPressure(H2O, T));
    double root[2][2] = {};  // [species][0 vapour-like, 1 liquid-like]
    const int species[2] = {CO2, H2O};
    for (int s = 0; s < 2; ++s) {
        RootTable r = Volume(Pure(species[s]), T, P);
        for (int k = 0; k < 3; ++k) ASSERT_EQ(r[1][k], 0.0);
        root[s][0] = VolumeChoice(r, 0);
        root[s][1] = VolumeChoice(r, 2);
        ASSERT_GT(root[s][0], 2.0 * root[s][1]);
    }
    const Composition x = Mix({{CO2, 0.4}, {H2O, 0.6}});
    const double M = 1000.0;  // any mixture volume
    EXPECT_REL(Excess(0, x, T, P, M), M - 0.4 * root[0][0] - 0.6 * root[1][1], 1e-14);
}

TEST_F(PotentialTest, NegativeFractionHasNoMixingEntropy)
{
    // ln x_i of a counted negative fraction has no value: the neutral 0 for
    // the kinds with a mixing term, the plain difference for the others.
    const Composition x = Mix({{CH4, 1.2}, {C2H6, -0.2}});
    const double T = 300.0, P = 1.0;
    for (int kind : {3, 4, 5}) EXPECT_EQ(Excess(kind, x, T, P, 10.0), 0.0) << kind;
    EXPECT_TRUE(std::isfinite(Excess(1, x, T, P, 10.0)));
    EXPECT_NE(Excess(1, x, T, P, 10.0), 0.0);
}

TEST_F(PotentialTest, OtherKindsReturnTheMixtureValue)
{
    const Composition x = Mix({{CH4, 0.6}, {C2H6, 0.4}});
    EXPECT_EQ(Excess(6, x, 300.0, 3.0, 42.0), 42.0);
    EXPECT_EQ(Excess(-1, x, 300.0, 3.0, 42.0), 42.0);
}
