#pragma once
// Pressures along an isochore: the grid of temperatures from a typed
// minimum to a typed maximum (both °C) in a typed step (K), formed by
// repeated addition, with the refusals that keep every grid finite.

#include <cstddef>
#include <vector>

#include "engine/core/Species.h"

namespace Globals {

/// Most temperatures a grid may hold; a larger one is refused.
inline constexpr std::size_t kIsochoreMaxRows = 100000;

/// Where the grid's first temperature comes from. The table starts at
/// (tmin + 273.15) − step, the export at (tmin − step) + 273.15; both then add
/// step and stop at the first temperature above tmax + 273.15. The two agree
/// in value, not always in the last binary digits.
enum class IsochoreStart { Table, Export };

/// A grid and what refused it. Refusal flags name the input to be typed
/// again; a refused grid holds no temperatures.
struct IsochoreGrid {
    bool minimumRefused = false;  ///< not finite, or below −273.15 °C
    bool maximumRefused = false;  ///< not finite, or (table only) not above the minimum
    bool intervalRefused = false; ///< not finite, ≤ 0 where the grid would not end,
                                  ///< too small to raise T, or more than kIsochoreMaxRows steps
    bool volumeRefused = false;   ///< V not finite or not above the co-volume b
    std::vector<double> TempKelvin;  ///< grid temperatures [K], increasing
    std::vector<double> PresMPa;     ///< Pressure(x, T, V) at each [MPa]

    bool FieldsRefused() const { return minimumRefused || maximumRefused || intervalRefused; }
    bool Refused() const { return FieldsRefused() || volumeRefused; }
};

/// The isochore of mixture x at molar volume V [cm³/mol] from tminC to tmaxC
/// [°C] in steps of stepK [K]. The table (IsochoreStart::Table) refuses a
/// minimum not below the maximum and any step ≤ 0; the export refuses a step
/// ≤ 0 only when its first temperature is not above the maximum (otherwise
/// it is an empty grid, a file of header lines only). Both refuse a minimum
/// below −273.15 °C, non-finite inputs, a step that does not raise the
/// largest temperature, and more than kIsochoreMaxRows temperatures. The
/// fields are checked first, all of them; V only when they pass. Rewrites ap
/// and bp.
IsochoreGrid IsochorePressures(const Composition& x, double V, double tminC, double tmaxC, double stepK,
                               IsochoreStart start);

}  // namespace Globals
