#include "engine/stability/LinearSolver.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace Globals {

namespace {

// The largest magnitude among rows k.. and columns k..last of U, and where
// it first stands, row by row; a NaN never counts, and without any number
// the place stays (k, k) and −1 comes back. Four running maxima share the
// scan, so no comparison waits on the one before it.
double LargestMagnitude(const Matrix& U, int k, int last, int& pr, int& pc)
{
    const int n = U.Order();
    double m0 = -1.0, m1 = -1.0, m2 = -1.0, m3 = -1.0;
    for (int i = k; i < n; ++i) {
        int j = k;
        for (; j + 3 <= last; j += 4) {
            const double v0 = std::fabs(U(i, j)), v1 = std::fabs(U(i, j + 1));
            const double v2 = std::fabs(U(i, j + 2)), v3 = std::fabs(U(i, j + 3));
            m0 = v0 > m0 ? v0 : m0;
            m1 = v1 > m1 ? v1 : m1;
            m2 = v2 > m2 ? v2 : m2;
            m3 = v3 > m3 ? v3 : m3;
        }
        for (; j <= last; ++j) {
            const double v = std::fabs(U(i, j));
            m0 = v > m0 ? v : m0;
        }
    }
    const double big = std::fmax(std::fmax(m0, m1), std::fmax(m2, m3));
    for (int i = k; i < n; ++i)
        for (int j = k; j <= last; ++j)
            if (std::fabs(U(i, j)) == big) {
                pr = i, pc = j;
                return big;
            }
    return big;
}

}  // namespace

LuFactors::LuFactors(Matrix A, Pivoting pivoting) : f_(std::move(A))
{
    const int n = f_.Order();
    rowOf_.resize(static_cast<std::size_t>(n));
    colOf_.resize(static_cast<std::size_t>(n));
    std::iota(rowOf_.begin(), rowOf_.end(), 0);
    std::iota(colOf_.begin(), colOf_.end(), 0);
    Matrix& U = f_;
    for (int k = 0; k < n; ++k) {
        int pr = k, pc = k;
        const double big = LargestMagnitude(U, k, pivoting == Pivoting::Complete ? n - 1 : k, pr, pc);
        if (pr != k) {
            U.SwapRows(k, pr);
            std::swap(rowOf_[static_cast<std::size_t>(k)], rowOf_[static_cast<std::size_t>(pr)]);
            sign_ = -sign_;
        }
        if (pc != k) {
            for (int i = 0; i < n; ++i) std::swap(U(i, k), U(i, pc));
            std::swap(colOf_[static_cast<std::size_t>(k)], colOf_[static_cast<std::size_t>(pc)]);
            sign_ = -sign_;
        }
        if (big > growth_) growth_ = big;
        const double pivot = U(k, k);
        if (pivot == 0.0) continue;
        for (int i = k + 1; i < n; ++i) {
            const double l = U(i, k) / pivot;
            U(i, k) = l;
            if (l == 0.0) continue;
            for (int j = k + 1; j < n; ++j) U(i, j) = U(i, j) - l * U(k, j);
        }
    }
}

bool LuFactors::Solve(std::vector<double>& r) const
{
    const int n = Order();
    std::vector<double> y(static_cast<std::size_t>(n));
    // L·y = P·r, then U·z = y, and x = Q·z.
    for (int i = 0; i < n; ++i) {
        double s = r[static_cast<std::size_t>(RowOf(i))];
        for (int k = 0; k < i; ++k) s = s - f_(i, k) * y[static_cast<std::size_t>(k)];
        y[static_cast<std::size_t>(i)] = s;
    }
    for (int i = n - 1; i >= 0; --i) {
        if (f_(i, i) == 0.0) return false;
        double s = y[static_cast<std::size_t>(i)];
        for (int k = i + 1; k < n; ++k) s = s - f_(i, k) * y[static_cast<std::size_t>(k)];
        y[static_cast<std::size_t>(i)] = s / f_(i, i);
        if (!std::isfinite(y[static_cast<std::size_t>(i)])) return false;
    }
    for (int k = 0; k < n; ++k) r[static_cast<std::size_t>(ColumnOf(k))] = y[static_cast<std::size_t>(k)];
    return true;
}

std::vector<double> LuFactors::NullVector() const
{
    const int n = Order();
    if (n == 0) return {};
    std::vector<double> y(static_cast<std::size_t>(n), 0.0), x(static_cast<std::size_t>(n), 0.0);
    y[static_cast<std::size_t>(n - 1)] = 1.0;
    for (int k = n - 2; k >= 0; --k) {
        if (!(f_(k, k) != 0.0)) return {};
        double sum = 0.0;
        for (int c = k + 1; c < n; ++c) sum += f_(k, c) * y[static_cast<std::size_t>(c)];
        y[static_cast<std::size_t>(k)] = -sum / f_(k, k);
    }
    for (int k = 0; k < n; ++k) x[static_cast<std::size_t>(ColumnOf(k))] = y[static_cast<std::size_t>(k)];
    return x;
}

}  // namespace Globals
