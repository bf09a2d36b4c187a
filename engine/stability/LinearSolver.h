#pragma once
// The engine's one dense linear solver: Gaussian elimination, P·A·Q = L·U,
// for the determinants of the spinodal and critical-point conditions
// (scaled rows, in place), the Newton steps of the equilibrium searches
// (partial pivoting), the null vector of the Hessian on the spinodal and its
// adjugate (complete pivoting).

#include <vector>

#include "engine/stability/Matrix.h"

namespace Globals {

/// Where the pivot of each step is sought:
/// - Rows: in its column only (partial pivoting, Q = I; enough for a
///   well-posed system, and n² comparisons in all), the element of largest
///   magnitude, the first of equal ones;
/// - Complete: in all that is left, the element of largest magnitude, the
///   first of equal ones row by row; it also ranks a singular matrix, as its
///   null vector and adjugate need;
/// - ScaledRows: in its column only, each candidate weighed against the
///   largest magnitude of its row in A (implicit scaling, so no row's units
///   choose the pivot), the last of equally good ones and a NaN candidate
///   winning; factored in Crout's order, and a zero pivot taken as 1e-30 so
///   the factorisation goes on to a determinant whose sign the spinodal and
///   critical searches read.
/// Under Rows and Complete a zero pivot is not divided by: the elimination
/// of its column is skipped.
enum class Pivoting { Rows, Complete, ScaledRows };

/// Factors A in place, P·A·Q = L·U: L below the diagonal (unit diagonal not
/// stored), U on and above it, rows (and columns) in pivot order. Returns
/// det(P)·det(Q) = ±1. Allocates nothing for an order up to 32.
double FactorInPlace(Matrix& A, Pivoting pivoting);

/// The factors of P·A·Q = L·U of a square matrix A, by FactorInPlace. Row k
/// of the factors is row RowOf(k) of A, column k is column ColumnOf(k).
class LuFactors {
public:
    explicit LuFactors(Matrix A, Pivoting pivoting = Pivoting::Complete);

    int Order() const { return f_.Order(); }
    /// L below the diagonal (unit diagonal not stored), U on and above it.
    double operator()(int r, int c) const { return f_(r, c); }
    int RowOf(int k) const { return rowOf_[static_cast<std::size_t>(k)]; }
    int ColumnOf(int k) const { return colOf_[static_cast<std::size_t>(k)]; }
    /// det(P)·det(Q) = ±1.
    double Sign() const { return sign_; }
    /// Largest magnitude of a pivot met, the first included; a NaN pivot
    /// does not count.
    double Growth() const { return growth_; }

    /// x with A·x = r, written over r (of size Order()); false where a pivot
    /// is 0 or an element of x is not finite.
    bool Solve(std::vector<double>& r) const;

    /// x with A·x = 0 for A of rank Order() − 1: the last variable in pivot
    /// order set to 1, the others by back substitution through the first
    /// Order() − 1 rows of U. Empty where one of their pivots is 0 (a rank
    /// below Order() − 1, whose null vectors form a plane).
    std::vector<double> NullVector() const;

private:
    Matrix f_;
    std::vector<int> rowOf_, colOf_;
    double sign_ = 1.0;
    double growth_ = 0.0;
};

}  // namespace Globals
