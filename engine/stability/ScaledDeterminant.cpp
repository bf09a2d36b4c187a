#include "engine/stability/ScaledDeterminant.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <vector>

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

namespace {

// Largest binary exponent whose power of two, and its reciprocal, are normal
// doubles.
constexpr int kLargestExponent = 1022;

/// ilogb of a positive finite x, read from the exponent field where x is
/// normal.
int BinaryExponent(double x)
{
    if (x < std::numeric_limits<double>::min()) return std::ilogb(x);
    return static_cast<int>(std::bit_cast<std::uint64_t>(x) >> 52) - 1023;
}

/// Scales every row of M (every column, for Column) by a power of two to a
/// largest magnitude in [½, 1).
template <bool Column>
void EquilibrateLines(Matrix& M)
{
    const int n = M.Order();
    for (int i = 0; i < n; ++i) {
        const auto element = [&M, i](int j) -> double& { return Column ? M(j, i) : M(i, j); };
        double big = 0.0;
        // A comparison, false for NaN, skips a NaN as fmax would, without
        // a call of fmax per element.
        for (int j = 0; j < n; ++j)
            if (const double magnitude = std::fabs(element(j)); magnitude > big) big = magnitude;
        if (!(big > 0.0) || !std::isfinite(big)) continue;
        const int e = BinaryExponent(big) + 1;
        // A product with a power of two is rounded once, as ldexp rounds:
        // one factor per row serves every element while 2^−e is a normal
        // double, its exponent field 1023 − e.
        if (e > -kLargestExponent && e < kLargestExponent) {
            const double factor = std::bit_cast<double>(static_cast<std::uint64_t>(1023 - e) << 52);
            for (int j = 0; j < n; ++j) element(j) = element(j) * factor;
        } else {
            for (int j = 0; j < n; ++j) element(j) = std::ldexp(element(j), -e);
        }
    }
}

/// Scales every row of M, then every column, by a power of two to a largest
/// magnitude in [½, 1): exact, and neither the determinant's sign nor its
/// condition changes, while the factors below stay clear of underflow.
void Equilibrate(Matrix& M)
{
    EquilibrateLines<false>(M);
    EquilibrateLines<true>(M);
}

}  // namespace

namespace {

/// Σ_ij (|L|·|U|)(i, j)·|(L·U)⁻¹(j, i)| from the factors of Det_LU_Decomposition.
double ConditionFromFactors(const Matrix& LU)
{
    const int n = LU.Order();
    const auto at = [n](std::vector<double>& v, int r, int c) -> double& {
        return v[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)];
    };
    // The factors of the rows in pivot order, P·M = L·U; the condition is the
    // same for P·M as for M. |L|·|U| bounds the elements the factorisation
    // reproduced, its own rounding included.
    std::vector<double> inverse(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
    std::vector<double> z(static_cast<std::size_t>(n), 0.0);
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {  // L·y = e_k, unit lower factor
            double sum = i == k ? 1.0 : 0.0;
            for (int j = 0; j < i; ++j) sum -= LU(i, j) * z[static_cast<std::size_t>(j)];
            z[static_cast<std::size_t>(i)] = sum;
        }
        for (int i = n - 1; i >= 0; --i) {  // U·z = y
            double sum = z[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < n; ++j) sum -= LU(i, j) * z[static_cast<std::size_t>(j)];
            z[static_cast<std::size_t>(i)] = sum / LU(i, i);
        }
        for (int i = 0; i < n; ++i) at(inverse, i, k) = z[static_cast<std::size_t>(i)];
    }
    double condition = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double reproduced = 0.0;  // (|L|·|U|)(i, j), the unit diagonal of L last
            const int last = std::min(i, j);
            for (int k = 0; k < last; ++k) reproduced += std::fabs(LU(i, k)) * std::fabs(LU(k, j));
            reproduced += (last == i ? 1.0 : std::fabs(LU(i, last))) * std::fabs(LU(last, j));
            condition += reproduced * std::fabs(at(inverse, j, i));
        }
    return std::isnan(condition) ? std::numeric_limits<double>::infinity() : condition;
}

// Orders up to this keep the bound's scratch on the stack: one order per
// species present, and one more.
constexpr int kStackOrder = 32;

/// An upper bound of ConditionFromFactors(LU) in O(n²), or ∞/NaN where none
/// is found. The comparison matrix of a triangular factor bounds its
/// inverse, |T⁻¹| ≤ ⟨T⟩⁻¹, so the row sums of |(L·U)⁻¹| are at most
/// w = ⟨U⟩⁻¹·⟨L⟩⁻¹·e; and (|L|·|U|)(i, j) ≤ max(1, max|L|)·Σ_(k≤j) |U(k, j)|.
/// Rounded, each step of the inverse's solves grows its magnitude by at most
/// a unit in the last place over the comparison solves, and the sums here
/// have terms of one sign, so both roundings are relative, a few times n
/// units in the last place: the factor 2 covers them, and the verdict from
/// the bound is the verdict from the condition.
double ConditionBound(const Matrix& LU)
{
    const int n = LU.Order();
    std::array<double, kStackOrder> onStack{};
    std::vector<double> onHeap(n > kStackOrder ? static_cast<std::size_t>(n) : 0U);
    double* const w = n > kStackOrder ? onHeap.data() : onStack.data();
    double largestLower = 1.0;
    for (int i = 0; i < n; ++i) {  // ⟨L⟩·y = e
        double sum = 1.0;
        for (int j = 0; j < i; ++j) {
            sum += std::fabs(LU(i, j)) * w[j];
            if (const double magnitude = std::fabs(LU(i, j)); magnitude > largestLower) largestLower = magnitude;
        }
        w[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {  // ⟨U⟩·w = y
        double sum = w[i];
        for (int j = i + 1; j < n; ++j) sum += std::fabs(LU(i, j)) * w[j];
        w[i] = sum / std::fabs(LU(i, i));
    }
    double bound = 0.0;
    for (int j = 0; j < n; ++j) {
        double column = 0.0;
        for (int k = 0; k <= j; ++k) column += std::fabs(LU(k, j));
        bound += column * w[j];
    }
    return 2.0 * largestLower * bound;
}

}  // namespace

double DeterminantCondition(const Matrix& M)
{
    if (M.Order() == 0) return 1.0;
    Matrix LU = M;
    Equilibrate(LU);
    if (std::isnan(Det_LU_Decomposition(LU))) return std::numeric_limits<double>::quiet_NaN();
    return ConditionFromFactors(LU);
}

double ResolvedDeterminant(const Matrix& M)
{
    // Elements formed from a few operations each carry a few units in the
    // last place of rounding; 16 of them, with the factorisation's own
    // rounding in |L|·|U|, moving the determinant by less than a quarter
    // leaves its sign to the physics.
    constexpr double kEta = 0x1p-48;  // ≈ 3.6e-15, 16 units in the last place
    if (M.Order() == 0) return 1.0;
    // ScaledDeterminant's own first reading, in a copy whose storage then
    // takes the equilibrated factors.
    Matrix LU = M;
    double det = Det_LU_Decomposition(LU);
    if (det == 0.0) det = ScaledDeterminant(M);
    if (det == 0.0 || !std::isfinite(det)) return det;
    LU = M;
    Equilibrate(LU);
    if (std::isnan(Det_LU_Decomposition(LU))) return 0.0;
    // Most readings are resolved by orders of magnitude: the cheap bound
    // settles them, and only the rest need the condition itself.
    if (ConditionBound(LU) * kEta < 0.25) return det;
    return ConditionFromFactors(LU) * kEta < 0.25 ? det : 0.0;
}

}  // namespace Globals
