#include "engine/thermo/StateFunctions.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/PengRobinson.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/PengRobinsonTerms.h"
#include "engine/thermo/SpeciesCount.h"

namespace Globals {

namespace {

// Σ x_i·ln(p°·V/(x_i·R·T)) over the present species: the ideal mixing at
// partial pressure x_i·R·T/V against the standard pressure p°.
double MixingSum(const Composition& x, double T, double V)
{
    double m = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!SpeciesPresent(x[i])) continue;
        m = m + x[i] * std::log(kStandardPressure_MPa * V / (x[i] * R * T));
    }
    return m;
}

// The state functions hold b in a denominator; an empty composition (b = 0)
// has no state, like a volume at or below b.
bool InVolumeDomain(double b, double T, double V)
{
    return b < V && 0.0 < T && b != 0.0;
}

}  // namespace

double Entropy(const Composition& x, double T, double V)
{
    const double b = bMixture(x);
    aMixture(x, T);
    const double aPrime = dadT(x, T);
    if (!InVolumeDomain(b, T, V)) return 0.0;

    const double sIg = IdealGas(kIdealGasEntropy, x, T);
    const double L = AttractionLog(V, b);
    const double M = MixingSum(x, T, V);
    return sIg + R * std::log((V - b) / V) - aPrime / (b * detail::Sqrt8()) * L + R * M;
}

double Helmholtz(const Composition& x, double T, double V)
{
    const double a = aMixture(x, T);
    const double b = bMixture(x);
    if (!InVolumeDomain(b, T, V)) return 0.0;

    const double hIg = IdealGas(kIdealGasEnthalpy, x, T);
    const double sIg = IdealGas(kIdealGasEntropy, x, T);
    const double L = AttractionLog(V, b);
    const double M = MixingSum(x, T, V);
    return hIg - R * T - T * sIg - R * T * std::log((V - b) / V) + a / (b * detail::Sqrt8()) * L -
           R * T * M;
}

double Enthalpy(const Composition& x, double T, double V)
{
    const double a = aMixture(x, T);
    const double aPrime = dadT(x, T);
    const double b = bMixture(x);
    if (!InVolumeDomain(b, T, V)) return 0.0;

    const double hIg = IdealGas(kIdealGasEnthalpy, x, T);
    const double L = AttractionLog(V, b);
    const double D = AttractionDenominator(V, b);
    return hIg - R * T + R * T * V / (V - b) - a * V / D +
           (a - T * aPrime) / (b * detail::Sqrt8()) * L;
}

double Energy(const Composition& x, double T, double V)
{
    if (!(0.0 < V && 0.0 < T)) return 0.0;

    const double hIg = IdealGas(kIdealGasEnthalpy, x, T);
    const double b = bMixture(x);
    const double a = aMixture(x, T);
    const double aPrime = dadT(x, T);
    if (b == 0.0) return 0.0;
    // U holds no ln((V − b)/V), so it is defined below b too, down to
    // (√2 − 1)·b, where the volume integral of the attraction term diverges.
    const double L = AttractionLog(V, b);
    if (!std::isfinite(L)) return 0.0;
    return hIg - R * T + (a - T * aPrime) / (b * detail::Sqrt8()) * L;
}

double Gibbs(const Composition& x, double T, double V)
{
    const double a = aMixture(x, T);
    const double b = bMixture(x);
    if (!InVolumeDomain(b, T, V)) return 0.0;

    const double hIg = IdealGas(kIdealGasEnthalpy, x, T);
    const double sIg = IdealGas(kIdealGasEntropy, x, T);
    const double L = AttractionLog(V, b);
    const double D = AttractionDenominator(V, b);
    const double M = MixingSum(x, T, V);
    return hIg - R * T - T * sIg + R * T * V / (V - b) - a * V / D - R * T * std::log((V - b) / V) +
           a / (b * detail::Sqrt8()) * L - R * T * M;
}

}  // namespace Globals
