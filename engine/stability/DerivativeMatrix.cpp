#include "engine/stability/DerivativeMatrix.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/State.h"
#include "engine/stability/AmountDerivatives.h"
#include "engine/stability/Hessian.h"

namespace Globals {

namespace {

// ∂³A/∂V²∂n_i [MPa/(cm³·mol)], the V-derivative of ∂²A/∂V∂n_i.
double VolumeVolumeAmount(const HelmholtzPoint& s, SpeciesIndex i)
{
    const double T = s.T, V = s.V, a = s.a, b = s.b, D = s.D, bi = bp[i];
    double v = 8.0 * bi * a * (V - b) * (V + b) / std::pow(D, 3);
    v = v - 2.0 * bi * a / std::pow(D, 2);
    v = v - 2.0 * s.S[i] * (V + b) / std::pow(D, 2);
    v = v + R * T / ((V - b) * (V - b)) + 2.0 * bi * R * T / ((V - b) * (V - b) * (V - b));
    return v;
}

}  // namespace

Matrix DerivativeMatrix(int k, const Composition& x, double T, double V)
{
    const HelmholtzPoint s = HelmholtzAt(x, T, V);
    const PresentSpecies present(x);
    const int m = present.Count() - 1;
    Matrix M(m + 1);
    if (M.Empty()) return M;
    const double a = s.a, b = s.b, D = s.D;

    if (k == -1) {
        // ∂³A/∂V³ = −∂²P/∂V²; 2R stands for 16.628944.
        double A_VVV = 8.0 * a * (V + b) * (V + b) / std::pow(D, 3);
        A_VVV = A_VVV - 2.0 * a / std::pow(D, 2);
        A_VVV = A_VVV - 2.0 * R * T / ((V - b) * (V - b) * (V - b));
        for (int p = 1; p <= m; ++p)
            for (int q = 1; q <= m; ++q) M(p, q) = PairDerivative(s, present[p], present[q]);
        M(0, 0) = A_VVV;
        for (int p = 1; p <= m; ++p) {
            const double v = VolumeVolumeAmount(s, present[p]);
            M(0, p) = v;
            M(p, 0) = v;
        }
        return M;
    }

    if (k < 0 || k >= kSpeciesCount || !(x[k] > 0.0)) return M;
    // Only the third derivatives that name species k are needed; each is its
    // own closed formula, whichever others are evaluated beside it.
    for (int p = 1; p <= m; ++p)
        for (int q = 1; q <= m; ++q) M(p, q) = TripleDerivative(s, k, present[p], present[q]);
    M(0, 0) = VolumeVolumeAmount(s, k);
    for (int p = 1; p <= m; ++p) {
        const double v = PairDerivative(s, k, present[p]);
        M(0, p) = v;
        M(p, 0) = v;
    }
    return M;
}

}  // namespace Globals
