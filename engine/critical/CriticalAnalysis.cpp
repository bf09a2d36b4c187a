#include "engine/critical/CriticalAnalysis.h"

#include "engine/core/Counts.h"
#include "engine/core/Mixture.h"
#include "engine/stability/CriticalMatrix.h"
#include "engine/stability/Determinant.h"
#include "engine/stability/SpinodalSearch.h"

namespace Globals {

std::vector<AnalysisRow> CriticalAnalysis(const Composition& x)
{
    // A co-volume beyond any volume of a table (a composition of huge
    // fractions) starts the grid at 0: there is no state on it anyway.
    const std::int64_t start = ToCount(bMixture(x) + 4.0).value_or(0);
    int V = start > 0 && start < 1000000000 ? static_cast<int>(start) : 0;

    std::vector<AnalysisRow> rows;
    rows.reserve(kAnalysisRows);
    for (int k = 0; k < kAnalysisRows; ++k) {
        V = V + 2;
        AnalysisRow row{.V = V};
        row.T = SpinodalTemperature(x, V, kCriticalStarts);
        if (row.T > 0.0) {
            row.found = true;
            row.P = Pressure(x, row.T, V);
            Matrix M = CriticalMatrix(x, row.T, V);
            row.D = Det_LU_Decomposition(M);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace Globals
