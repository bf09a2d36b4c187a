#include "engine/stability/CriticalMatrix.h"

#include <cmath>
#include <vector>

#include "engine/core/Constants.h"
#include "engine/core/State.h"
#include "engine/stability/Adjugate.h"
#include "engine/stability/Hessian.h"

namespace Globals {

namespace {

// The third derivatives of A (DerivativeMatrix, AmountDerivatives) are linear
// in a few symmetric combinations of the species data, with coefficients
// that depend on the state alone:
//   ∂³A/∂V²∂n_i         = λ·b_i + μ·S_i + ν,
//   ∂³A/∂V∂n_i∂n_j      = α₂·a_ij + β₂·(b_i·S_j + b_j·S_i) + γ₂·b_i·b_j + ε₂·(b_i + b_j),
//   ∂³A/∂n_i∂n_j∂n_l    = α₃·(b_l·a_ij + b_j·a_il + b_i·a_jl)
//                       + β₃·(b_j·b_l·S_i + b_i·b_l·S_j + b_i·b_j·S_l)
//                       + γ₃·b_i·b_j·b_l + ε₃·(b_i·b_j + b_i·b_l + b_j·b_l)
//                       − [i = j = l]·R·T/x_i².
// Contracted with the cofactors, each sum over a pair of indices then
// becomes a few weighted sums over one index, so the whole gradient row
// costs O(m²) instead of m + 1 derivative matrices of O(m³) elements.
struct Coefficients {
    double AVVV;
    double lambda, mu, nu;
    double alpha2, beta2, gamma2, epsilon2;
    double alpha3, beta3, gamma3, epsilon3;
};

Coefficients CoefficientsAt(const HelmholtzPoint& s)
{
    const double T = s.T, V = s.V, a = s.a, b = s.b, D = s.D, L = s.L;
    const double Vb = V - b, RT = R * T;
    const double D2 = D * D, D3 = D2 * D;
    const double b2 = b * b, b3 = b2 * b;
    Coefficients k{};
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

}  // namespace

Matrix CriticalMatrix(const Composition& x, double T, double V)
{
    const PresentSpecies present(x);
    const int m = present.Count() - 1;
    Matrix Q = SpinodalMatrix(x, T, V);
    if (Q.Empty()) return Q;

    const Matrix C = CofactorsByFactorisation(Q);
    const HelmholtzPoint s = HelmholtzAt(x, T, V);
    const Coefficients k = CoefficientsAt(s);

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
