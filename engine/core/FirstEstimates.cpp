#include "engine/core/FirstEstimates.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Counts.h"
#include "engine/core/State.h"
#include "engine/core/VapourPressure.h"

namespace Globals {

double RaoultPressure(const Composition& x, double T, int mode)
{
    double s = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(x[i] > 0.0)) continue;
        const double Ps = SaturationPressure(i, T);
        if (mode == 0) s = s + x[i] * Ps;
        if (mode == 1) s = s + x[i] / Ps;
    }
    if (mode == 1) return s > 0.0 ? 1.0 / s : 0.0;
    if (mode == 0) return s;
    return 0.0;
}

SpeciesTable WilsonDistribution(double T, double P)
{
    SpeciesTable K;
    K.fill(1.0);
    if (T > 0.0 && P > 0.0) {
        CriticalValues();
        for (int i = 0; i < kSpeciesCount; ++i)
            K[i] = std::exp(std::log(Pcrit[i] / P) + (kWilsonSlope * (1.0 + Acentric[i])) * (1.0 - Tcrit[i] / T));
    }
    return K;
}

double Normaliser(Composition& x)
{
    std::array<std::int64_t, kSpeciesCount> counts{};
    std::int64_t n = 0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        const auto count = ToCount(static_cast<double>(PrecisionFactor) * x[i]);
        const auto sum = count ? AddCounts(n, *count) : std::nullopt;
        if (!sum) return std::numeric_limits<double>::quiet_NaN();
        counts[i] = *count;
        n = *sum;
    }
    if (n != 0 && n != PrecisionFactor) {
        for (int i = 0; i < kSpeciesCount; ++i)
            x[i] = static_cast<double>(counts[i]) / static_cast<double>(n);
    }
    return static_cast<double>(n) / static_cast<double>(PrecisionFactor);
}

}  // namespace Globals
