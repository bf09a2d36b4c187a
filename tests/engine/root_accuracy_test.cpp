// The molar-volume roots and the temperature inversion where a closed form
// alone fails: near the pressure at which the depressed cubic's linear
// coefficient vanishes (the hyperbolic-sine form cancels there), at low
// pressure (a liquid-like root is a small difference of large terms), at
// negative and at huge pressures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

struct Fluid {
    const char* name;
    Composition x;
};

const std::vector<Fluid>& Fluids()
{
    static const std::vector<Fluid> fluids = {
        {"CH4", Pure(CH4)},
        {"CO2", Pure(CO2)},
        {"H2O", Pure(H2O)},
        {"C3H8", Pure(C3H8)},
        {"n-C10H22", Pure(nC10H22)},
        {"CO2-CH4", Mix({{CO2, 0.5}, {CH4, 0.5}})},
        {"CH4-n-C4H10", Mix({{CH4, 0.3}, {nC4H10, 0.7}})},
        {"ten species", TenSpecies()},
        {"21 species", AllSpecies()},
    };
    return fluids;
}

// A pseudo-critical temperature: the mole-fraction average of Tc.
double MixtureTc(const Composition& x)
{
    CriticalValues();
    double Tc = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) Tc += x[i] * Tcrit[i];
    return Tc;
}

// Pressures [MPa] at which the depressed cubic of Volume has P = 0. With
// p = b − RT/P and q = a/P − 3b² − 2RTb/P, 3q − p² = 0 times P² is the
// quadratic −10b²P² + (3a − 4RTb)P − R²T² = 0.
std::vector<double> BandPressures(const Composition& x, double T)
{
    const double a = aMixture(x, T), b = bMixture(x);
    const double B = 3.0 * a - 4.0 * R * T * b;
    const double disc = B * B - 40.0 * b * b * R * R * T * T;
    std::vector<double> out;
    if (!(disc >= 0.0)) return out;
    for (double sign : {-1.0, 1.0}) {
        const double P = (B + sign * std::sqrt(disc)) / (20.0 * b * b);
        if (P > 0.0) out.push_back(P);
    }
    return out;
}

// Every real root above b is finite and gives back P through Pressure to 1e-9
// of the size of the equation's terms (relative to P itself no double can do
// that for a liquid at 1e-6 MPa). Returns the number of roots above b.
int ExpectRootsGiveBackPressure(const Composition& x, double T, double P)
{
    const RootTable t = Volume(x, T, P);
    int states = 0;
    for (int k = 0; k < 3; ++k) {
        if (t[1][k] != 0.0) continue;
        EXPECT_TRUE(std::isfinite(t[0][k])) << "root " << k << " at " << T << " K, " << P << " MPa";
        if (!(t[0][k] > t.coVolume)) continue;
        ++states;
        const double V = t[0][k];
        const double scale = std::fabs(P) + R * T / (V - t.coVolume);
        EXPECT_LE(std::fabs(Pressure(x, T, V) - P), 1e-9 * scale)
            << "root " << k << " = " << V << " at " << T << " K, " << P << " MPa";
    }
    return states;
}

}  // namespace

TEST(RootAccuracy, RootsAroundTheFormerCancellationBand)
{
    for (const Fluid& f : Fluids()) {
        SCOPED_TRACE(f.name);
        const double Tc = MixtureTc(f.x);
        int bands = 0;
        for (double r = 0.5; r <= 1.7001; r += 0.1) {
            const double T = r * Tc;
            for (double Pband : BandPressures(f.x, T)) {
                ++bands;
                for (double d : {0.0, 1e-9, 1e-7, 1e-5, 1e-4, 3e-4, 1e-3}) {
                    ExpectRootsGiveBackPressure(f.x, T, Pband + d);
                    ExpectRootsGiveBackPressure(f.x, T, Pband - d);
                    ExpectRootsGiveBackPressure(f.x, T, Pband * (1.0 + d));
                    ExpectRootsGiveBackPressure(f.x, T, Pband * (1.0 - d));
                }
            }
        }
        EXPECT_GT(bands, 0);
    }
}

TEST(RootAccuracy, StatesUsersTypeInTheBand)
{
    // References from an independent solver of the Peng-Robinson cubic.
    struct Case {
        const char* name;
        Composition x;
        double T, P, V, tol;  // tol: half a unit of the reference's last digit
    };
    const Case cases[] = {
        {"CO2", Pure(CO2), 400.0, 56.94, 54.919, 5e-4},
        {"CH4 at 200 K", Pure(CH4), 200.0, 72.084, 36.83, 5e-3},
        {"CH4 at 250 K", Pure(CH4), 250.0, 49.51, 46.389, 5e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RootTable t = Volume(c.x, c.T, c.P);
        EXPECT_EQ(ExpectRootsGiveBackPressure(c.x, c.T, c.P), 1);
        EXPECT_NEAR(VolumeChoice(t, 0), c.V, c.tol);
        // The excess volume stands on the same roots and must stay finite.
        EXPECT_TRUE(std::isfinite(Excess(5, c.x, c.T, c.P, c.V)));
    }
}

TEST(RootAccuracy, LiquidRootsAtLowPressure)
{
    struct Case {
        const char* name;
        Composition x;
        double T;
    };
    const Case cases[] = {
        {"water", Pure(H2O), 300.0},
        {"water cold", Pure(H2O), 178.8},
        {"CO2", Pure(CO2), 220.0},
        {"propane", Pure(C3H8), 230.0},
        {"n-decane", Pure(nC10H22), 300.0},
        {"n-decane hot", Pure(nC10H22), 450.0},
        {"heavy alkanes", Mix({{nC6H14, 0.3}, {nC7H16, 0.3}, {nC10H22, 0.4}}), 350.0},
        {"water-NH3", Mix({{H2O, 0.8}, {NH3, 0.2}}), 300.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double P : {1e-6, 3e-6, 1e-5, 1.14e-4, 1e-4, 1e-3}) {
            // At these pressures the liquid, middle and vapour roots are all above b.
            EXPECT_EQ(ExpectRootsGiveBackPressure(c.x, c.T, P), 3) << P << " MPa";
        }
    }
}

TEST(RootAccuracy, WaterAtOneMillionthOfAMegapascal)
{
    const Composition x = Pure(H2O);
    RootTable t = Volume(x, 300.0, 1e-6);
    const double V = VolumeChoice(t, 2);
    EXPECT_NEAR(V, 21.263, 1e-3);
    const auto f = Fugacities(x, 300.0, 1e-6, V);
    (void)f;
    EXPECT_REL(Coefficient[H2O], 2984.0, 1e-3);
}

TEST(RootAccuracy, TemperatureSaysConvergedOnlyWherePressureComesBack)
{
    // Huge pressures: T + 10 K rounds back to T and the step vanishes at once;
    // far below b the residual is P at every temperature.
    struct Case {
        const char* name;
        Composition x;
        double P, V;
    };
    const Case cases[] = {
        {"1e16 MPa", Pure(CH4), 1e16, 200.0},
        {"1e300 MPa", Pure(CH4), 1e300, 200.0},
        {"-1e300 MPa", Pure(CH4), -1e300, 200.0},
        {"below b", Pure(CH4), 10.0, 20.0},
        {"at b", AllSpecies(), 5.0, bMixture(AllSpecies())},
        {"nan pressure", Pure(CH4), std::nan(""), 200.0},
        {"infinite volume", Pure(CH4), 1.0, INFINITY},
        {"moderate", Pure(CH4), 10.0, 200.0},
        {"1e6 MPa", Pure(CH4), 1e6, 200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool converged = false;
        const double T = Temperature(c.x, c.P, c.V, &converged);
        const double b = bMixture(c.x);
        const bool givesBack = c.V > b && std::isfinite(T) && T > 0.0 &&
                               std::fabs(Pressure(c.x, T, c.V) - c.P) <=
                                   1e-9 * (std::fabs(c.P) + R * T / (c.V - b));
        EXPECT_EQ(converged, givesBack) << "T = " << T;
    }
}

TEST(RootAccuracy, SpeciesIndexOutsideTheTablesIsRefused)
{
    for (SpeciesIndex i : {-1, 21, 1000}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SaturationPressure(i, 300.0), 0.0);
        EXPECT_EQ(InteractionParameter(i, 9), 0.0);
        EXPECT_EQ(InteractionParameter(9, i), 0.0);
        aMixture(AllSpecies(), 300.0);
        EXPECT_EQ(AttractionSum(i, AllSpecies()), 0.0);
    }
    EXPECT_EQ(InteractionParameter(1, 9), InteractionParameter(9, 1));
}

namespace {

using Wide = long double;

// The Peng-Robinson attraction parameter in extended range, from the species data by
// the textbook formulas: a_ii = Ωa·R²·Tc²/Pc·[1 + κ(1 − √(T/Tc))]², so that a
// stays a number at temperatures where a double's a_ii·a_jj does not.
struct WideParameters {
    Wide a = 0;
};

WideParameters WideParametersAt(const Composition& x, Wide T)
{
    const Wide Oa = OmegaA(), RR = R;
    std::array<Wide, kSpeciesCount> sqrtA{};
    WideParameters m;
    for (int i = 0; i < kSpeciesCount; ++i) {
        const SpeciesData& s = kSpeciesData[static_cast<std::size_t>(i)];
        const Wide w = s.omega;
        const Wide kappa = 0.37464L + 1.54226L * w - 0.26992L * w * w;
        const Wide Tc = s.Tc_K, Pc = s.Pc_MPa;
        const Wide alpha = 1 + kappa * (1 - std::sqrt(T / Tc));
        sqrtA[i] = std::sqrt(Oa * RR * RR * Tc * Tc / Pc) * std::fabs(alpha);
    }
    for (int i = 0; i < kSpeciesCount; ++i)
        for (int j = 0; j < kSpeciesCount; ++j)
            m.a += x[i] * x[j] * (1 - Wide(InteractionParameter(i, j))) * sqrtA[i] * sqrtA[j];
    return m;
}

// The cubic in y = V/b: β·y³ + (β − 1)·y² + (α − 2 − 3β)·y + (β + 1 − α) with
// α = a/(b·R·T), β = b·P/(R·T), its value and the sum of its terms' sizes.
struct ReducedCubic {
    Wide alpha, beta;
    std::array<Wide, 4> c() const { return {beta + 1 - alpha, alpha - 2 - 3 * beta, beta - 1, beta}; }
    std::pair<Wide, Wide> At(Wide y) const
    {
        const auto k = c();
        const Wide f = ((k[3] * y + k[2]) * y + k[1]) * y + k[0];
        const Wide size = std::fabs(k[3] * y * y * y) + std::fabs(k[2] * y * y) + std::fabs(k[1] * y) + std::fabs(k[0]);
        return {f, size};
    }
};

// Real roots of the reduced cubic by its turning points (β > 0): three where
// the value at the lower turning point is positive and at the upper one
// negative, one where both have one sign; 0 where a value lies within
// rounding of zero (a double root: either count is right).
int IndependentRealRootCount(const ReducedCubic& cubic)
{
    const auto k = cubic.c();
    // f'(y) = 3β·y² + 2(β − 1)·y + (α − 2 − 3β), roots without cancellation.
    const Wide A = 3 * k[3], B = 2 * k[2], C = k[1];
    const Wide disc = B * B - 4 * A * C;
    if (disc <= 0) return 1;
    const Wide q = -(B + std::copysign(std::sqrt(disc), B)) / 2;
    Wide y1 = q / A, y2 = C / q;
    if (y1 > y2) std::swap(y1, y2);
    const auto [f1, s1] = cubic.At(y1);
    const auto [f2, s2] = cubic.At(y2);
    if (std::fabs(f1) <= 1e-15L * s1 || std::fabs(f2) <= 1e-15L * s2) return 0;
    return f1 > 0 && f2 < 0 ? 3 : 1;
}

Composition RandomComposition(std::mt19937& gen)
{
    std::uniform_int_distribution<int> count(1, kSpeciesCount), species(0, kSpeciesCount - 1);
    std::uniform_real_distribution<double> u(0.01, 1.0);
    Composition x{};
    const int n = count(gen);
    for (int k = 0; k < n; ++k) x[species(gen)] = u(gen);
    double sum = 0.0;
    for (double v : x) sum += v;
    for (double& v : x) v /= sum;
    return x;
}

// Every root of Volume against the extended-range evaluation: no root is
// NaN; the count of real roots is the cubic's own; a real root above b gives
// back P (or, where no double holds it, stands as +∞); every root, real or
// complex, solves the cubic to rounding. Returns the count of real roots.
int ExpectRootsOfTheCubic(const Composition& x, double T, double P)
{
    const RootTable t = Volume(x, T, P);
    // The co-volume is data: a liquid root's V − b depends on its last bit,
    // so the test takes the engine's b and works out a itself.
    const Wide b = t.coVolume;
    const Wide a = WideParametersAt(x, T).a;
    const Wide RT = Wide(R) * T;
    const ReducedCubic cubic{a / (b * RT), b * P / RT};
    // Pressure at V, the terms it is made of, and −dP/dV.
    const auto pressure = [&](Wide V) {
        const Wide repulsion = RT / (V - b), attraction = a / (V * V + 2 * b * V - b * b);
        return std::array<Wide, 3>{repulsion - attraction, repulsion + attraction, repulsion / (V - b)};
    };
    int real = 0;
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(std::isnan(t[0][k]) || std::isnan(t[1][k])) << "root " << k;
        if (t[1][k] == 0.0) ++real;
        if (std::isinf(t[0][k])) {
            // Out of range: a root above the largest double, or closer to b
            // than the doubles next to it.
            EXPECT_TRUE(t[0][k] > 0 && t[1][k] == 0.0);
            const Wide nextToB = b + 4 * (std::nextafter(t.coVolume, INFINITY) - t.coVolume);
            EXPECT_TRUE(pressure(std::numeric_limits<double>::max())[0] > P || pressure(nextToB)[0] < P)
                << "root " << k << " at " << T << " K, " << P << " MPa";
            continue;
        }
        const double re = t[0][k], im = t[1][k];
        const std::complex<Wide> y = std::complex<Wide>(re, im) / b;
        const auto c = cubic.c();
        const std::complex<Wide> f = ((c[3] * y + c[2]) * y + c[1]) * y + c[0];
        const std::complex<Wide> df = (3 * c[3] * y + 2 * c[2]) * y + c[1];
        // Rounding of the terms, and of the root itself to doubles.
        const Wide size = std::fabs(c[3]) * std::pow(std::abs(y), 3) + std::fabs(c[2]) * std::norm(y) +
                          std::fabs(c[1]) * std::abs(y) + std::fabs(c[0]);
        const Wide ulps = (std::fabs(std::nextafter(re, INFINITY) - re) + std::fabs(std::nextafter(im, INFINITY) - im)) / b;
        EXPECT_LE(std::abs(f), 1e-12L * size + 2 * std::abs(df) * ulps)
            << "root " << k << " = " << re << " + " << im << "i at " << T << " K, " << P << " MPa";
        if (im == 0.0 && re > t.coVolume) {
            const auto [back, terms, slope] = pressure(re);
            EXPECT_LE(std::fabs(back - P), 1e-12L * (P + terms) + 2 * slope * ulps * b)
                << "root " << k << " = " << re << " at " << T << " K, " << P << " MPa";
        }
    }
    const int expected = IndependentRealRootCount(cubic);
    if (expected != 0) {
        EXPECT_EQ(real, expected) << T << " K, " << P << " MPa";
    }
    return real;
}

Composition NaturalGas()
{
    return Mix({{N2, 0.01}, {CO2, 0.02}, {CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.03}, {nC4H10, 0.02}});
}

}  // namespace

TEST(RootAccuracy, RootsTheCubicDoesNotHaveAreNotReported)
{
    // Low pressures at which the cubic in V, whose coefficients carry R·T/P,
    // rounds a liquid-like pair that is complex into real roots giving back
    // another pressure; far-off pressures and temperatures at which its
    // roots come out NaN. None of these is reported as a root.
    struct Case {
        const char* name;
        Composition x;
        double T, P;
        int realRoots;  // 0: not asserted here
    };
    const Case cases[] = {
        {"water 600 K, 1e-6 MPa", Pure(H2O), 600.0, 1e-6, 1},
        {"water 600 K, 2e-6 MPa", Pure(H2O), 600.0, 2e-6, 1},
        {"water 600 K, 4.4e-6 MPa", Pure(H2O), 600.0, 4.4e-6, 1},
        {"natural gas 1e-11 MPa", NaturalGas(), 280.0, 1e-11, 1},
        {"natural gas 1e-14 MPa", NaturalGas(), 280.0, 1e-14, 1},
        {"natural gas 1e-50 MPa", NaturalGas(), 280.0, 1e-50, 1},
        {"natural gas 1e-100 MPa", NaturalGas(), 280.0, 1e-100, 1},
        {"natural gas 1e-300 MPa", NaturalGas(), 280.0, 1e-300, 1},
        {"natural gas 1e299 K", NaturalGas(), 1e299, 5.0, 3},
        {"natural gas 1e300 K, 1e-300 MPa", NaturalGas(), 1e300, 1e-300, 3},
        {"natural gas 1e-300 K, 1e300 MPa", NaturalGas(), 1e-300, 1e300, 0},
        {"water 1e-300 K, 1e-300 MPa", Pure(H2O), 1e-300, 1e-300, 0},
        {"water 1e300 K, 1e300 MPa", Pure(H2O), 1e300, 1e300, 0},
        {"n-decane 300 K, 1e-300 MPa", Pure(nC10H22), 300.0, 1e-300, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int real = ExpectRootsOfTheCubic(c.x, c.T, c.P);
        if (c.realRoots != 0) {
            EXPECT_EQ(real, c.realRoots);
        }
    }
    // The vapour root at 1e-14 MPa is R·T/P and nothing a user could take for
    // a liquid: no root near 4790 cm³/mol.
    RootTable t = Volume(NaturalGas(), 280.0, 1e-14);
    EXPECT_REL(VolumeChoice(t, 0), R * 280.0 / 1e-14, 1e-12);
    EXPECT_EQ(VolumeChoice(t, 2), VolumeChoice(t, 0));
    // Beyond the double range the vapour root is +∞, which no choice takes;
    // the other two lie below b.
    RootTable far = Volume(NaturalGas(), 1e300, 1e-300);
    EXPECT_TRUE(std::isinf(far[0][2]));
    EXPECT_EQ(VolumeChoice(far, 0), 0.0);
}

TEST(RootAccuracy, RandomMixturesOverTheWholeRange)
{
    std::mt19937 gen(20261214);
    std::uniform_real_distribution<double> wideExp(-300.0, 300.0), ordinaryT(100.0, 1000.0), ordinaryExp(-12.0, 3.0);
    int threeRoots = 0;
    for (int n = 0; n < 600; ++n) {
        const Composition x = RandomComposition(gen);
        // Every third state anywhere in the double range, the rest where fluids are.
        const bool wide = n % 3 == 0;
        const double T = wide ? std::pow(10.0, wideExp(gen)) : ordinaryT(gen);
        const double P = std::pow(10.0, wide ? wideExp(gen) : ordinaryExp(gen));
        SCOPED_TRACE("state " + std::to_string(n));
        if (ExpectRootsOfTheCubic(x, T, P) == 3) ++threeRoots;
    }
    // The table is no table of one-root states only.
    EXPECT_GT(threeRoots, 50);
}
