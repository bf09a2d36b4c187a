#include "engine/thermo/Excess.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Constants.h"
#include "engine/core/Cubic.h"
#include "engine/core/State.h"
#include "engine/core/VapourPressure.h"
#include "engine/thermo/SpeciesCount.h"
#include "engine/thermo/StateFunctions.h"

namespace Globals {

namespace {

// Value of the property `kind` of pure species i at T [K] and P [MPa];
// *hadState tells whether the species has a root above its co-volume there.
double PureValue(int kind, SpeciesIndex i, double T, double P, bool* hadState)
{
    Composition unit{};
    unit[i] = 1.0;
    RootTable roots = Volume(unit, T, P);
    const int mode = P < SaturationPressure(i, T) ? 0 : 2;
    const double Vi = VolumeChoice(roots, mode);
    // VolumeChoice gives 0 when no real root lies above the co-volume.
    *hadState = 0.0 < T && 0.0 < Vi;
    switch (kind) {
    case kExcessVolume: return Vi;
    case kExcessEnergy: return Energy(unit, T, Vi);
    case kExcessEnthalpy: return Enthalpy(unit, T, Vi);
    case kExcessEntropy: return Entropy(unit, T, Vi);
    case kExcessHelmholtz: return Helmholtz(unit, T, Vi);
    case kExcessGibbs: return Gibbs(unit, T, Vi);
    default: return 0.0;
    }
}

}  // namespace

double Excess(int kind, const Composition& x, double T, double P, double M,
              bool* everySpeciesHadState)
{
    bool pureFluid = false;
    bool allStates = true;
    std::array<bool, kSpeciesCount> counted{};
    SpeciesTable pureValue{};
    for (int i = 0; i < kSpeciesCount; ++i) {
        const std::optional<std::int64_t> n = SpeciesCount(x[i]);
        if (!n || *n == 0) continue;
        if (*n == PrecisionFactor) pureFluid = true;
        counted[i] = true;
        bool hadState = false;
        pureValue[i] = PureValue(kind, i, T, P, &hadState);
        allStates = allStates && hadState;
    }
    if (everySpeciesHadState) *everySpeciesHadState = allStates;

    const bool hasMixingTerm =
        kind == kExcessEntropy || kind == kExcessHelmholtz || kind == kExcessGibbs;
    double E = M;
    bool negativeFraction = false;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!counted[i]) continue;
        E = E - x[i] * pureValue[i];
        if (x[i] < 0.0) negativeFraction = true;
        // Ideal-solution mixing: ΔS = −R·Σ x_i·ln x_i, ΔA = ΔG = R·T·Σ x_i·ln x_i.
        if (kind == kExcessEntropy) E = E - (-R * x[i] * std::log(x[i]));
        if (kind == kExcessHelmholtz || kind == kExcessGibbs) E = E - R * T * x[i] * std::log(x[i]);
    }
    if (pureFluid) return 0.0;
    // ln x_i of a negative fraction has no value.
    if (hasMixingTerm && negativeFraction) return 0.0;
    return E;
}

}  // namespace Globals
