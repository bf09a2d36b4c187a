#include "engine/core/Isochore.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/FluidState.h"
#include "engine/core/Mixture.h"

namespace Globals {

IsochoreGrid IsochorePressures(const Composition& x, double V, double tminC, double tmaxC, double stepK,
                               IsochoreStart start)
{
    IsochoreGrid grid;
    const double Tend = tmaxC + kCelsiusOffset;
    const double first = start == IsochoreStart::Table ? (tminC + kCelsiusOffset) - stepK + stepK
                                                        : (tminC - stepK) + kCelsiusOffset + stepK;

    grid.minimumRefused = !std::isfinite(tminC) || tminC + kCelsiusOffset < 0.0;
    grid.maximumRefused = !std::isfinite(tmaxC) ||
                          (start == IsochoreStart::Table && std::isfinite(tminC) &&
                           !(tminC + kCelsiusOffset < Tend));
    if (!std::isfinite(stepK)) {
        grid.intervalRefused = true;
    } else if (stepK <= 0.0) {
        // The table never takes such a step; the export's loop ends at once
        // only when its first temperature already lies above the maximum.
        grid.intervalRefused = start == IsochoreStart::Table || !(first > Tend);
    } else if (std::isfinite(Tend) && !(Tend + stepK > Tend)) {
        grid.intervalRefused = true;  // adding the step would leave T where it is
    }
    if (grid.FieldsRefused()) return grid;

    if (!IsAboveCoVolume(x, V)) {
        grid.volumeRefused = true;
        return grid;
    }
    if (stepK <= 0.0) return grid;  // export past its maximum: header lines only

    // Count before computing: the repeated sum decides, as the user sees it.
    std::size_t count = 0;
    for (double T = first; !(T > Tend); T += stepK) {
        if (++count > kIsochoreMaxRows) {
            grid.intervalRefused = true;
            return grid;
        }
    }
    grid.TempKelvin.reserve(count);
    grid.PresMPa.reserve(count);
    double T = start == IsochoreStart::Table ? (tminC + kCelsiusOffset) - stepK : (tminC - stepK) + kCelsiusOffset;
    for (std::size_t k = 0; k < count; ++k) {
        T += stepK;
        grid.TempKelvin.push_back(T);
        grid.PresMPa.push_back(Pressure(x, T, V));
    }
    return grid;
}

}  // namespace Globals
