#include "engine/stability/LinearSolver.h"

#include <cmath>
#include <numeric>
#include <span>
#include <utility>

namespace Globals {

namespace {

// Orders up to this keep their scratch on the stack: the determinants of
// the spinodal and critical conditions are of one order per species present.
constexpr int kStackOrder = 32;

// The largest magnitude in column k at and below row k, and its first row; a
// NaN never counts, and without any number the row stays k and −1 comes back.
double LargestInColumn(const Matrix& U, int k, int& pr)
{
    double big = -1.0;
    for (int i = k; i < U.Order(); ++i) {
        const double v = std::fabs(U(i, k));
        if (v > big) big = v, pr = i;
    }
    return big;
}

// The largest magnitude among rows k.. and columns k.. of U, and where it
// first stands, row by row; a NaN never counts, and without any number the
// place stays (k, k) and −1 comes back. Four running maxima share the scan
// of a row, so no comparison waits on the one before it; each row's largest,
// kept in rowBig, leaves one row to search for the place.
double LargestInBlock(const Matrix& U, int k, int& pr, int& pc, double* rowBig)
{
    const int n = U.Order();
    double big = -1.0;
    for (int i = k; i < n; ++i) {
        double m0 = -1.0, m1 = -1.0, m2 = -1.0, m3 = -1.0;
        int j = k;
        for (; j + 4 <= n; j += 4) {
            const double v0 = std::fabs(U(i, j)), v1 = std::fabs(U(i, j + 1));
            const double v2 = std::fabs(U(i, j + 2)), v3 = std::fabs(U(i, j + 3));
            m0 = v0 > m0 ? v0 : m0;
            m1 = v1 > m1 ? v1 : m1;
            m2 = v2 > m2 ? v2 : m2;
            m3 = v3 > m3 ? v3 : m3;
        }
        for (; j < n; ++j) {
            const double v = std::fabs(U(i, j));
            m0 = v > m0 ? v : m0;
        }
        // No NaN is among the maxima: plain comparisons, not a call of fmax.
        m0 = m1 > m0 ? m1 : m0;
        m2 = m3 > m2 ? m3 : m2;
        rowBig[i] = m2 > m0 ? m2 : m0;
        big = rowBig[i] > big ? rowBig[i] : big;
    }
    for (int i = k; i < n; ++i) {
        if (rowBig[i] != big) continue;
        for (int j = k; j < n; ++j)
            if (std::fabs(U(i, j)) == big) {
                pr = i, pc = j;
                return big;
            }
    }
    return big;
}

// The interchanges made so far: their sign det(P)·det(Q), and, where the
// caller keeps them, where each row and column of the factors came from.
struct Interchanges {
    std::span<int> rowOf, colOf;
    double sign = 1.0;

    void Rows(Matrix& U, int k, int p)
    {
        U.SwapRows(k, p);
        if (!rowOf.empty()) std::swap(rowOf[static_cast<std::size_t>(k)], rowOf[static_cast<std::size_t>(p)]);
        sign = -sign;
    }
    void Columns(Matrix& U, int k, int p)
    {
        for (int i = 0; i < U.Order(); ++i) std::swap(U(i, k), U(i, p));
        if (!colOf.empty()) std::swap(colOf[static_cast<std::size_t>(k)], colOf[static_cast<std::size_t>(p)]);
        sign = -sign;
    }
};

// Right-looking elimination: each step's pivot by magnitude in its column
// (or in all that is left), its column divided and the rest updated at once.
template <bool kComplete>
double EliminateByMagnitude(Matrix& U, Interchanges& swaps)
{
    const int n = U.Order();
    double onStack[kStackOrder];
    std::vector<double> onHeap;
    double* rowBig = onStack;
    if (kComplete && n > kStackOrder) {
        onHeap.resize(static_cast<std::size_t>(n));
        rowBig = onHeap.data();
    }
    double growth = 0.0;
    for (int k = 0; k < n; ++k) {
        int pr = k, pc = k;
        const double big = kComplete ? LargestInBlock(U, k, pr, pc, rowBig) : LargestInColumn(U, k, pr);
        if (big > growth) growth = big;
        if (pr != k) swaps.Rows(U, k, pr);
        if (kComplete && pc != k) swaps.Columns(U, k, pc);
        const double pivot = U(k, k);
        if (pivot == 0.0) continue;
        for (int i = k + 1; i < n; ++i) {
            const double l = U(i, k) / pivot;
            U(i, k) = l;
            if (l == 0.0) continue;
            for (int j = k + 1; j < n; ++j) U(i, j) = U(i, j) - l * U(k, j);
        }
    }
    return growth;
}

// Crout's order, column by column, with implicit scaled partial pivoting.
void FactorScaledRows(Matrix& M, Interchanges& swaps)
{
    const int n = M.Order();
    // Each row's largest magnitude and its reciprocal. Where a row's largest
    // element is subnormal the reciprocal is ∞ (and ∞·0 no number), so its
    // candidates are weighed by division instead.
    double onStack[2 * kStackOrder];
    std::vector<double> onHeap;
    double* scale = onStack;
    if (n > kStackOrder) {
        onHeap.resize(2 * static_cast<std::size_t>(n));
        scale = onHeap.data();
    }
    double* largest = scale + n;
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j) {
            const double v = std::fabs(M(i, j));
            if (v > big) big = v;
        }
        largest[i] = big;
        scale[i] = big == 0.0 ? 0.0 : 1.0 / big;
    }

    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = M(i, j);
            for (int k = 0; k < i; ++k) sum = sum - M(i, k) * M(k, j);
            M(i, j) = sum;
        }
        double big = 0.0;
        int pivot = j;
        const auto weigh = [&](int i, double sum) {
            // Not "dum > big": a NaN candidate, and the last of equal ones, wins.
            const double dum = std::isinf(scale[i]) ? std::fabs(sum) / largest[i] : scale[i] * std::fabs(sum);
            if (!(dum < big)) {
                big = dum;
                pivot = i;
            }
        };
        // The rows at and below the diagonal need only the finished part of
        // column j: two of them at a time keep two sums in flight.
        int i = j;
        for (; i + 1 < n; i += 2) {
            double sum0 = M(i, j), sum1 = M(i + 1, j);
            for (int k = 0; k < j; ++k) {
                sum0 = sum0 - M(i, k) * M(k, j);
                sum1 = sum1 - M(i + 1, k) * M(k, j);
            }
            M(i, j) = sum0;
            M(i + 1, j) = sum1;
            weigh(i, sum0);
            weigh(i + 1, sum1);
        }
        if (i < n) {
            double sum = M(i, j);
            for (int k = 0; k < j; ++k) sum = sum - M(i, k) * M(k, j);
            M(i, j) = sum;
            weigh(i, sum);
        }
        if (pivot != j) {
            swaps.Rows(M, j, pivot);
            scale[pivot] = scale[j];
            largest[pivot] = largest[j];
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
}

}  // namespace

namespace {

/// The elimination of the chosen pivoting, in place; returns the largest
/// magnitude of a pivot met.
double Factor(Matrix& A, Pivoting pivoting, Interchanges& swaps)
{
    if (pivoting == Pivoting::Complete) return EliminateByMagnitude<true>(A, swaps);
    if (pivoting == Pivoting::Rows) return EliminateByMagnitude<false>(A, swaps);
    FactorScaledRows(A, swaps);
    // Crout's order leaves each pivot on the diagonal once chosen.
    double growth = 0.0;
    for (int k = 0; k < A.Order(); ++k)
        if (std::fabs(A(k, k)) > growth) growth = std::fabs(A(k, k));
    return growth;
}

}  // namespace

double FactorInPlace(Matrix& A, Pivoting pivoting)
{
    Interchanges swaps{{}, {}};
    Factor(A, pivoting, swaps);
    return swaps.sign;
}

LuFactors::LuFactors(Matrix A, Pivoting pivoting) : f_(std::move(A))
{
    const int n = f_.Order();
    rowOf_.resize(static_cast<std::size_t>(n));
    colOf_.resize(static_cast<std::size_t>(n));
    std::iota(rowOf_.begin(), rowOf_.end(), 0);
    std::iota(colOf_.begin(), colOf_.end(), 0);
    Interchanges swaps{rowOf_, colOf_};
    growth_ = Factor(f_, pivoting, swaps);
    sign_ = swaps.sign;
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
