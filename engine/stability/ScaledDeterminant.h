#pragma once
// Determinant without the zero threshold of the LU decomposition, and the
// test whether its sign rises above the rounding of the matrix elements.

#include "engine/stability/Matrix.h"

namespace Globals {

/// det M by Det_LU_Decomposition; where its zero threshold (|det| ≤ 1e-12)
/// would return 0, M is decomposed again with its first row scaled by 2^500
/// and the result scaled back. Scaling a row by a power of two is exact and
/// leaves the pivot choice unchanged, so this is the decomposition's own
/// determinant: small determinants (A_VV ≈ R·T/V² at large volumes) keep
/// their sign and size, and only a matrix singular to about 1e-162 gives 0.
/// NaN stays NaN.
double ScaledDeterminant(Matrix M);

/// Condition of det M in its elements: Σ_ij |M(i,j)|·|M⁻¹(j,i)|, so a
/// relative change of at most η in every element moves the determinant by at
/// most about this times η, relative (Σ_ij |C(i,j)·M(i,j)| / |det M|). Taken
/// from the LU factors with |L|·|U| in place of |M|, which bounds the
/// factorisation's own rounding as well. At least 1 (n for the identity); ∞
/// for a singular matrix; 1 for the empty one; NaN where an element is NaN.
double DeterminantCondition(const Matrix& M);

/// ScaledDeterminant(M) where it is resolved: where changing every element
/// by 16 units in its last place, in the worst pattern of signs, moves the
/// determinant by less than a quarter (DeterminantCondition(M)·2⁻⁴⁸ < ¼).
/// Otherwise 0.0: the elements' own rounding decides the sign, as in a matrix
/// dominated by nearly parallel rows (the Hessian near the co-volume, where
/// R·T·b_i·b_j/(V − b)² swamps the terms that decide the sign, and the
/// determinant keeps about 1e-16·(b/(V − b))² of relative rounding). NaN
/// stays NaN.
double ResolvedDeterminant(const Matrix& M);

}  // namespace Globals
