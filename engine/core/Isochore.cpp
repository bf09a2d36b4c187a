#include "engine/core/Isochore.h"

#include <algorithm>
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
    // The first row is the minimum itself: (Tmin − step) + step would lose
    // Tmin wherever the step is far larger.
    const double first = tminC + kCelsiusOffset;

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

    // A composition whose co-volume is not positive (negative fractions) is
    // no fluid, whatever V.
    if (!IsAboveCoVolume(x, V) || !(bMixture(x) > 0.0)) {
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
    double T = first;
    for (std::size_t k = 0; k < count; ++k, T += stepK) {
        const double p = Pressure(x, T, V);
        if (!std::isfinite(p)) {
            // Temperatures at which the pressure leaves the double range (a(T)
            // does so from about 1e150 K on): the range typed is refused.
            grid.minimumRefused = k == 0;
            grid.maximumRefused = true;
            grid.TempKelvin.clear();
            grid.PresMPa.clear();
            return grid;
        }
        grid.TempKelvin.push_back(T);
        grid.PresMPa.push_back(p);
    }
    return grid;
}

std::string IsochoreFileName(double V, IsochoreNumberText text) { return text(V) + ".txt"; }

std::string IsochoreFileText(const IsochoreGrid& grid, IsochoreNumberText text)
{
    std::string file =
        "Peng-Robinson equation of state\n"
        "reference: Peng and Robinson (1976)\n"
        "Temperature, Pressure\n"
        "(Celsius), (MPa)\n";
    const std::size_t rows = std::min(grid.TempKelvin.size(), grid.PresMPa.size());
    file.reserve(file.size() + rows * 40);
    for (std::size_t k = 0; k < rows; ++k) {
        file += text(grid.TempKelvin[k] - kCelsiusOffset);
        file += ", ";
        file += text(grid.PresMPa[k]);
        file += '\n';
    }
    return file;
}

}  // namespace Globals
