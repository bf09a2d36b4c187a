#pragma once
// Terms of the Peng-Robinson Helmholtz energy shared by the state functions
// and the chemical potential (not part of the engine's interface).

#include <cmath>

namespace Globals::detail {

/// √8, from the Peng-Robinson denominator V² + 2·V·b − b² = (V + (1 − √2)·b)·(V + (1 + √2)·b).
inline double Sqrt8() { return std::sqrt(8.0); }

/// L = ln((2·V + (2 − √8)·b) / (2·V + (2 + √8)·b)) [-], V and b in cm³/mol;
/// the integral of the attraction term over volume is a/(b·√8)·L.
inline double AttractionLog(double V, double b)
{
    const double s8 = Sqrt8();
    return std::log((2.0 * V + (2.0 - s8) * b) / (2.0 * V + (2.0 + s8) * b));
}

/// D = V² + 2·V·b − b² [cm⁶/mol²], the denominator of the attraction term.
inline double AttractionDenominator(double V, double b)
{
    return V * V + 2.0 * V * b - b * b;
}

}  // namespace Globals::detail
