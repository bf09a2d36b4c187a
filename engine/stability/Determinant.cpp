#include "engine/stability/Determinant.h"

#include <cmath>

#include "engine/stability/LinearSolver.h"

namespace Globals {

double Det_LU_Decomposition(Matrix& M)
{
    double det = FactorInPlace(M, Pivoting::ScaledRows);
    for (int j = 0; j < M.Order(); ++j) det = det * M(j, j);
    if (std::fabs(det) > kDeterminantZero || std::isnan(det)) return det;
    return 0.0;
}

Matrix CofactorMatrix(const Matrix& M)
{
    const int n = M.Order();
    Matrix C(n);
    Matrix minor(n - 1);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            for (int r = 0; r < n; ++r) {
                if (r == i) continue;
                const int mr = r < i ? r : r - 1;
                for (int c = 0; c < n; ++c) {
                    if (c == j) continue;
                    minor(mr, c < j ? c : c - 1) = M(r, c);
                }
            }
            const double sign = (i + j) % 2 == 0 ? 1.0 : -1.0;
            C(i, j) = sign * Det_LU_Decomposition(minor);
        }
    }
    return C;
}

}  // namespace Globals
