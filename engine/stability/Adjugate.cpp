#include "engine/stability/Adjugate.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/stability/Determinant.h"
#include "engine/stability/LinearSolver.h"

namespace Globals {

namespace {

// Limits of trust in the factors of the equilibrated matrix (largest element
// of every row and column in [½, 1)).
constexpr double kGrowthLimit = 1e6;
constexpr double kRankDeficitRatio = 1e-6;

// Row-major square scratch of order n.
struct Square {
    explicit Square(int order)
        : n(order), v(static_cast<std::size_t>(order) * static_cast<std::size_t>(order), 0.0)
    {
    }
    double& operator()(int r, int c)
    {
        return v[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)];
    }
    int n;
    std::vector<double> v;
};

// Exponents of the scale factors stay where 2^e is a normal double.
constexpr int kExponentLimit = 1000;

// Binary exponent e with largest = f·2^e, f in [½, 1); false for a zero or
// non-finite largest magnitude, or one beyond kExponentLimit.
bool ScaleExponent(double largest, int& e)
{
    if (!(largest > 0.0) || !std::isfinite(largest)) return false;
    std::frexp(largest, &e);
    return e >= -kExponentLimit && e <= kExponentLimit;
}

// 2^e for |e| ≤ 1022, built from its bits: multiplying by it rounds exactly
// as ldexp does.
double PowerOfTwo(int e)
{
    const std::uint64_t bits = static_cast<std::uint64_t>(e + 1023) << 52;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

Matrix CofactorsByFactorisation(const Matrix& M)
{
    const int n = M.Order();
    if (n <= 2) return CofactorMatrix(M);
    const auto at = [](std::vector<int>& v, int i) -> int& { return v[static_cast<std::size_t>(i)]; };

    // Equilibration by powers of two: A = 2^(−rowExp)·M·2^(−colExp).
    Matrix A(n);
    std::vector<int> rowExp(static_cast<std::size_t>(n)), colExp(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double largest = 0.0;
        for (int j = 0; j < n; ++j) {
            if (!std::isfinite(M(i, j))) return CofactorMatrix(M);
            if (std::fabs(M(i, j)) > largest) largest = std::fabs(M(i, j));
        }
        if (!ScaleExponent(largest, at(rowExp, i))) return CofactorMatrix(M);
        const double scale = PowerOfTwo(-at(rowExp, i));
        for (int j = 0; j < n; ++j) A(i, j) = M(i, j) * scale;
    }
    for (int j = 0; j < n; ++j) {
        double largest = 0.0;
        for (int i = 0; i < n; ++i)
            if (std::fabs(A(i, j)) > largest) largest = std::fabs(A(i, j));
        if (!ScaleExponent(largest, at(colExp, j))) return CofactorMatrix(M);
        const double scale = PowerOfTwo(-at(colExp, j));
        for (int i = 0; i < n; ++i) A(i, j) = A(i, j) * scale;
    }

    // LU with complete pivoting: row k of the factors is row RowOf(k) of A,
    // column k is column ColumnOf(k); sign = det(P)·det(Q).
    const LuFactors F(std::move(A));
    const double sign = F.Sign(), growth = F.Growth();
    const double largestPivot = std::fabs(F(0, 0));
    if (growth > kGrowthLimit || std::fabs(F(n - 2, n - 2)) < kRankDeficitRatio * largestPivot)
        return CofactorMatrix(M);

    // adj(U) = Ũ⁻¹·Δ with Δ_i = Π_(k≠i) u_kk, from products before and after i.
    std::vector<double> delta(static_cast<std::size_t>(n), 1.0);
    {
        double before = 1.0;
        for (int i = 0; i < n; ++i) {
            delta[static_cast<std::size_t>(i)] = before;
            before = before * F(i, i);
        }
        double after = 1.0;
        for (int i = n - 1; i >= 0; --i) {
            delta[static_cast<std::size_t>(i)] = delta[static_cast<std::size_t>(i)] * after;
            after = after * F(i, i);
        }
    }

    // W = Δ·L⁻¹ (lower triangular), then W := Ũ⁻¹·W by back substitution.
    Square W(n);
    for (int j = 0; j < n; ++j) {
        W(j, j) = 1.0;
        for (int i = j + 1; i < n; ++i) {
            double s = 0.0;
            for (int k = j; k < i; ++k) s = s - F(i, k) * W(k, j);
            W(i, j) = s;
        }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j) W(i, j) = W(i, j) * delta[static_cast<std::size_t>(i)];
    for (int i = n - 2; i >= 0; --i) {
        const double pivot = F(i, i);
        if (pivot == 0.0) continue;
        for (int k = i + 1; k < n; ++k) {
            const double u = F(i, k) / pivot;
            if (u == 0.0) continue;
            for (int j = 0; j < n; ++j) W(i, j) = W(i, j) - u * W(k, j);
        }
    }

    // adj(A)(colOf[i], rowOf[j]) = sign·W(i, j), and the cofactor of M at
    // (r, c) is adj(A)(c, r) scaled back by every row and column exponent but
    // its own.
    double largest = 0.0;
    for (double w : W.v)
        if (std::fabs(w) > largest) largest = std::fabs(w);
    const int allExp = std::accumulate(rowExp.begin(), rowExp.end(), 0) +
                       std::accumulate(colExp.begin(), colExp.end(), 0);
    const double rounding = 64.0 * n * DBL_EPSILON * largest;
    Matrix C(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int r = F.RowOf(j), c = F.ColumnOf(i);
            const int e = allExp - at(rowExp, r) - at(colExp, c);
            if (e < -1022 || e > 1022) return CofactorMatrix(M);
            const double scale = PowerOfTwo(e);
            const double cofactor = sign * W(i, j) * scale;
            if (!std::isfinite(cofactor)) return CofactorMatrix(M);
            // Which side of the threshold a cofactor lies must not be rounding.
            if (std::fabs(std::fabs(cofactor) - kDeterminantZero) <= rounding * scale) return CofactorMatrix(M);
            C(r, c) = std::fabs(cofactor) > kDeterminantZero ? cofactor : 0.0;
        }
    }
    return C;
}

}  // namespace Globals
