#include "engine/stability/Hessian.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/State.h"

namespace Globals {

PresentSpecies::PresentSpecies(const Composition& x)
{
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i)
        if (x[i] > 0.0) index_[static_cast<std::size_t>(count_++)] = i;
}

double AttractionSum(SpeciesIndex p, const Composition& x)
{
    double sum = 0.0;
    if (p < 0 || p >= kSpeciesCount) return sum;
    for (SpeciesIndex c = 0; c < kSpeciesCount; ++c)
        if (x[c] > 0.0) sum = sum + 2.0 * x[c] * ap[p][c];
    return sum;
}

HelmholtzPoint HelmholtzAt(const Composition& x, double T, double V)
{
    HelmholtzPoint s;
    s.x = x;
    s.T = T;
    s.V = V;
    s.a = aMixture(x, T);
    s.b = bMixture(x);
    const double b = s.b;
    s.D = V * V + 2.0 * b * V - b * b;
    const double root8 = std::sqrt(8.0);
    s.L = std::log((2.0 * V + (2.0 - root8) * b) / (2.0 * V + (2.0 + root8) * b));
    for (SpeciesIndex p = 0; p < kSpeciesCount; ++p)
        if (x[p] > 0.0) s.S[p] = AttractionSum(p, x);
    return s;
}

Matrix SpinodalMatrix(const Composition& x, double T, double V)
{
    const HelmholtzPoint s = HelmholtzAt(x, T, V);
    const PresentSpecies present(x);
    const int m = present.Count() - 1;
    Matrix Q(m + 1);
    if (Q.Empty()) return Q;

    const double a = s.a, b = s.b, D = s.D, L = s.L;
    const double root8 = std::sqrt(8.0);

    const double A_VV = R * T / ((V - b) * (V - b)) - 2.0 * a * (V + b) / (D * D);

    // ∂²A/∂V∂n_i = −R·T/(V − b) − R·T·b_i/(V − b)² + (S_i − 2·b_i·a·(V − b)/D)/D,
    // from P = R·T·N/(V − B) − A_n/D with ∂D/∂n_i = 2·b_i·(V − B).
    SpeciesTable A_Vn{};
    for (int p = 0; p <= m; ++p) {
        const SpeciesIndex i = present[p];
        const double bi = bp[i];
        A_Vn[i] = -R * T / (V - b) - R * T * bi / ((V - b) * (V - b)) +
                  (s.S[i] - 2.0 * bi * a * (V - b) / D) / D;
    }

    for (int p = 0; p <= m; ++p) {
        const SpeciesIndex i = present[p];
        for (int q = 0; q <= m; ++q) {
            const SpeciesIndex j = present[q];
            const double bi = bp[i], bj = bp[j], Si = s.S[i], Sj = s.S[j];
            double e = R * T * (bi + bj) / (V - b);
            e = e + R * T * bi * bj / ((V - b) * (V - b));
            const double F = b * b * 2.0 * ap[i][j] - b * (bj * Si + bi * Sj) + 2.0 * bi * bj * a;
            e = e + F * L / (b * b * b * root8);
            const double G = 2.0 * bi * bj * a / (b * b) - bj * Si / b - bi * Sj / b;
            e = e + G * V / D;
            e = e + (bi * bj * a / (b * b)) * (2.0 * b * V * (V - b)) / (D * D);
            if (i == j) e = e + R * T / x[i];  // ideal mixing, ∂²(R·T·n_i·ln n_i)/∂n_i²
            Q(p, q) = e;
        }
    }

    Q(0, 0) = A_VV;
    for (int p = 1; p <= m; ++p) {
        Q(0, p) = A_Vn[present[p]];
        Q(p, 0) = A_Vn[present[p]];
    }
    return Q;
}

}  // namespace Globals
