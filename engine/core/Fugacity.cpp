#include "engine/core/Fugacity.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/MixtureTerms.h"
#include "engine/core/State.h"

namespace Globals {

namespace {

// ln φ_i of every species present (x_i > 0) at a valid state; the other
// elements are left as they are. Returns false, writing nothing, unless
// P > 0, T > 0 and V > b.
bool LnCoefficients(const Composition& x, const MixtureParameters& m, double T, double P, double V,
                    SpeciesTable& lnPhi)
{
    const double a = m.a, b = m.b;
    // A negative pressure is no state whose fugacities have meaning.
    if (!(P > 0.0) || !(T > 0.0) || !(V > b)) return false;

    const double sqrt8 = std::sqrt(8.0);
    const double Z = (P * V) / (R * T);
    const double D = V * V + 2.0 * b * V - b * b;
    const double L = std::log((2.0 * V + (2.0 - sqrt8) * b) / (2.0 * V + (2.0 + sqrt8) * b));

    // Every factor that does not depend on the species is formed once, in the
    // grouping the per-species formula gives it, so each ln φ_i keeps its bits.
    const double twoA = 2.0 * a;
    const double attractionScale = sqrt8 * b;
    const double volumeScale = 4.0 * b * D;
    const double logScale = 4.0 * b * b * sqrt8;
    const double RT = R * T;
    const double logVolumeRatio = std::log(V / (V - b));
    const double logZ = std::log(Z);
    // S_i = Σ_k 2·x_k·a_ki in ascending k. A zero fraction adds ±0 to a sum
    // that starts from +0, which changes no bit, while table and fractions
    // are finite.
    std::array<SpeciesIndex, kSpeciesCount> every{};
    for (int k = 0; k < kSpeciesCount; ++k) every[k] = k;
    const bool skipZeros = m.finiteTable && m.species.Finite();
    const SpeciesTable S = skipZeros ? AttractionSums(x, m.species.data(), m.species.Count())
                                     : AttractionSums(x, every.data(), kSpeciesCount);

    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(x[i] > 0.0)) continue;
        const double bi = bp[i];
        const double logTerm = twoA * bi * L / logScale;
        double Q = S[i] * L / attractionScale;
        Q = Q - twoA * bi * (V - b) / volumeScale;
        Q = Q - logTerm;
        Q = Q - twoA * bi * (V + b) / volumeScale;
        Q = Q - logTerm;

        double ln = logVolumeRatio;
        ln = ln + bi / (V - b);
        ln = ln + Q / RT;
        lnPhi[i] = ln - logZ;
    }
    return true;
}

}  // namespace

SpeciesTable Fugacities(const Composition& x, double T, double P, double V)
{
    SpeciesTable f{};
    const MixtureParameters m = ParametersAt(x, T);
    SpeciesTable lnPhi{};
    if (!LnCoefficients(x, m, T, P, V, lnPhi)) {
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
        if (std::fabs(lnPhi[i]) < 227.0) phi = std::exp(lnPhi[i]);
        Coefficient[i] = phi;
        f[i] = (x[i] * phi) * P;
    }
    return f;
}

SpeciesTable LnFugacityCoefficients(const Composition& x, double T, double P, double V)
{
    SpeciesTable lnPhi;
    lnPhi.fill(std::numeric_limits<double>::quiet_NaN());
    LnCoefficients(x, ParametersAt(x, T), T, P, V, lnPhi);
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
