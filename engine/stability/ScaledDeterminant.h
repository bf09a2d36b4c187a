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

/// ScaledDeterminant(M) where it is resolved: where changing every element
/// by about 16 units in its last place (two fixed patterns of signs) keeps
/// the determinant's sign and moves it by less than a quarter. Otherwise
/// 0.0: the elements' own rounding decides the sign, as in a matrix dominated
/// by nearly parallel rows (the Hessian within about 1e-8·b of the
/// co-volume, where R·T/(V − b)² swamps every other term). NaN stays NaN.
double ResolvedDeterminant(const Matrix& M);

}  // namespace Globals
