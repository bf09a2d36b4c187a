#include "engine/stability/CriticalMatrix.h"

#include <cmath>
#include <vector>

#include "engine/core/Constants.h"
#include "engine/core/State.h"
#include "engine/stability/Adjugate.h"
#include "engine/stability/Hessian.h"
#include "engine/stability/ThirdDerivativeTerms.h"

namespace Globals {

Matrix CriticalMatrix(const Composition& x, double T, double V)
{
    const PresentSpecies present(x);
    const int m = present.Count() - 1;
    Matrix Q = SpinodalMatrix(x, T, V);
    if (Q.Empty()) return Q;

    const Matrix C = CofactorsByFactorisation(Q);
    const HelmholtzPoint s = HelmholtzAt(x, T, V);
    const ThirdDerivativeTerms k = ThirdDerivativeTermsAt(s);

    // Species data by matrix index p = 1..m (index 0, the volume, unused).
    const auto size = static_cast<std::size_t>(m + 1);
    std::vector<double> bi(size, 0.0), Si(size, 0.0);
    for (int p = 1; p <= m; ++p) {
        bi[p] = bp[present[p]];
        Si[p] = s.S[present[p]];
    }

    // Weighted sums of the amount block W = C(p, q), p, q ≥ 1, and of the
    // volume border w_p = C(0, p) + C(p, 0).
    std::vector<double> u(size, 0.0), v(size, 0.0);
    double sumB = 0.0, sumA = 0.0, sumSu = 0.0, sumSv = 0.0, sumU = 0.0, sumV = 0.0;
    double border = 0.0, borderB = 0.0, borderS = 0.0, borderVVn = 0.0;
    for (int p = 1; p <= m; ++p) {
        for (int q = 1; q <= m; ++q) {
            const double w = C(p, q);
            u[p] += w * bi[q];
            v[q] += w * bi[p];
            sumA += w * ap[present[p]][present[q]];
        }
    }
    for (int p = 1; p <= m; ++p) {
        sumB += u[p] * bi[p];
        sumSu += Si[p] * u[p];
        sumSv += Si[p] * v[p];
        sumU += u[p];
        sumV += v[p];
        const double w = C(0, p) + C(p, 0);
        border += w;
        borderB += w * bi[p];
        borderS += w * Si[p];
        borderVVn += w * (k.lambda * bi[p] + k.mu * Si[p] + k.nu);
    }

    // ∂(det Q)/∂V.
    double gV = C(0, 0) * k.AVVV + borderVVn;
    gV += k.alpha2 * sumA + k.beta2 * (sumSu + sumSv) + k.gamma2 * sumB + k.epsilon2 * (sumU + sumV);

    // ∂(det Q)/∂n for every present species after the first.
    std::vector<double> g(size, 0.0);
    g[0] = gV;
    for (int t = 1; t <= m; ++t) {
        const SpeciesIndex i = present[t];
        const double b_i = bi[t], S_i = Si[t];
        double borderA = 0.0, blockA = 0.0;
        for (int p = 1; p <= m; ++p) {
            const double a_ip = ap[i][present[p]];
            borderA += (C(0, p) + C(p, 0)) * a_ip;
            blockA += a_ip * (u[p] + v[p]);
        }
        double gi = C(0, 0) * (k.lambda * b_i + k.mu * S_i + k.nu);
        gi += k.alpha2 * borderA + k.beta2 * (b_i * borderS + S_i * borderB) + k.gamma2 * b_i * borderB +
              k.epsilon2 * (b_i * border + borderB);
        gi += k.alpha3 * (blockA + b_i * sumA) + k.beta3 * (S_i * sumB + b_i * (sumSu + sumSv)) +
              k.gamma3 * b_i * sumB + k.epsilon3 * (b_i * (sumU + sumV) + sumB);
        gi -= C(t, t) * R * T / (x[i] * x[i]);
        g[t] = gi;
    }

    for (int c = 0; c <= m; ++c) Q(m, c) = g[static_cast<std::size_t>(c)];
    return Q;
}

}  // namespace Globals
