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

    grid.minimumRefused = !std::isfinite(tminC) || tminC + kCelsiusOffset < 0.0;
    grid.maximumRefused = !std::isfinite(tmaxC) ||
                          (start == IsochoreStart::Table && std::isfinite(tminC) && !(tminC < tmaxC));
    if (!std::isfinite(stepK)) {
        grid.intervalRefused = true;
    } else if (stepK <= 0.0) {
        // The table never takes such a step; the export's loop ends at once
        // only when its first temperature already lies above the maximum.
        grid.intervalRefused = start == IsochoreStart::Table || !(tminC > tmaxC);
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

    // Each row lies a whole number of steps above the minimum, taken as a
    // product: a repeated sum carries its rounding into every later row
    // (0.30000000000000004 and on for steps of 0.1). Counted before computing.
    const auto celsius = [&](std::size_t k) { return tminC + double(k) * stepK; };
    std::size_t count = 0;
    while (!(celsius(count) > tmaxC)) {
        if (++count > kIsochoreMaxRows) {
            grid.intervalRefused = true;
            return grid;
        }
    }
    grid.TempCelsius.reserve(count);
    grid.TempKelvin.reserve(count);
    grid.PresMPa.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double T = celsius(k) + kCelsiusOffset;
        const double p = Pressure(x, T, V);
        if (!std::isfinite(p)) {
            // Temperatures at which the pressure leaves the double range (a(T)
            // does so from about 1e150 K on): the range typed is refused.
            grid.minimumRefused = k == 0;
            grid.maximumRefused = true;
            grid.TempCelsius.clear();
            grid.TempKelvin.clear();
            grid.PresMPa.clear();
            return grid;
        }
        grid.TempCelsius.push_back(celsius(k));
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
