#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

TEST(Fugacity, PureMethane)
{
    const Composition x = Pure(CH4);
    const SpeciesTable f = Fugacities(x, 300.0, 10.0, 208.00707);
    EXPECT_REL(Coefficient[CH4], 0.8230154, 5e-7);
    EXPECT_REL(std::log(Coefficient[CH4]), -0.1947803, 5e-7);
    EXPECT_REL(f[CH4], 8.230154, 5e-7);
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (i == CH4) continue;
        EXPECT_EQ(Coefficient[i], 1.0);
        EXPECT_EQ(f[i], 0.0);
    }
}

TEST(Fugacity, CarbonDioxideWithMethane)
{
    const SpeciesTable f = Fugacities(Mix({{CO2, 0.5}, {CH4, 0.5}}), 300.0, 10.0, 169.13653);
    EXPECT_REL(Coefficient[CO2], 0.5812161, 5e-7);
    EXPECT_REL(Coefficient[CH4], 0.8772548, 5e-7);
    EXPECT_REL(f[CO2], 2.906080, 5e-7);
    EXPECT_REL(f[CH4], 4.386274, 5e-7);
}

TEST(Fugacity, InvalidStatesFallBack)
{
    const Composition x = Mix({{CO2, 0.5}, {CH4, 0.5}});
    const double b = bMixture(x);
    struct Case {
        const char* name;
        double T, P, V;
    };
    const Case cases[] = {
        {"T = 0", 0.0, 10.0, 200.0},
        {"P = 0", 300.0, 0.0, 200.0},
        {"V = b", 300.0, 10.0, b},
        {"V = 0 (complex root)", 300.0, 10.0, 0.0},
        // A negative pressure gives no fugacities, not negative ones.
        {"P < 0", 300.0, -1.0, 200.0},
        {"P NaN", 300.0, std::nan(""), 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Coefficient.fill(0.5);
        const SpeciesTable f = Fugacities(x, c.T, c.P, c.V);
        for (int i = 0; i < kSpeciesCount; ++i) {
            EXPECT_EQ(Coefficient[i], 1.0);
            EXPECT_EQ(f[i], 0.0);
        }
    }
}

TEST(Fugacity, UncomputableLogarithmFallsBackPerSpecies)
{
    // Just above b, ln(V/(V − b)) is huge: |ln φ| ≥ 227 gives φ = 1, f = x·P.
    const Composition x = Pure(CH4);
    const double b = bMixture(x);
    const SpeciesTable f = Fugacities(x, 300.0, 10.0, b * (1 + 1e-15));
    EXPECT_EQ(Coefficient[CH4], 1.0);
    EXPECT_EQ(f[CH4], 10.0);
}

TEST(Fugacity, EmptyCompositionAndAbsentSpecies)
{
    Coefficient.fill(0.25);
    const SpeciesTable f = Fugacities(Composition{}, 300.0, 1.0, 1000.0);
    for (int i = 0; i < kSpeciesCount; ++i) {
        EXPECT_EQ(Coefficient[i], 1.0);
        EXPECT_EQ(f[i], 0.0);
    }
}

TEST(Fugacity, AgreesWithTheCompressibilityForm)
{
    // ln φ_i = (b_i/b)(Z − 1) − ln(Z − B) − A/(2√2·B)·(S_i/a − b_i/b)·
    //          ln[(Z + (1 + √2)B)/(Z + (1 − √2)B)], with V a root at (T, P).
    const Composition x = AllSpecies();
    const double T = 280.0, P = 5.0;
    RootTable t = Volume(x, T, P);
    const double V = VolumeChoice(t, 0);
    Fugacities(x, T, P, V);
    const SpeciesTable phi = Coefficient;
    const double a = aMixture(x, T), b = bMixture(x);
    const double Z = P * V / (R * T), A = a * P / (R * T * R * T), B = b * P / (R * T);
    const double s2 = std::sqrt(2.0);
    for (int i = 0; i < kSpeciesCount; ++i) {
        double S = 0;
        for (int k = 0; k < kSpeciesCount; ++k) S += 2 * x[k] * ap[k][i];
        const double lnPhi = bp[i] / b * (Z - 1) - std::log(Z - B) -
                             A / (2 * s2 * B) * (S / a - bp[i] / b) *
                                 std::log((Z + (1 + s2) * B) / (Z + (1 - s2) * B));
        // V is a root to ~1e-12, so both forms agree to about 1e-9.
        EXPECT_NEAR(std::log(phi[i]), lnPhi, 1e-9) << SpeciesName(i);
    }
}

TEST(Fugacity, CoefficientsAsComputedPastTheFallbackThreshold)
{
    // A natural gas compressed to near its co-volume: ln φ_i of 200 to 600
    // (where Fugacities falls back to φ = 1 from 227 on) and beyond the
    // double range. The compressibility form, written here on its own,
    // gives ln φ_i; the coefficient is exp(ln φ_i) while a double holds it.
    const Composition x = Mix({{N2, 0.01}, {CO2, 0.02}, {CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.03}, {nC4H10, 0.02}});
    const double T = 280.0;
    struct Case {
        const char* name;
        double P;
        bool representable;  // every species' φ and f are doubles
    };
    const Case cases[] = {
        {"2e4 MPa: ln φ 205 to 615", 2e4, true},
        {"1e5 MPa: ln φ past 709", 1e5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RootTable t = Volume(x, T, c.P);
        const double V = VolumeChoice(t, 0);
        const SpeciesTable lnPhi = LnFugacityCoefficients(x, T, c.P, V);
        const auto rows = FugacitiesAsComputed(x, T, c.P, V);
        const double a = aMixture(x, T), b = bMixture(x);
        const double Z = c.P * V / (R * T), A = a * c.P / (R * T * R * T), B = b * c.P / (R * T);
        const double s2 = std::sqrt(2.0);
        int pastThreshold = 0;
        for (int i = 0; i < kSpeciesCount; ++i) {
            if (x[i] == 0.0) {
                EXPECT_TRUE(std::isnan(lnPhi[i]));
                continue;
            }
            double S = 0;
            for (int k = 0; k < kSpeciesCount; ++k) S += 2 * x[k] * ap[k][i];
            const double expected = bp[i] / b * (Z - 1) - std::log(Z - B) -
                                    A / (2 * s2 * B) * (S / a - bp[i] / b) *
                                        std::log((Z + (1 + s2) * B) / (Z + (1 - s2) * B));
            // Near b the root's last digits weigh 1e-12 of the terms.
            EXPECT_NEAR(lnPhi[i], expected, 1e-9 * std::fabs(expected)) << SpeciesName(i);
            if (std::fabs(lnPhi[i]) >= 227.0) ++pastThreshold;
            EXPECT_TRUE(rows[i].number);
            EXPECT_EQ(rows[i].representable, c.representable) << SpeciesName(i);
            if (c.representable) {
                EXPECT_NE(rows[i].coefficient, 1.0);
                EXPECT_REL(rows[i].coefficient, std::exp(expected), 1e-9 * std::fabs(expected));
                EXPECT_REL(rows[i].fugacityMPa, x[i] * rows[i].coefficient * c.P, 1e-15);
            }
        }
        EXPECT_GE(pastThreshold, 3);
    }
    // Where ln φ is no number (no state) the row says so; absent species too.
    const auto none = FugacitiesAsComputed(x, T, -1.0, 100.0);
    EXPECT_FALSE(none[CH4].number || none[CH4].representable);
}

TEST(Fugacity, DiluteGasDownToTheSmallestPressureWhoseRootIsADouble)
{
    // Far below any pressure of interest the gas is ideal: φ_i = 1 to
    // rounding and f_i = x_i·P, as long as the root V ≈ R·T/P is a double.
    // V² passes the double range from about 1e-151 MPa on, 2·V from about
    // 3e-305 MPa; neither may turn the coefficients into no number.
    const Composition x = Mix({{CH4, 0.9}, {nC10H22, 0.1}});
    const double T = 350.0;
    const double Pmin = 1.01 * R * T / std::numeric_limits<double>::max();
    for (double P : {1e-100, 1e-200, 1e-300, 3e-305, Pmin}) {
        SCOPED_TRACE(P);
        RootTable t = Volume(x, T, P);
        const double V = VolumeChoice(t, 0);
        ASSERT_TRUE(std::isfinite(V));
        const SpeciesTable lnPhi = LnFugacityCoefficients(x, T, P, V);
        const auto rows = FugacitiesAsComputed(x, T, P, V);
        for (int i : {CH4, nC10H22}) {
            // ln φ_i is of order P/(R·T)·b_i: what remains is the rounding of
            // ln Z, some 1e-16, while a volume term off by a factor V would
            // weigh a/(R·T·b) ≈ 1e2.
            EXPECT_NEAR(lnPhi[i], 0.0, 1e-14) << SpeciesName(i);
            EXPECT_TRUE(rows[i].number && rows[i].representable) << SpeciesName(i);
            EXPECT_NEAR(rows[i].coefficient, 1.0, 1e-14) << SpeciesName(i);
            EXPECT_REL(rows[i].fugacityMPa, x[i] * P, 1e-14);
        }
    }
}
