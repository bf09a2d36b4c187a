#include "engine/stability/Determinant.h"

#include <cmath>
#include <vector>

namespace Globals {

double Det_LU_Decomposition(Matrix& M)
{
    const int n = M.Order();
    double d = 1.0;

    // Each row's largest magnitude and its reciprocal. Where a row's largest
    // element is subnormal the reciprocal is ∞ (and ∞·0 no number), so its
    // candidates are weighed by division instead.
    std::vector<double> scale(static_cast<std::size_t>(n), 0.0), largest(scale);
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j) {
            const double v = std::fabs(M(i, j));
            if (v > big) big = v;
        }
        largest[static_cast<std::size_t>(i)] = big;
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
            const double s = scale[static_cast<std::size_t>(i)];
            const double dum = std::isinf(s) ? std::fabs(sum) / largest[static_cast<std::size_t>(i)]
                                             : s * std::fabs(sum);
            if (!(dum < big)) {
                big = dum;
                pivot = i;
            }
        }
        if (pivot != j) {
            M.SwapRows(pivot, j);
            d = -d;
            scale[static_cast<std::size_t>(pivot)] = scale[static_cast<std::size_t>(j)];
            largest[static_cast<std::size_t>(pivot)] = largest[static_cast<std::size_t>(j)];
        }
        if (M(j, j) == 0.0) M(j, j) = 1e-30;
        if (j != n - 1) {
            // A subnormal pivot has no finite reciprocal: divide by it.
            const double pivotValue = M(j, j);
            const double inverse = 1.0 / pivotValue;
            if (std::isinf(inverse) && std::isfinite(pivotValue)) {
                for (int i = j + 1; i < n; ++i) M(i, j) = M(i, j) / pivotValue;
            } else {
                for (int i = j + 1; i < n; ++i) M(i, j) = M(i, j) * inverse;
            }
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
