#include "engine/stability/ThirdDerivativeTerms.h"

#include <cmath>

#include "engine/core/Constants.h"

namespace Globals {

ThirdDerivativeTerms ThirdDerivativeTermsAt(const HelmholtzPoint& s)
{
    const double T = s.T, V = s.V, a = s.a, b = s.b, D = s.D, L = s.L;
    const double Vb = V - b, RT = R * T;
    const double D2 = D * D, D3 = D2 * D;
    const double b2 = b * b, b3 = b2 * b;
    ThirdDerivativeTerms k{};
    // As DerivativeMatrix forms it, so that a pure fluid gets its [∂³A/∂V³] unchanged.
    k.AVVV = 8.0 * a * (V + b) * (V + b) / std::pow(D, 3);
    k.AVVV = k.AVVV - 2.0 * a / std::pow(D, 2);
    k.AVVV = k.AVVV - 2.0 * R * T / ((V - b) * (V - b) * (V - b));

    k.lambda = 8.0 * a * Vb * (V + b) / D3 - 2.0 * a / D2 + 2.0 * RT / (Vb * Vb * Vb);
    k.mu = -2.0 * (V + b) / D2;
    k.nu = RT / (Vb * Vb);

    // Pair: F/(b²·D) + G/D − 2G·V(V + b)/D² + 2H·b(2V − b)/D² − 8H·b·V(V − b)(V + b)/D³
    // − R·T(b_i + b_j)/(V − b)² − 2b_i·b_j·R·T/(V − b)³.
    const double g = 1.0 / D - 2.0 * V * (V + b) / D2;
    const double h = 2.0 * b * (2.0 * V - b) / D2 - 8.0 * b * V * Vb * (V + b) / D3;
    k.alpha2 = 2.0 / D;
    k.beta2 = -1.0 / (b * D) - g / b;
    k.gamma2 = 2.0 * a / (b2 * D) + 2.0 * a / b2 * g + a / b2 * h - 2.0 * RT / (Vb * Vb * Vb);
    k.epsilon2 = -RT / (Vb * Vb);

    // Triple: the groups U, W, Y of the attraction term, then −N·R·T·ln(V − B).
    const double c1 = L / (b2 * b2 * std::sqrt(8.0));
    const double c2 = V / D;
    const double c3 = b * V * Vb / D2;
    const double c4 = V * b2 / D2;
    const double c5 = V * b2 * (Vb * Vb) / D3;
    k.alpha3 = -2.0 * b2 * c1 - 2.0 / b * c2;
    k.beta3 = 2.0 * b * c1 + 2.0 / b2 * c2 + 2.0 / b2 * c3;
    k.gamma3 = -6.0 * a * c1 - 6.0 * a / b3 * c2 - 6.0 * a / b3 * c3 - 2.0 * a / b3 * c4 -
               8.0 * a / b3 * c5 + 2.0 * RT / (Vb * Vb * Vb);
    k.epsilon3 = RT / (Vb * Vb);
    return k;
}

}  // namespace Globals
