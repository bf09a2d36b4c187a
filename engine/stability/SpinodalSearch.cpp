#include "engine/stability/SpinodalSearch.h"

#include <limits>

#include "engine/stability/Determinant.h"
#include "engine/stability/Hessian.h"

namespace Globals {

double SpinDetSolution(const Composition& x, double T0, double V)
{
    // Without species there is no state, so no determinant: NaN fails the
    // search at its start.
    const auto determinant = [&x, V](double T) {
        Matrix Q = SpinodalMatrix(x, T, V);
        if (Q.Empty()) return std::numeric_limits<double>::quiet_NaN();
        return Det_LU_Decomposition(Q);
    };
    const SecantResult r = SecantSearch(determinant, T0, 0.99 * T0, kSpinodalRule);
    return r.status == SecantStatus::Converged ? r.last.x : 0.0;
}

}  // namespace Globals
