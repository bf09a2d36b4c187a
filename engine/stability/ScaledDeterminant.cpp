#include "engine/stability/ScaledDeterminant.h"

#include <cmath>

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

}  // namespace Globals
