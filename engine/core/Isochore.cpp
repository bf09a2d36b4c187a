#include "engine/core/Isochore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/FluidState.h"
#include "engine/core/Mixture.h"

namespace Globals {

namespace {

/// The first temperature [K] of a grid's sum: ((tmin + 273.15) − step) + step
/// for the table, ((tmin − step) + 273.15) + step for the export; the minimum
/// itself where that sum lies below 0 K or has lost the minimum.
double FirstGridTemperature(double tminC, double stepK, IsochoreStart start)
{
    const double Tmin = tminC + kCelsiusOffset;
    const double T = start == IsochoreStart::Table ? (Tmin - stepK) + stepK
                                                   : ((tminC - stepK) + kCelsiusOffset) + stepK;
    const double slack = kIsochoreFirstSlack * std::max(Tmin, kCelsiusOffset);
    return T < 0.0 || !(std::fabs(T - Tmin) <= slack) ? Tmin : T;
}

}  // namespace

IsochoreGrid IsochorePressures(const Composition& x, double V, double tminC, double tmaxC, double stepK,
                               IsochoreStart start)
{
    IsochoreGrid grid;
    const double Tmin = tminC + kCelsiusOffset;
    const double Tend = tmaxC + kCelsiusOffset;
    const double first = FirstGridTemperature(tminC, stepK, start);

    grid.minimumRefused = !std::isfinite(tminC) || Tmin < 0.0;
    grid.maximumRefused = !std::isfinite(tmaxC) ||
                          (start == IsochoreStart::Table && std::isfinite(tminC) && !(Tmin < Tend));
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
    if (!IsAboveCoVolume(x, V) || !HasFluid(x)) {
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
    grid.TempCelsius.reserve(count);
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
            grid.TempCelsius.clear();
            grid.PresMPa.clear();
            return grid;
        }
        grid.TempKelvin.push_back(T);
        grid.TempCelsius.push_back(T - kCelsiusOffset);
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
    const std::size_t rows = std::min(grid.TempCelsius.size(), grid.PresMPa.size());
    file.reserve(file.size() + rows * 40);
    for (std::size_t k = 0; k < rows; ++k) {
        file += text(grid.TempCelsius[k]);
        file += ", ";
        file += text(grid.PresMPa[k]);
        file += '\n';
    }
    return file;
}

}  // namespace Globals
