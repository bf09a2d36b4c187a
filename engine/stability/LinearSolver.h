#pragma once
// The engine's one dense linear solver: Gaussian elimination, P·A·Q = L·U,
// for the Newton steps of the equilibrium searches (partial pivoting), the
// null vector of the Hessian on the spinodal and its adjugate (complete
// pivoting).

#include <vector>

#include "engine/stability/Matrix.h"

namespace Globals {

/// Where the pivot of each step is sought: in its column only (partial
/// pivoting, Q = I; enough for a well-posed system, and n² comparisons in
/// all), or in all that is left (complete pivoting, which also ranks a
/// singular matrix, as its null vector and adjugate need).
enum class Pivoting { Rows, Complete };

/// The factors of P·A·Q = L·U of a square matrix A, pivot by pivot the
/// element of largest magnitude where it is sought (the first of equal
/// ones, row by row), so every element of L is at or below 1 in magnitude.
/// Row k of the factors is row RowOf(k) of A, column k is column
/// ColumnOf(k). A zero pivot is not divided by: the elimination of its
/// column is skipped.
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
    /// Largest magnitude of a pivot met, the first included.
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
