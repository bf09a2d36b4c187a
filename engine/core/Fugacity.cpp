#include "engine/core/Fugacity.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/State.h"

namespace Globals {

SpeciesTable Fugacities(const Composition& x, double T, double P, double V)
{
    SpeciesTable f{};
    const double a = aMixture(x, T);
    const double b = bMixture(x);

    // A negative pressure is no state whose fugacities have meaning.
    if (!(P > 0.0) || !(T > 0.0) || !(V > b)) {
        Coefficient.fill(1.0);
        return f;
    }

    const double sqrt8 = std::sqrt(8.0);
    const double Z = (P * V) / (R * T);
    const double D = V * V + 2.0 * b * V - b * b;
    const double L = std::log((2.0 * V + (2.0 - sqrt8) * b) / (2.0 * V + (2.0 + sqrt8) * b));

    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(x[i] > 0.0)) {
            Coefficient[i] = 1.0;
            f[i] = 0.0;
            continue;
        }
        const double bi = bp[i];
        double S = 0.0;
        for (int k = 0; k < kSpeciesCount; ++k) S = S + 2.0 * x[k] * ap[k][i];

        double Q = S * L / (sqrt8 * b);
        Q = Q - 2.0 * a * bi * (V - b) / (4.0 * b * D);
        Q = Q - 2.0 * a * bi * L / (4.0 * b * b * sqrt8);
        Q = Q - 2.0 * a * bi * (V + b) / (4.0 * b * D);
        Q = Q - 2.0 * a * bi * L / (4.0 * b * b * sqrt8);

        double lnPhi = std::log(V / (V - b));
        lnPhi = lnPhi + bi / (V - b);
        lnPhi = lnPhi + Q / (R * T);
        lnPhi = lnPhi - std::log(Z);

        double phi = 1.0;
        if (std::fabs(lnPhi) < 227.0) phi = std::exp(lnPhi);
        Coefficient[i] = phi;
        f[i] = (x[i] * phi) * P;
    }
    return f;
}

}  // namespace Globals
