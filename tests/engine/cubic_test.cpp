/*
 * Checks CubicEquation, which solves x³ + p·x² + q·x + r = 0 into a RootTable whose row 0 holds
 * real parts and row 1 imaginary parts, and the routines built on it. Roots are checked against
 * known values and by substitution; VolumeChoice picks a volume from the table by index; Volume
 * sets up the cubic of a fluid state and its co-volume; Pressure must give back the pressure at
 * each root above that co-volume; Density converts molar volume. Volume also writes the shared
 * pair table ap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

// Expected roots follow the solver's own order, so a case fixes that order too, as in {2, 1, 4}
// for the roots 1, 2 and 4.
struct CubicCase {
    const char* name;
    double p, q, r;
    double re[3], im[3];
};

// Roots to about 1e-12: the closed forms lose a few digits to cancellation.
void ExpectRoots(const RootTable& t, const CubicCase& c)
{
    // The comparison goes index by index, so a root in the wrong slot fails even if it solves the
    // cubic.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(t[0][k], c.re[k], 1e-12) << "real part of root " << k;
        EXPECT_NEAR(t[1][k], c.im[k], 1e-12) << "imaginary part of root " << k;
    }
}

// Each root put back into the cubic gives 0 to rounding of its largest term.
void ExpectRootsSolve(const RootTable& t, double p, double q, double r)
{
    for (int k = 0; k < 3; ++k) {
        const std::complex<double> z(t[0][k], t[1][k]);
        const std::complex<double> f = ((z + p) * z + q) * z + r;
        // The 1.0 keeps the bound usable at a zero root: for p = 0, q = −1, r = 0 the root 0 gives
        // scale 0 and a bound of 1e-14.
        const double scale = std::abs(z * z * z) + std::abs(p * z * z) + std::abs(q * z) + std::abs(r);
        EXPECT_LE(std::abs(f), 1e-14 * (1.0 + scale)) << p << " " << q << " " << r << " root " << k;
    }
}

}  // namespace

TEST(Cubic, RootsInEveryRegime)
{
    const CubicCase cases[] = {
        {"three real roots 1 2 4", -7, 14, -8, {2, 1, 4}, {0, 0, 0}},
        {"P > 0: -1 and 1±2i", -1, 3, 5, {-1, 1, 1}, {0, -2, 2}},
        {"P < 0, w > 1: 3 and -1.5±0.5i", 0, -6.5, -7.5, {3, -1.5, -1.5}, {0, -0.5, 0.5}},
        {"P < 0, w < -1: -3 and 1.5±0.5i", 0, -6.5, 7.5, {-3, 1.5, 1.5}, {0, 0.5, -0.5}},
        {"double root, w = -1", 0, -3, 2, {1, -2, 1}, {0, 0, 0}},
        {"double root, w = 1", 0, -3, -2, {-1, -1, 2}, {0, 0, 0}},
        // Depressed cubics with P·Q = 0 have roots too.
        {"Q = 0, three real roots 1 2 3", -6, 11, -6, {2, 1, 3}, {0, 0, 0}},
        {"Q = 0, P < 0: 0 and ±1", 0, -1, 0, {0, -1, 1}, {0, 0, 0}},
        {"Q = 0, P > 0: 0 and ±2i", 0, 4, 0, {0, 0, 0}, {0, -2, 2}},
        {"P = 0: cube root of -1", 0, 0, 1, {-1, 0.5, 0.5}, {0, -std::sqrt(3.0) / 2, std::sqrt(3.0) / 2}},
        {"P = 0, shifted: (x-2)³ = 8", -6, 12, -16, {4, 1, 1}, {0, -std::sqrt(3.0), std::sqrt(3.0)}},
        {"triple root 2", -6, 12, -8, {2, 2, 2}, {0, 0, 0}},
    };
    for (const CubicCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRoots(CubicEquation(c.p, c.q, c.r), c);
        ExpectRootsSolve(CubicEquation(c.p, c.q, c.r), c.p, c.q, c.r);
    }
}

// Larger coefficients such as −3e5 need the looser 1e-9 bound, scaled by |r| and |q·z| instead of
// every term.
TEST(Cubic, EveryRootSolvesTheCubic)
{
    const double coeffs[][3] = {{-7, 14, -8}, {-1, 3, 5}, {0, -6.5, -7.5}, {0, -6.5, 7.5},
                                {3, -2, -1e3}, {-250, 1.2e4, -3e5}, {0.5, -7, 2}};
    for (const auto& c : coeffs) {
        const RootTable t = CubicEquation(c[0], c[1], c[2]);
        for (int k = 0; k < 3; ++k) {
            const std::complex<double> z(t[0][k], t[1][k]);
            const std::complex<double> f = ((z + c[0]) * z + c[1]) * z + c[2];
            EXPECT_LT(std::abs(f), 1e-9 * (1 + std::abs(c[2]) + std::abs(c[1] * z)))
                << c[0] << " " << c[1] << " " << c[2] << " root " << k;
        }
    }
}

TEST(Cubic, VolumeChoice)
{
    RootTable t = CubicEquation(-7, 14, -8);
    // Index 0 takes the largest real root and index 2 the smallest: 4 and 1 of 1, 2, 4.
    EXPECT_NEAR(VolumeChoice(t, 0), 4, 1e-12);
    EXPECT_NEAR(VolumeChoice(t, 2), 1, 1e-12);

    t = CubicEquation(0, -3, 2);
    EXPECT_NEAR(VolumeChoice(t, 0), 1, 1e-12);
    EXPECT_NEAR(VolumeChoice(t, 2), -2, 1e-12);

    t = CubicEquation(-1, 3, 5);
    // With only one real root, both indices give it.
    EXPECT_NEAR(VolumeChoice(t, 0), -1, 1e-12);
    EXPECT_NEAR(VolumeChoice(t, 2), -1, 1e-12);
    // VolumeChoice writes into the table: the complex pair's real parts read 0 after the call.
    EXPECT_EQ(t[0][1], 0.0);
    EXPECT_EQ(t[0][2], 0.0);
}

TEST(Cubic, VolumeAtZeroPressureIsAllZero)
{
    RootTable t = Volume(Pure(CH4), 300.0, 0.0);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(t[row][k], 0.0);
    EXPECT_EQ(VolumeChoice(t, 0), 0.0);
    EXPECT_EQ(VolumeChoice(t, 2), 0.0);
    // Volume refreshes the pair table even then.
    EXPECT_REL(ap[CH4][CH4], 202189.0, 5e-7);
}

TEST(Cubic, RootsBelowCoVolumeAreNoState)
{
    // Pure hydrogen at 300 K and 0.1 MPa: real roots near 4.16, -27.5 and
    // 24950 cm³/mol with b ≈ 16.35; only the last is a state of the fluid.
    RootTable t = Volume(Pure(H2), 300.0, 0.1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t[1][k], 0.0);
    std::array<double, 3> re = t[0];
    std::sort(re.begin(), re.end());
    EXPECT_NEAR(re[0], -27.5, 0.1);
    EXPECT_NEAR(re[1], 4.16, 0.01);
    EXPECT_NEAR(re[2], 24950, 5);
    EXPECT_NEAR(t.coVolume, 16.35, 0.01);
    // The copy is taken before VolumeChoice, whose changes to the table would otherwise reach the
    // second call.
    RootTable copy = t;
    // Roots at or below coVolume are passed over, so both indices give 24950.
    EXPECT_EQ(VolumeChoice(t, 2), re[2]);
    EXPECT_EQ(VolumeChoice(copy, 0), re[2]);

    // No root above b at all: the neutral 0.
    RootTable none = CubicEquation(-7, 14, -8);
    // A co-volume of 5 lies above all of 1, 2 and 4, leaving no root to choose.
    none.coVolume = 5.0;
    EXPECT_EQ(VolumeChoice(none, 0), 0.0);
    EXPECT_EQ(VolumeChoice(none, 2), 0.0);
}

TEST(Cubic, EveryRealRootGivesBackThePressure)
{
    struct Case {
        const char* name;
        Composition x;
        double T, P;
        int realRoots;
    };
    const Case cases[] = {
        {"methane supercritical", Pure(CH4), 300.0, 10.0, 1},
        {"methane two-phase region", Pure(CH4), 150.0, 1.0, 3},
        {"water at 1 atm", Pure(H2O), 373.15, 0.101325, 3},
        {"CO2-CH4", Mix({{CO2, 0.5}, {CH4, 0.5}}), 300.0, 10.0, 1},
        {"natural gas", AllSpecies(), 280.0, 5.0, 1},
        {"n-decane liquid and vapour", Pure(nC10H22), 400.0, 0.01, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RootTable t = Volume(c.x, c.T, c.P);
        int real = 0;
        for (int k = 0; k < 3; ++k) {
            // A nonzero imaginary part marks a complex root, which counts for nothing here.
            if (t[1][k] != 0.0) continue;
            ++real;
            // A real root at or below the co-volume is counted but has no pressure to check.
            if (t[0][k] > t.coVolume) {
                // At a liquid root V·dP/dV is 10⁶ times P, so the last digits of V
                // show as 1e-6 relative in P.
                EXPECT_REL(Pressure(c.x, c.T, t[0][k]), c.P, 1e-6) << "root " << k;
            }
        }
        EXPECT_EQ(real, c.realRoots);
    }
    // Three real roots stand middle, smallest, largest.
    const RootTable t = Volume(Pure(CH4), 150.0, 1.0);
    EXPECT_LT(t[0][1], t[0][0]);
    EXPECT_LT(t[0][0], t[0][2]);
}

TEST(Cubic, Density)
{
    EXPECT_EQ(Density(Composition{}, 12.5), 0.0);
    // The expected density is the molar mass over the molar volume: 16.04276/100.
    EXPECT_REL(Density(Pure(CH4), 100.0), 0.1604276, 1e-15);
    EXPECT_EQ(MM[20], 142.285);
    // A molar volume of 0 divides to infinity instead of failing.
    EXPECT_TRUE(std::isinf(Density(Pure(CH4), 0.0)));
}
