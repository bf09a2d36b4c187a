#include <gtest/gtest.h>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

TEST(Mixture, PengRobinsonConstants)
{
    EXPECT_NEAR(PengRobinsonX(), 2.951373, 1e-6);
    EXPECT_NEAR(OmegaA(), 0.4572355, 1e-7);
    EXPECT_NEAR(OmegaB(), 0.0777961, 1e-7);
}

TEST(Mixture, PureMethane)
{
    StartModule();
    const Composition x = Pure(CH4);
    EXPECT_REL(bMixture(x), 26.80160, 5e-7);
    EXPECT_REL(aMixture(x, 300.0), 202189.0, 5e-7);
    EXPECT_REL(aMixture(x, 190.56), 249579.8, 5e-7);
    EXPECT_REL(Pressure(x, 300.0, 100.0), 20.26760, 5e-7);
    EXPECT_REL(Temperature(x, 10.0, 200.0), 293.5416, 5e-7);
}

TEST(Mixture, CarbonDioxideWithMethane)
{
    StartModule();
    const Composition x = Mix({{CO2, 0.5}, {CH4, 0.5}});
    EXPECT_REL(aMixture(x, 300.0), 277573.5, 5e-7);
    EXPECT_REL(ap[1][1], 400116.8, 5e-7);
    EXPECT_REL(ap[9][9], 202189.0, 5e-7);
    EXPECT_REL(ap[1][9], 253994.1, 5e-7);
    EXPECT_EQ(ap[1][9], ap[9][1]);
    // Absent species still get their row of the pair table and their b_i.
    EXPECT_GT(ap[0][20], 0.0);
    EXPECT_REL(bMixture(x), 26.72783, 5e-7);
    EXPECT_GT(bp[20], 0.0);
    EXPECT_REL(Pressure(x, 300.0, 200.0), 8.841460, 5e-7);
    EXPECT_REL(Temperature(x, 10.0, 200.0), 319.4676, 5e-7);
}

TEST(Mixture, ScalingAndZeroTemperature)
{
    const Composition x = Mix({{CO2, 0.2}, {N2, 0.1}, {CH4, 0.6}, {C3H8, 0.1}});
    Composition cx = x;
    for (double& v : cx) v *= 3.0;
    EXPECT_REL(aMixture(cx, 250.0), 9.0 * aMixture(x, 250.0), 1e-14);
    EXPECT_REL(bMixture(cx), 3.0 * bMixture(x), 1e-14);

    // At T = 0 the temperature function is (1 + κ)².
    aMixture(x, 0.0);
    const double omega = Acentric[CH4];
    const double kappa = 0.37464 + 1.54226 * omega - 0.26992 * omega * omega;
    const double ac = OmegaA() * R * R * Tcrit[CH4] * Tcrit[CH4] / Pcrit[CH4];
    EXPECT_REL(ap[CH4][CH4], ac * (1 + kappa) * (1 + kappa), 1e-14);
}

TEST(Mixture, PressureAtAndBelowCoVolume)
{
    const Composition x = Pure(CH4);
    aMixture(x, 123.0);
    const double before = ap[CH4][CH4];
    const double b = bMixture(x);
    EXPECT_EQ(Pressure(x, 300.0, b), 0.0);
    EXPECT_EQ(Pressure(x, 300.0, b / 2), 0.0);
    EXPECT_EQ(ap[CH4][CH4], before);  // a was not evaluated at 300 K
}

TEST(Mixture, EmptyComposition)
{
    const Composition x{};
    EXPECT_EQ(aMixture(x, 300.0), 0.0);
    EXPECT_EQ(bMixture(x), 0.0);
    EXPECT_REL(Pressure(x, 300.0, 1000.0), R * 300.0 / 1000.0, 1e-15);
    EXPECT_EQ(Pressure(x, 300.0, 0.0), 0.0);
    EXPECT_EQ(Pressure(x, 300.0, -5.0), 0.0);
    bool converged = false;
    EXPECT_REL(Temperature(x, 1.0, 1000.0, &converged), 120.2722, 5e-7);
    EXPECT_TRUE(converged);
}

TEST(Mixture, TemperatureBelowCoVolumeIsNoSolution)
{
    // Below b the residual is P at every temperature: the iteration creeps
    // towards T_A + 20 without finding a state, and must say so.
    bool converged = true;
    EXPECT_REL(Temperature(Pure(CH4), 10.0, 20.0, &converged), 11.81957, 5e-7);
    EXPECT_FALSE(converged);
    // P = 0 below b: every residual is zero, the first step is 0/0.
    converged = true;
    Temperature(Pure(CH4), 0.0, 20.0, &converged);
    EXPECT_FALSE(converged);
}

TEST(Mixture, TemperatureInvertsPressure)
{
    struct Case {
        const char* name;
        Composition x;
        double T, V;
    };
    const Case cases[] = {
        {"methane gas", Pure(CH4), 300.0, 500.0},
        {"methane dense", Pure(CH4), 200.0, 45.0},
        {"water liquid-like", Pure(H2O), 400.0, 22.0},
        {"hydrogen hot", Pure(H2), 900.0, 3000.0},
        {"CO2-CH4", Mix({{CO2, 0.5}, {CH4, 0.5}}), 260.0, 150.0},
        {"natural gas", AllSpecies(), 320.0, 300.0},
        {"natural gas dense", AllSpecies(), 250.0, 70.0},
        {"heavy alkanes", Mix({{nC6H14, 0.3}, {nC7H16, 0.3}, {nC10H22, 0.4}}), 500.0, 250.0},
        // Negative pressures: the first start point lies below 0 K.
        {"methane at -1 MPa", Pure(CH4), 105.176, 200.0},
        {"methane liquid under tension", Pure(CH4), 100.0, 40.0},
        {"water under tension", Pure(H2O), 300.0, 22.0},
        {"CO2-CH4 under tension", Mix({{CO2, 0.5}, {CH4, 0.5}}), 150.0, 60.0},
        {"natural gas near b", AllSpecies(), 200.0, 45.0},
        {"n-decane near 0 K", Pure(nC10H22), 1.0, 2000.0},
        // Very large pressures.
        {"methane hot and dense", Pure(CH4), 5000.0, 27.0},
        {"methane just above b", Pure(CH4), 300.0, 26.8017},
        {"hydrogen dilute", Pure(H2), 50.0, 1e6},
        {"methane at its critical point", Pure(CH4), 190.56, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double P = Pressure(c.x, c.T, c.V);
        bool converged = false;
        // 1e-9 relative: the secant stops at |ΔT/T| < 1e-12 on a smooth residual.
        const double T = Temperature(c.x, P, c.V, &converged);
        EXPECT_REL(T, c.T, 1e-9);
        ASSERT_TRUE(converged) << "P = " << P;
        // Converged means the pressure comes back to 1e-9 of the equation's terms.
        const double b = bMixture(c.x);
        EXPECT_LE(std::fabs(Pressure(c.x, T, c.V) - P), 1e-9 * (std::fabs(P) + R * T / (c.V - b)));
    }
    bool converged = false;
    EXPECT_NEAR(Temperature(Pure(CH4), -1.0, 200.0, &converged), 105.176, 1e-3);
    EXPECT_TRUE(converged);
}

TEST(Mixture, DadTMatchesDifferenceOfA)
{
    StartModule();
    {
        const Composition x = Pure(CH4);
        EXPECT_REL(dadT(x, 300.0), -368.61236, 5e-8);
        EXPECT_REL(ap[CH4][CH4], 202189.013, 5e-9);
    }
    EXPECT_REL(dadT(Mix({{CO2, 0.5}, {CH4, 0.5}}), 300.0), -591.28040, 5e-8);

    struct Case {
        const char* name;
        Composition x;
        double T;
    };
    // Several non-zero k_ij each.
    const Case cases[] = {
        {"CO2-N2-CH4-C2H6", Mix({{CO2, 0.1}, {N2, 0.2}, {CH4, 0.5}, {C2H6, 0.2}}), 280.0},
        {"alkanes", Mix({{CH4, 0.4}, {C3H8, 0.2}, {iC4H10, 0.1}, {nC4H10, 0.1}, {nC10H22, 0.2}}), 450.0},
        {"all species", AllSpecies(), 350.0},
        {"with hydrogen and water", Mix({{H2O, 0.3}, {H2, 0.3}, {CO2, 0.2}, {CH4, 0.2}}), 600.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double h = 1e-4;
        const double fd = (aMixture(c.x, c.T + h) - aMixture(c.x, c.T - h)) / (2 * h);
        // Central difference of a ≈ 10⁵ over 2e-4 K leaves about 1e-7 relative.
        EXPECT_REL(dadT(c.x, c.T), fd, 1e-6);
    }
}

TEST(Mixture, DadTOfEmptyCompositionStillWritesDiagonal)
{
    ap = {};
    EXPECT_EQ(dadT(Composition{}, 300.0), 0.0);
    for (int i = 0; i < kSpeciesCount; ++i) EXPECT_GT(ap[i][i], 0.0);
    // It computes every a_ii itself: whatever the pair table held before
    // does not change the result.
    const Composition x = Mix({{CO2, 0.3}, {CH4, 0.7}});
    for (auto& row : ap) row.fill(-1.0);
    const double fromGarbage = dadT(x, 300.0);
    aMixture(x, 300.0);
    const double diagCO2 = ap[CO2][CO2];
    EXPECT_EQ(dadT(x, 300.0), fromGarbage);
    EXPECT_EQ(ap[CO2][CO2], diagCO2);
}
