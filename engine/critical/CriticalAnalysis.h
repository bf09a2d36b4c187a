#pragma once
// The course of the critical determinant along the spinodal over a fixed grid
// of molar volumes, where the critical-point search looks for its zero.

#include <vector>

#include "engine/core/Species.h"

namespace Globals {

/// Rows of one table.
inline constexpr int kAnalysisRows = 250;

struct AnalysisRow {
    int V = 0;             ///< molar volume [cm³/mol]
    bool found = false;    ///< a spinodal temperature of 0.1 K or more exists at V
    double T = 0.0;        ///< spinodal temperature [K] (kCriticalStarts)
    double P = 0.0;        ///< Pressure(x, T, V) [MPa]
    double D = 0.0;        ///< Det_LU_Decomposition(CriticalMatrix(x, T, V))
};

/// The 250 rows V = V0 + 2, V0 + 4, …, V0 + 500 with V0 = b + 4 rounded to
/// the nearest integer (b the mixture co-volume [cm³/mol]); T, P and D only
/// where the spinodal temperature is found. Without species b = 0 and no
/// row has a temperature. Refills ap and bp.
std::vector<AnalysisRow> CriticalAnalysis(const Composition& x);

}  // namespace Globals
