#pragma once
// Terms of the Peng-Robinson Helmholtz energy shared by the state functions
// and the chemical potential (not part of the engine's interface).

#include <cmath>

namespace Globals::detail {

/// √8, from the Peng-Robinson denominator V² + 2·V·b − b² = (V + (1 − √2)·b)·(V + (1 + √2)·b).
inline double Sqrt8() { return std::sqrt(8.0); }

}  // namespace Globals::detail
