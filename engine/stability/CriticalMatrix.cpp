#include "engine/stability/CriticalMatrix.h"

#include <vector>

#include "engine/stability/DerivativeMatrix.h"
#include "engine/stability/Determinant.h"
#include "engine/stability/Hessian.h"

namespace Globals {

namespace {

// Σ_r Σ_c C(r,c)·dQ(r,c), row by row, each row column by column.
double Contract(const Matrix& C, const Matrix& dQ)
{
    double sum = 0.0;
    for (int r = 0; r < C.Order(); ++r)
        for (int c = 0; c < C.Order(); ++c) sum = sum + C(r, c) * dQ(r, c);
    return sum;
}

}  // namespace

Matrix CriticalMatrix(const Composition& x, double T, double V)
{
    const PresentSpecies present(x);
    const int m = present.Count() - 1;
    Matrix Q = SpinodalMatrix(x, T, V);
    if (Q.Empty()) return Q;

    const Matrix C = CofactorMatrix(Q);
    std::vector<double> g(static_cast<std::size_t>(m + 1), 0.0);
    g[0] = Contract(C, DerivativeMatrix(-1, x, T, V));
    for (int p = 1; p <= m; ++p)
        g[static_cast<std::size_t>(p)] = Contract(C, DerivativeMatrix(present[p], x, T, V));

    for (int c = 0; c <= m; ++c) Q(m, c) = g[static_cast<std::size_t>(c)];
    return Q;
}

}  // namespace Globals
