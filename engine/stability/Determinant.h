#pragma once
// Determinants by LU decomposition and the matrix of cofactors, the linear
// algebra of the spinodal and critical-point conditions.

#include "engine/stability/Matrix.h"

namespace Globals {

/// Magnitude at or below which a finite determinant counts as exactly zero.
/// Absolute, not scaled with the elements.
inline constexpr double kDeterminantZero = 1e-12;

/// Determinant of M by Crout's LU decomposition with implicit partial
/// pivoting (rows scaled by their largest element; of equally good rows the
/// last becomes the pivot row). A zero pivot is replaced by 1e-30 and the
/// decomposition goes on. Returns 0.0 when |det| ≤ 1e-12; a determinant that
/// is not a number (an element outside the domain of a state) comes back as
/// NaN, never as 0. The empty matrix has determinant 1.0. Leaves the LU
/// factors in M, rows in pivot order: unit lower factor below the diagonal,
/// upper factor on and above it.
double Det_LU_Decomposition(Matrix& M);

/// Matrix of cofactors C(i,j) = (−1)^(i+j)·det(M without row i and column j),
/// each minor's determinant by Det_LU_Decomposition, for every element,
/// including those where M(i,j) = 0 (a cofactor does not depend on its own
/// element). The 1×1 matrix gives [1.0]; the empty matrix gives the empty
/// matrix. M is left unchanged.
Matrix CofactorMatrix(const Matrix& M);

}  // namespace Globals
