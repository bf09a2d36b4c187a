#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

TEST(VapourPressure, ReferenceValues)
{
    struct Case {
        const char* name;
        int i;
        double T, P;
        double rel;  // the digits the reference value is given to
    };
    const Case cases[] = {
        {"H2O at Tc gives Pc", H2O, 647.13, 22.055, 1e-12},
        {"N2 at Tc gives Pc", N2, 126.1, 3.394, 1e-12},
        {"CO2 at Tc gives Pc", CO2, 304.19, 7.382, 1e-12},
        {"CO series misses Pc", CO, 132.92, 3.4935, 2e-5},
        {"H2O just above Tc: fall-back", H2O, 647.14, 23.930, 5e-5},
        {"CO2 just above Tc: fall-back", CO2, 304.2, 7.3883, 2e-5},
        {"H2O at triple point", H2O, 273.16, 0.00061077, 2e-5},
        {"H2O just below triple point", H2O, 273.15, 0.00076125, 2e-5},
        {"CO2 at triple point", CO2, 216.592, 0.51766, 2e-5},
        {"CO2 just below triple point", CO2, 216.59, 0.44417, 2e-5},
        {"H2O normal boiling point", H2O, 373.124, 0.101212, 5e-6},
        {"N2 normal boiling point", N2, 77.355, 0.10198, 5e-5},
        {"CO normal boiling point", CO, 81.6, 0.1004, 5e-4},
        {"H2 below triple point", H2, 13.79, 0.1, 0},
        {"H2 at triple point", H2, 13.8, 0.0072246, 2e-5},
        {"H2 normal boiling point", H2, 20.28, 0.10103, 5e-5},
        {"H2 far above Tc", H2, 300.0, 77.306, 2e-5},
        {"Ar at triple point", Ar, 83.3, 0.1, 1e-12},
        {"Ar at Tc", Ar, 150.87, 4.898, 1e-12},
        {"Ar at 0 K", Ar, 0.0, -5.8150, 2e-5},
        {"C3H8 at 25 °C", C3H8, 298.15, 3.2024, 2e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_REL(SaturationPressure(c.i, c.T), c.P, c.rel);
    }
    // The triple-to-critical line of Ar crosses zero near 81.892 K.
    EXPECT_NEAR(SaturationPressure(Ar, 81.892), 0.0, 1e-3);
}

TEST(VapourPressure, AtAbsoluteZero)
{
    for (int i : {H2O, CO2, N2, H2S, NH3, O2, CO, CH4, C2H6}) EXPECT_EQ(SaturationPressure(i, 0.0), 0.0) << i;
    EXPECT_EQ(SaturationPressure(H2, 0.0), 0.1);
    for (int i = C3H8; i < kSpeciesCount; ++i) EXPECT_LT(SaturationPressure(i, 0.0), 0.0) << i;
    EXPECT_LT(SaturationPressure(Ar, 0.0), 0.0);
}

TEST(VapourPressure, CorrelationsReachThePressureAtTheirCriticalPoint)
{
    CriticalValues();
    for (int i : {H2O, CO2, N2, H2S, NH3, O2, CH4, C2H6})
        EXPECT_REL(SaturationPressure(i, Tcrit[i]), Pcrit[i], 1e-12) << SpeciesName(i);
}
