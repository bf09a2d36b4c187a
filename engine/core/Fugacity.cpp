#include "engine/core/Fugacity.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/MixtureTerms.h"
#include "engine/core/PengRobinson.h"
#include "engine/core/State.h"

namespace Globals {

namespace {

// ln φ_i of every species present (x_i > 0) at a valid state; the other
// elements are left as they are. Returns false, writing nothing, unless
// P > 0, T > 0 and V > b.
bool LnCoefficients(const Composition& x, double T, double P, double V, SpeciesTable& lnPhi)
{
    const CompositionFluid& mixture = FluidOf(x, T);
    const PengRobinsonFluid& fluid = mixture.Fluid();
    std::array<double, kSpeciesCount> byPosition{};
    if (!fluid.LnFugacityCoefficients(mixture.Sums(), P, V, byPosition.data())) return false;
    for (int p = 0; p < fluid.Count(); ++p) {
        const SpeciesIndex i = fluid.Species(p);
        if (x[i] > 0.0) lnPhi[i] = byPosition[p];
    }
    return true;
}

}  // namespace

SpeciesTable Fugacities(const Composition& x, double T, double P, double V)
{
    SpeciesTable f{};
    SpeciesTable lnPhi{};
    if (!LnCoefficients(x, T, P, V, lnPhi)) {
        Coefficient.fill(1.0);
        return f;
    }
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(x[i] > 0.0)) {
            Coefficient[i] = 1.0;
            f[i] = 0.0;
            continue;
        }
        double phi = 1.0;
        if (std::fabs(lnPhi[i]) < kLargestLnPhi) phi = std::exp(lnPhi[i]);
        Coefficient[i] = phi;
        f[i] = (x[i] * phi) * P;
    }
    return f;
}

SpeciesTable LnFugacityCoefficients(const Composition& x, double T, double P, double V)
{
    SpeciesTable lnPhi;
    lnPhi.fill(std::numeric_limits<double>::quiet_NaN());
    LnCoefficients(x, T, P, V, lnPhi);
    return lnPhi;
}

std::array<ComputedFugacity, kSpeciesCount> FugacitiesAsComputed(const Composition& x, double T, double P,
                                                                 double V)
{
    const SpeciesTable lnPhi = LnFugacityCoefficients(x, T, P, V);
    std::array<ComputedFugacity, kSpeciesCount> rows{};
    for (int i = 0; i < kSpeciesCount; ++i) {
        ComputedFugacity& row = rows[i];
        row.number = !std::isnan(lnPhi[i]);
        row.coefficient = std::exp(lnPhi[i]);
        row.fugacityMPa = (x[i] * row.coefficient) * P;
        row.representable = std::isnormal(row.coefficient) && std::isnormal(row.fugacityMPa);
    }
    return rows;
}

}  // namespace Globals
