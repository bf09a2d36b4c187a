#pragma once
// Cofactors of a square matrix from one LU factorisation (the adjugate), in
// O(n³) where the expansion into minors costs O(n⁵).

#include "engine/stability/Matrix.h"

namespace Globals {

/// The matrix of cofactors of M, the same as CofactorMatrix(M) up to
/// rounding, from one LU factorisation. M is first equilibrated by powers of
/// two (rows, then columns, to a largest element in [½, 1)), which changes no
/// digit, then factorised with complete pivoting, P·M·Q = L·U. With
/// U = diag(u)·Ũ (Ũ unit upper),
///   adj(M) = ±Q·Ũ⁻¹·diag(Π_(k≠i) u_kk)·L⁻¹·P,
/// so no pivot is ever divided by: a singular M of rank n − 1 (the Hessian on
/// the spinodal) has its cofactors as well as a regular one, and a rank below
/// n − 1 gives zeros. Complete pivoting keeps every element of L and Ũ at or
/// below 1 in magnitude, so the error is a few n·ε of the largest cofactor
/// of the equilibrated matrix. As in CofactorMatrix, a cofactor whose
/// magnitude is not above kDeterminantZero is 0.0.
///
/// Returns CofactorMatrix(M) itself where this route cannot be trusted or is
/// no cheaper: order 2 or less, an element that is not finite (the expansion
/// then gives NaN where its minors do), a zero row or column, a row or
/// column scale or a cofactor scale beyond 2^±1000, growth of the
/// factors beyond 1e6, a next-to-last pivot below 1e-6 of the first, the
/// largest (a rank deficit of two or more, where every cofactor is
/// rounding), a result
/// that overflows, and a cofactor within rounding of the zero threshold.
/// M is left unchanged.
Matrix CofactorsByFactorisation(const Matrix& M);

}  // namespace Globals
