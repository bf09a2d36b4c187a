#include "engine/thermo/RootProperties.h"

#include <cmath>

#include "engine/core/FluidState.h"
#include "engine/thermo/ChemicalPotential.h"
#include "engine/thermo/Excess.h"
#include "engine/thermo/StateFunctions.h"

namespace Globals {

namespace {

using StateFunction = double (*)(const Composition&, double, double);

StateFunction FunctionOfKind(int kind)
{
    switch (kind) {
    case kExcessEnergy: return Energy;
    case kExcessEnthalpy: return Enthalpy;
    case kExcessEntropy: return Entropy;
    case kExcessHelmholtz: return Helmholtz;
    case kExcessGibbs: return Gibbs;
    default: return nullptr;
    }
}

}  // namespace

StateFunctionParts StateFunctionAtRoot(int kind, const Composition& x, double T, double P, double V)
{
    StateFunctionParts parts;
    const StateFunction F = FunctionOfKind(kind);
    if (!F || !IsFluidState(x, {.TempKelvin = T, .MolarVolume = V})) return parts;
    parts.total = F(x, T, V);
    parts.state = std::isfinite(parts.total);
    if (!parts.state) return parts;

    bool everySpeciesHadState = false;
    const double E = Excess(kind, x, T, P, parts.total, &everySpeciesHadState);
    parts.split = everySpeciesHadState && std::isfinite(E);
    if (parts.split) {
        parts.excess = E;
        parts.ideal = parts.total - E;
    }
    return parts;
}

std::optional<std::vector<SpeciesPotential>> ChemicalPotentialsAtRoot(const Composition& x, double T,
                                                                      double V)
{
    if (!IsFluidState(x, {.TempKelvin = T, .MolarVolume = V})) return std::nullopt;
    std::vector<SpeciesPotential> potentials;
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        if (!(x[i] > 0.0)) continue;
        const double mu = ChemicalPotential(i, x, T, V);
        if (!std::isfinite(mu)) return std::nullopt;
        potentials.push_back({i, mu});
    }
    return potentials;
}

}  // namespace Globals
