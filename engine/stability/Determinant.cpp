#include "engine/stability/Determinant.h"

#include <cmath>
#include <vector>

namespace Globals {

double Det_LU_Decomposition(Matrix& M)
{
    const int n = M.Order();
    double d = 1.0;

    std::vector<double> scale(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j) {
            const double v = std::fabs(M(i, j));
            if (v > big) big = v;
        }
        scale[static_cast<std::size_t>(i)] = big == 0.0 ? 0.0 : 1.0 / big;
    }

    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = M(i, j);
            for (int k = 0; k < i; ++k) sum = sum - M(i, k) * M(k, j);
            M(i, j) = sum;
        }
        double big = 0.0;
        int pivot = j;
        for (int i = j; i < n; ++i) {
            double sum = M(i, j);
            for (int k = 0; k < j; ++k) sum = sum - M(i, k) * M(k, j);
            M(i, j) = sum;
            // Not "dum > big": a NaN candidate, and the last of equal ones, wins.
            const double dum = scale[static_cast<std::size_t>(i)] * std::fabs(sum);
            if (!(dum < big)) {
                big = dum;
                pivot = i;
            }
        }
        if (pivot != j) {
            M.SwapRows(pivot, j);
            d = -d;
            scale[static_cast<std::size_t>(pivot)] = scale[static_cast<std::size_t>(j)];
        }
        if (M(j, j) == 0.0) M(j, j) = 1e-30;
        if (j != n - 1) {
            const double inverse = 1.0 / M(j, j);
            for (int i = j + 1; i < n; ++i) M(i, j) = M(i, j) * inverse;
        }
    }

    double det = d;
    for (int j = 0; j < n; ++j) det = det * M(j, j);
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
