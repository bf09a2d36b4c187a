#include <gtest/gtest.h>
#include <limits>
#include <optional>

#include "engine/engine.h"

using namespace Globals;

TEST(State, StartsZeroWithPrecisionFactor)
{
    StartModule();
    for (int i = 0; i < kSpeciesCount; ++i) {
        EXPECT_EQ(fraction[i], 0.0);
        EXPECT_EQ(xgas[i], 0.0);
        EXPECT_EQ(ygas[i], 0.0);
        EXPECT_EQ(K_liq_vap[i], 0.0);
        EXPECT_EQ(Coefficient[i], 0.0);
        EXPECT_EQ(Activity[i], 0.0);
        EXPECT_EQ(bp[i], 0.0);
        EXPECT_EQ(IntegerFraction[i], 0);
        for (int j = 0; j < kSpeciesCount; ++j) EXPECT_EQ(ap[i][j], 0.0);
    }
    EXPECT_EQ(MolarVolumes.size(), 4u);
    for (double v : MolarVolumes) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(TempKelvin, 0.0);
    EXPECT_EQ(PresMPa, 0.0);
    EXPECT_EQ(Vexcess, 0.0);
    EXPECT_EQ(PrecisionFactor, 1000000000000);
}

TEST(State, CriticalValuesLoadsTheBuiltInData)
{
    StartModule();
    EXPECT_EQ(Tcrit[0], 0.0);
    CriticalValues();
    EXPECT_EQ(Tcrit[0], 647.13);
    const SpeciesTable tc = Tcrit, pc = Pcrit, vc = Vcrit, w = Acentric, tt = Ttrip;
    CriticalValues();
    EXPECT_EQ(tc, Tcrit);
    EXPECT_EQ(pc, Pcrit);
    EXPECT_EQ(vc, Vcrit);
    EXPECT_EQ(w, Acentric);
    EXPECT_EQ(tt, Ttrip);
    EXPECT_EQ(Acentric[8], 0.0);
    EXPECT_EQ(Acentric[5], -0.215);
    MolecularMasses();
    EXPECT_EQ(MM[12], 58.123);
    EXPECT_EQ(MM[13], 58.123);
    EXPECT_EQ(MM[14], 72.15);
    EXPECT_EQ(MM[15], 72.15);
}

TEST(Species, NamesAndInteractionParameters)
{
    EXPECT_EQ(SpeciesName(0), "H2O");
    EXPECT_EQ(SpeciesName(12), "i-C4H10");
    EXPECT_EQ(SpeciesName(20), "n-C10H22");
    EXPECT_EQ(InteractionParameter(1, 9), 0.107);
    EXPECT_EQ(InteractionParameter(9, 1), 0.107);
    EXPECT_EQ(InteractionParameter(1, 19), 0.0145);
    EXPECT_EQ(InteractionParameter(11, 19), 0.007);
    EXPECT_EQ(InteractionParameter(12, 19), 0.006);
    EXPECT_EQ(InteractionParameter(1, 2), 0.0);
    EXPECT_EQ(InteractionParameter(12, 13), 0.0);
    EXPECT_EQ(InteractionParameter(9, 9), 0.0);
    int nonZero = 0;
    for (int i = 0; i < kSpeciesCount; ++i)
        for (int j = 0; j < kSpeciesCount; ++j) nonZero += kij[i][j] != 0.0;
    EXPECT_EQ(nonZero, 68);
}

TEST(FluidState, OneTestWithThePressureOnlyWhereAsked)
{
    StartModule();
    Composition methane{};
    methane[9] = 1.0;
    const double b = bMixture(methane);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        bool empty;  // every fraction 0
        double T, V;
        std::optional<double> P;
        bool state;
    };
    const Case cases[] = {
        {"a gas", false, 300.0, 2000.0, 1.0, true},
        {"a gas, no pressure asked", false, 300.0, 2000.0, std::nullopt, true},
        {"under tension: P below 0 asked", false, 300.0, 2000.0, -1.0, false},
        {"P 0", false, 300.0, 2000.0, 0.0, false},
        {"P NaN", false, 300.0, 2000.0, nan, false},
        {"P infinite", false, 300.0, 2000.0, inf, false},
        {"0 K", false, 0.0, 2000.0, std::nullopt, false},
        {"T infinite", false, inf, 2000.0, std::nullopt, false},
        {"V at b", false, 300.0, b, std::nullopt, false},
        {"a complex root's 0", false, 300.0, 0.0, 1.0, false},
        {"V infinite", false, 300.0, inf, 1.0, false},
        // An empty composition has b = 0: its cubic's noise roots are no state.
        {"empty composition", true, 300.0, 7.153097923e-6, 1.0, false},
        {"empty composition, a large V", true, 300.0, 2000.0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Composition x = c.empty ? Composition{} : methane;
        EXPECT_EQ(IsFluidState(x, {.TempKelvin = c.T, .MolarVolume = c.V, .PresMPa = c.P}), c.state);
    }
    // The pressure window's pressure follows the same test, but for 0 K,
    // where the attraction alone gives a negative pressure.
    EXPECT_FALSE(StatePressure(Composition{}, 300.0, 2000.0));
    EXPECT_FALSE(StatePressure(methane, -1e-300, 2000.0));
    EXPECT_FALSE(StatePressure(methane, 0.0, b));
    ASSERT_TRUE(StatePressure(methane, 0.0, 2000.0));
    EXPECT_EQ(*StatePressure(methane, 0.0, 2000.0), Pressure(methane, 0.0, 2000.0));
    EXPECT_LT(*StatePressure(methane, 0.0, 2000.0), 0.0);
    ASSERT_TRUE(StatePressure(methane, 300.0, 2000.0));
    EXPECT_EQ(*StatePressure(methane, 300.0, 2000.0), Pressure(methane, 300.0, 2000.0));
}
