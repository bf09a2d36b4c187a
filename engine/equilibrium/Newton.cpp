/*
 * Copies a Newton system into the stability solver's dense matrix, solves it by LU with row
 * pivoting and writes the step back in place; also gives a vector's largest absolute element.
 */
#include "engine/equilibrium/Newton.h"

#include <utility>
#include <vector>

#include "engine/stability/LinearSolver.h"

namespace Globals {

bool SolveNewtonStep(const NewtonMatrix& J, NewtonVector& r, int m)
{
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    Matrix A(m);
    std::vector<double> x(at(m));
    for (int k = 0; k < m; ++k) {
        for (int j = 0; j < m; ++j) A(k, j) = J[at(k)][at(j)];
        x[at(k)] = r[at(k)];
    }
    // When Solve fails on a singular J, r keeps the residual it came in with.
    if (!LuFactors(std::move(A), Pivoting::Rows).Solve(x)) return false;
    for (int k = 0; k < m; ++k) r[at(k)] = x[at(k)];
    return true;
}

double MaxAbs(const NewtonVector& v, int m)
{
    double s = 0.0;
    // With m ≤ 0 the loop never runs and the result is 0.
    for (int k = 0; k < m; ++k) s = std::max(s, std::fabs(v[static_cast<std::size_t>(k)]));
    return s;
}

}  // namespace Globals
