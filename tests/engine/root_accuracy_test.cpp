// The molar-volume roots and the temperature inversion where the closed forms
// used to fail: near the pressure at which the depressed cubic's linear
// coefficient vanishes (the hyperbolic-sine form cancelled there), at low
// pressure (a liquid-like root is a small difference of large terms), at
// negative and at huge pressures.
#include <gtest/gtest.h>

#include <cmath>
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
