#include "engine/stability/ScaledDeterminant.h"

#include <cmath>
#include <cstdint>

#include "engine/stability/Determinant.h"

namespace Globals {

double ScaledDeterminant(Matrix M)
{
    constexpr int kScale = 500;  // 2^500 ≈ 3e150: far above the threshold, far below overflow
    if (M.Empty()) return 1.0;
    Matrix scaled = M;
    const double det = Det_LU_Decomposition(M);
    if (det != 0.0) return det;
    for (int c = 0; c < scaled.Order(); ++c) scaled(0, c) = std::ldexp(scaled(0, c), kScale);
    return std::ldexp(Det_LU_Decomposition(scaled), -kScale);
}

double ResolvedDeterminant(const Matrix& M)
{
    // The perturbation stands in for the rounding of elements formed from a
    // few operations each; its first-order effect on the determinant is
    // Σ C(i,j)·M(i,j)·r(i,j)·η, the cancellation that the rounding meets.
    constexpr double kEta = 0x1p-48;  // ≈ 3.6e-15, 16 units in the last place
    const double det = ScaledDeterminant(M);
    if (det == 0.0 || !std::isfinite(det)) return det;
    for (std::uint32_t pattern : {0x9E3779B9u, 0x7F4A7C15u}) {
        Matrix P = M;
        std::uint32_t state = pattern;
        for (int r = 0; r < P.Order(); ++r)
            for (int c = 0; c < P.Order(); ++c) {
                state = state * 1664525u + 1013904223u;  // a linear congruential sequence of signs
                P(r, c) *= (state & 0x80000000u) ? 1.0 - kEta : 1.0 + kEta;
            }
        const double moved = ScaledDeterminant(P);
        if (!(moved * det > 0.0) || !(std::fabs(moved - det) < 0.25 * std::fabs(det))) return 0.0;
    }
    return det;
}

}  // namespace Globals
