// The isochore grid: temperatures by repeated addition of the step from
// the table's and the export's own starts, a pressure at each, a first
// temperature that a step far too large would lose, and the refusals that
// keep every grid finite and every pressure a state of the fluid.
#include <charconv>
#include <cmath>
#include <string>
#include <gtest/gtest.h>
#include <limits>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

using Globals::IsochoreGrid;
using Globals::IsochorePressures;
using Globals::IsochoreStart;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class IsochoreGridTest : public ::testing::Test {
protected:
    void SetUp() override { Globals::StartModule(); }
    Globals::Composition x = fixtures::Mix({{fixtures::CH4, 0.8}, {fixtures::CO2, 0.2}});
    double V = 500.0;  // [cm³/mol], a gas well above b
};

TEST_F(IsochoreGridTest, RowsByRepeatedAdditionWithThePressureAtEach)
{
    struct Case {
        const char* name;
        double tmin, tmax, step;
        std::size_t tableRows, exportRows;
    };
    const Case cases[] = {
        {"ten steps", 0, 100, 10, 11, 11},
        {"no eleven-row limit", 0, 100, 5, 21, 21},
        {"the sum for 1 °C lies past the maximum", 0, 1, 0.1, 10, 10},
        {"the sum for 0.5 °C lies past the maximum", -0.5, 0.5, 0.1, 10, 10},
        {"from absolute zero", -273.15, -263.15, 5, 3, 3},
        // Equal in value, the two sums differ in their last binary digits,
        // here in whether the temperature at the maximum is taken.
        {"the table's sum takes -3.7 °C, the export's not", -4.6, -3.7, 0.3, 4, 3},
    };
    for (const Case& c : cases) {
        for (IsochoreStart start : {IsochoreStart::Table, IsochoreStart::Export}) {
            const bool table = start == IsochoreStart::Table;
            SCOPED_TRACE(std::string(c.name) + (table ? ", table" : ", export"));
            const IsochoreGrid grid = IsochorePressures(x, V, c.tmin, c.tmax, c.step, start);
            ASSERT_FALSE(grid.Refused());
            ASSERT_EQ(grid.TempKelvin.size(), table ? c.tableRows : c.exportRows);
            ASSERT_EQ(grid.TempCelsius.size(), grid.TempKelvin.size());
            double T = table ? (c.tmin + 273.15) - c.step : (c.tmin - c.step) + 273.15;
            for (std::size_t k = 0; k < grid.TempKelvin.size(); ++k) {
                T += c.step;
                EXPECT_EQ(grid.TempKelvin[k], T) << k;  // the sum itself, not tmin + k·step
                EXPECT_EQ(grid.TempCelsius[k], T - 273.15) << k;
                EXPECT_EQ(grid.PresMPa[k], Globals::Pressure(x, T, V)) << k;
            }
            EXPECT_GT(T + c.step, c.tmax + 273.15) << "the next sum lies past the maximum";
        }
    }
    // The ten-row grid's temperatures carry the sum's rounding.
    const IsochoreGrid tenth = IsochorePressures(x, V, 0, 1, 0.1, IsochoreStart::Table);
    EXPECT_NEAR(tenth.TempCelsius[1], 0.100000000000023, 1e-15);
    EXPECT_NEAR(tenth.TempCelsius.back(), 0.900000000000205, 1e-15);
    // A first temperature of exactly 0 K is accepted.
    EXPECT_EQ(IsochorePressures(x, V, -273.15, 0, 100, IsochoreStart::Table).TempKelvin.front(), 0.0);
}

TEST_F(IsochoreGridTest, AFirstSumThatLosesTheMinimumStartsAtTheMinimumItself)
{
    // A step far larger than the temperatures loses the minimum in
    // (Tmin − step) + step (0 °C in steps of 1e17 came back as −1.15 °C),
    // and the export's sum from −273.15 °C comes back just below 0 K: both
    // grids then start at the minimum, and every row lies within [minimum,
    // maximum] with a finite pressure.
    struct Case {
        const char* name;
        double tmin, tmax, step;
        std::size_t rows;
    };
    const Case cases[] = {
        {"step 1e17 from 0 °C", 0, 100, 1e17, 1},
        {"step 1e17 from -1.15 °C", -1.15, 100, 1e17, 1},
        {"step past the double range", 20, 1e300, 1.7e308, 1},
        {"maximum near the largest double, step past it", 20, 1.7e308, 1.79e308, 1},
        {"export's sum from absolute zero below 0 K", -273.15, -272, 0.1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IsochoreGrid table = IsochorePressures(x, V, c.tmin, c.tmax, c.step, IsochoreStart::Table);
        const IsochoreGrid file = IsochorePressures(x, V, c.tmin, c.tmax, c.step, IsochoreStart::Export);
        ASSERT_FALSE(table.Refused());
        ASSERT_FALSE(file.Refused());
        EXPECT_EQ(file.TempKelvin, table.TempKelvin);
        ASSERT_EQ(table.TempKelvin.size(), c.rows);
        EXPECT_EQ(table.TempKelvin.front(), c.tmin + 273.15);
        for (std::size_t k = 0; k < c.rows; ++k) {
            EXPECT_GE(table.TempKelvin[k], c.tmin + 273.15);
            EXPECT_LE(table.TempKelvin[k], c.tmax + 273.15);
            EXPECT_TRUE(std::isfinite(table.PresMPa[k]));
        }
    }
}

// A number as text the way the file's caller hands one over: here the
// shortest form that reads back.
std::string Shortest(double v)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

TEST_F(IsochoreGridTest, FileNameAndTextAsWritten)
{
    EXPECT_EQ(Globals::IsochoreFileName(22.4, Shortest), "22.4.txt");
    EXPECT_EQ(Globals::IsochoreFileName(100.0, Shortest), "100.txt");
    IsochoreGrid grid;
    grid.TempCelsius = {0.0, 10.0};
    grid.TempKelvin = {273.15, 283.15};
    grid.PresMPa = {1.5, -2.25e-5};
    const std::string header = "Peng-Robinson equation of state\n"
                               "reference: Peng and Robinson (1976)\n"
                               "Temperature, Pressure\n"
                               "(Celsius), (MPa)\n";
    EXPECT_EQ(Globals::IsochoreFileText(grid, Shortest), header + "0, 1.5\n10, -2.25e-05\n");
    EXPECT_EQ(Globals::IsochoreFileText(IsochoreGrid{}, Shortest), header);
}

TEST_F(IsochoreGridTest, NoFluidWhereTheCoVolumeIsNotPositive)
{
    // Fractions that make b negative: every V is above b, yet no pressure
    // is a state of a fluid.
    const Globals::Composition odd = fixtures::Mix({{fixtures::CH4, -1.0}, {fixtures::H2, 0.5}});
    ASSERT_LT(Globals::bMixture(odd), 0.0);
    for (IsochoreStart start : {IsochoreStart::Table, IsochoreStart::Export}) {
        const IsochoreGrid grid = IsochorePressures(odd, V, 0, 100, 10, start);
        EXPECT_TRUE(grid.volumeRefused);
        EXPECT_TRUE(grid.TempKelvin.empty() && grid.PresMPa.empty());
    }
}

TEST_F(IsochoreGridTest, RefusesWhatWouldNotEndOrNotBeAState)
{
    struct Case {
        const char* name;
        IsochoreStart start;
        double V, tmin, tmax, step;
        bool minimum, maximum, interval, volume;
        std::size_t rows;  // when nothing is refused
    };
    const auto T = IsochoreStart::Table;
    const auto E = IsochoreStart::Export;
    const Case cases[] = {
        {"below absolute zero", T, 500, -300, 100, 10, true, false, false, false, 0},
        {"export below absolute zero", E, 500, -300, 100, 10, true, false, false, false, 0},
        {"minimum at maximum", T, 500, 50, 50, 10, false, true, false, false, 0},
        {"minimum below maximum in °C, equal in kelvin", T, 500, 0, 1e-14, 10, false, true, false, false, 0},
        {"export: minimum at maximum is one line", E, 500, 50, 50, 10, false, false, false, false, 1},
        {"export: minimum above maximum is header only", E, 500, 60, 50, 10, false, false, false, false, 0},
        {"export: no step past the maximum is header only", E, 500, 60, 50, 0, false, false, false, false, 0},
        {"zero step", T, 500, 0, 100, 0, false, false, true, false, 0},
        {"export: zero step that never ends", E, 500, 0, 100, 0, false, false, true, false, 0},
        {"export: negative step that never ends", E, 500, 0, 100, -5, false, false, true, false, 0},
        {"all empty", T, 500, 0, 0, 0, false, true, true, false, 0},
        {"export all empty", E, 500, 0, 0, 0, false, false, true, false, 0},
        {"step too small to raise T", T, 500, 0, 100, 1e-14, false, false, true, false, 0},
        {"export: step too small to raise T", E, 500, 0, 100, 1e-14, false, false, true, false, 0},
        {"more than 100 000 temperatures", T, 500, 0, 100000, 1, false, false, true, false, 0},
        {"export: more than 100 000", E, 500, 0, 100000, 1, false, false, true, false, 0},
        {"exactly 100 000 temperatures", T, 500, 0, 99999, 1, false, false, false, false, 100000},
        {"not-finite minimum", T, 500, kNaN, 100, 10, true, false, false, false, 0},
        {"infinite maximum", E, 500, 0, kInf, 10, false, true, false, false, 0},
        {"not-finite step", E, 500, 0, 100, kNaN, false, false, true, false, 0},
        {"every field at once", T, 500, -300, -400, -1, true, true, true, false, 0},
        {"molar volume 0", T, 0, 0, 100, 10, false, false, false, true, 0},
        {"export at molar volume 0", E, 0, 0, 100, 10, false, false, false, true, 0},
        {"molar volume below b", T, 20, 0, 100, 10, false, false, false, true, 0},
        {"molar volume not finite", E, kNaN, 0, 100, 10, false, false, false, true, 0},
        {"fields before the volume", T, 0, 0, 0, 10, false, true, false, false, 0},
        // Finite but absurd: temperatures at which a(T) and the pressure
        // leave the double range are refused, never listed as NaN.
        {"bounds near the largest double", T, 500, 1e307, 1.7e308, 1e307, true, true, false, false, 0},
        {"maximum near the largest double", E, 500, 0, 1.7e308, 1e306, false, true, false, false, 0},
        {"pressures past the range from a row on", T, 500, 0, 1e200, 1e199, false, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IsochoreGrid grid = IsochorePressures(x, c.V, c.tmin, c.tmax, c.step, c.start);
        EXPECT_EQ(grid.minimumRefused, c.minimum);
        EXPECT_EQ(grid.maximumRefused, c.maximum);
        EXPECT_EQ(grid.intervalRefused, c.interval);
        EXPECT_EQ(grid.volumeRefused, c.volume);
        EXPECT_EQ(grid.TempKelvin.size(), c.rows);
        EXPECT_EQ(grid.PresMPa.size(), c.rows);
    }
}

}  // namespace
