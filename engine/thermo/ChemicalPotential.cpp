#include "engine/thermo/ChemicalPotential.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/PengRobinson.h"
#include "engine/core/State.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/PengRobinsonTerms.h"
#include "engine/thermo/SpeciesCount.h"

namespace Globals {

double ChemicalPotential(SpeciesIndex k, const Composition& x, double T, double V)
{
    if (k < 0 || k >= kSpeciesCount) return 0.0;
    Composition unit{};
    unit[k] = 1.0;

    // Fill ap and bp, which the partial derivatives of a and b read.
    const double a = aMixture(x, T);
    const double b = bMixture(x);
    if (!(b < V && 0.0 < T) || b == 0.0) return 0.0;
    // The ideal mixing term ln(p°·V/(x_k·R·T)) needs x_k > 0.
    if (!(x[k] > 0.0)) return 0.0;

    const double hIg = IdealGas(kIdealGasEnthalpy, unit, T);
    const double sIg = IdealGas(kIdealGasEntropy, unit, T);

    // Σ_k = ∂(n²·a)/∂n_k / n = 2·Σ_i x_i·a_ki.
    double sigma = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!SpeciesPresent(x[i])) continue;
        sigma = sigma + 2.0 * x[i] * ap[k][i];
    }

    const double bk = bp[k];
    const double L = AttractionLog(V, b);
    const double D = AttractionDenominator(V, b);
    return hIg - T * sIg - R * T * std::log((V - b) / V) + R * T * bk / (V - b) +
           (sigma / b - a * bk / (b * b)) * L / detail::Sqrt8() - a * bk * V / (b * D) -
           R * T * std::log(kStandardPressure_MPa * V / (x[k] * R * T));
}

}  // namespace Globals
