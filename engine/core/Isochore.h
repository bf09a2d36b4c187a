#pragma once
// Pressures along an isochore: the grid of temperatures from a typed
// minimum to a typed maximum (both °C) in a typed step (K), formed by
// repeated addition of the step in kelvin, with the refusals that keep every
// grid finite.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Species.h"

namespace Globals {

/// Most temperatures a grid may hold; a larger one is refused.
inline constexpr std::size_t kIsochoreMaxRows = 100000;

/// Where the grid's sum starts. The table starts at (tmin + 273.15) − step,
/// the export at (tmin − step) + 273.15; both then add step in each pass and
/// stop at the first temperature above tmax + 273.15. Each temperature keeps
/// the digits its sum produced: 0 to 1 °C in steps of 0.1 gives 0,
/// 0.100000000000023, ... 0.900000000000205, the sum for 1 °C lying just
/// above the maximum. The two grids agree in value, not always in the last
/// binary digits, and so now and then differ in whether a last temperature
/// at the maximum is taken. They also differ in what they refuse.
enum class IsochoreStart { Table, Export };

/// How far the first sum, (Tmin − step) + step, may come back from the
/// minimum Tmin [K] and still be taken, relative to the larger of Tmin and
/// 273.15 K. The sum rounds at the scale of the step (a part in 2^52 of it),
/// so it stays within this slack for any step up to millions of times the
/// temperatures; a larger step loses the minimum to its own rounding (0 °C
/// in steps of 1e17 comes back as −1.15 °C).
inline constexpr double kIsochoreFirstSlack = 1e-9;

/// A grid and what refused it. Refusal flags name the input to be typed
/// again; a refused grid holds no temperatures.
struct IsochoreGrid {
    bool minimumRefused = false;  ///< not finite, below −273.15 °C, or no finite pressure at it
    bool maximumRefused = false;  ///< not finite, (table only) not above the minimum, or
                                  ///< a grid temperature with no finite pressure
    bool intervalRefused = false; ///< not finite, ≤ 0 where the grid would not end,
                                  ///< too small to raise T, or more than kIsochoreMaxRows steps
    bool volumeRefused = false;   ///< V not finite or not above the co-volume b, or b ≤ 0
    std::vector<double> TempKelvin;  ///< grid temperatures [K], increasing, as the sums formed them
    std::vector<double> TempCelsius; ///< each T − 273.15 [°C], as the rows show it
    std::vector<double> PresMPa;     ///< Pressure(x, T, V) at each [MPa]

    bool FieldsRefused() const { return minimumRefused || maximumRefused || intervalRefused; }
    bool Refused() const { return FieldsRefused() || volumeRefused; }
};

/// The isochore of mixture x at molar volume V [cm³/mol] from tminC to tmaxC
/// [°C] in steps of stepK [K], each temperature the running sum of its start
/// (IsochoreStart). Where the first sum lies below 0 K, or further from the
/// minimum than kIsochoreFirstSlack allows, the grid starts at the minimum
/// itself. The table (IsochoreStart::Table) refuses a minimum not below the
/// maximum (in kelvin) and any step ≤ 0; the export refuses a step ≤ 0 only
/// when its first temperature is not above the maximum (otherwise it is an
/// empty grid, a file of header lines only). Both refuse a minimum
/// below −273.15 °C, non-finite inputs, a step that does not raise the
/// largest temperature, and more than kIsochoreMaxRows temperatures. The
/// fields are checked first, all of them; V (and b > 0) only when they pass;
/// last, a grid with a pressure that is not a finite number refuses its
/// maximum (and its minimum, where that is the first such row). Rewrites ap
/// and bp.
IsochoreGrid IsochorePressures(const Composition& x, double V, double tminC, double tmaxC, double stepK,
                               IsochoreStart start);

/// The conversion of a number to text that the export file uses; the
/// windows pass their general one (NumberText).
using IsochoreNumberText = std::string (*)(double);

/// Name of the isochore export file at molar volume V [cm³/mol]: text(V)
/// followed by ".txt" ("22.4.txt"). A bare name: the caller joins it to its
/// folder.
std::string IsochoreFileName(double V, IsochoreNumberText text);

/// Text of the isochore export file of a grid: four header lines, then one
/// line per grid temperature, "t, P" with t [°C] (TempCelsius) and P [MPa],
/// each number by `text`. ASCII only, every line ended by "\n".
std::string IsochoreFileText(const IsochoreGrid& grid, IsochoreNumberText text);

}  // namespace Globals
