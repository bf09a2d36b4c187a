#pragma once
// Spinodal temperature at a given molar volume: where the determinant of the
// Helmholtz-energy Hessian vanishes.

#include <array>
#include <span>

#include "engine/core/Species.h"
#include "engine/stability/Secant.h"

namespace Globals {

/// Secant rule of the spinodal search in T: steps cut to a tenth of the
/// current temperature, converged below a relative step of 1e-20 or of the
/// rule's resolution (the iterate no longer moves) or at a determinant of
/// exactly 0, failed at a step of 1e300 or more, at most 1001 passes.
inline constexpr SecantRule kSpinodalRule{10.0, 1e-20, 1e300, 1000};

/// Relative distance either side of a search's result at which a determinant
/// that came out as exactly 0 must show opposite signs.
inline constexpr double kZeroSignCheck = 1e-6;

/// Spinodal temperature [K] of composition x at molar volume V [cm³/mol]:
/// the root of T ↦ det SpinodalMatrix(x, T, V) by the secant rule above from
/// the start points T0 and 0.99·T0 [K]. The determinant is taken with each
/// amount row multiplied by the power of two at or just below its fraction
/// (a factor of the composition alone, exact), so that the ideal-mixing
/// terms R·T/x_i of traces (twenty of 1e-12) do not carry it past the
/// double range, and then with rows scaled (ScaledDeterminant), so its zero
/// test does not swallow the small determinants of large volumes. A result
/// stands only where the determinant, read resolved above its rounding
/// (ResolvedDeterminant),
/// takes opposite signs at T·(1 ± kZeroSignCheck), so that the spinodal lies
/// within that distance of it.
/// Returns 0.0 when the search fails: no species present, V not above the
/// mixture co-volume b (no state there) or not finite, a start temperature
/// that is not positive and finite, a determinant that is not finite, equal
/// non-zero determinants at two temperatures, divergence, a temperature of
/// 0, a result without that sign change (near the co-volume the
/// determinant's rounding grows as (b/(V − b))²: from about 1e-4·b down it
/// no longer places the root to kZeroSignCheck, and within about 1e-8·b it
/// is rounding at every temperature), or 1001
/// passes without convergence. Refills ap and bp at every temperature tried.
double SpinDetSolution(const Composition& x, double T0, double V);

/// Start temperatures [K] of the spinodal window, and of the critical-point
/// search and its analysis table.
inline constexpr std::array<double, 3> kSpinodalWindowStarts{1000.0, 500.0, 250.0};
inline constexpr std::array<double, 3> kCriticalStarts{1000.0, 600.0, 300.0};

/// Spinodal temperatures below this [K] do not count as found.
inline constexpr double kSpinodalAcceptance = 0.1;

/// Spinodal temperature [K] at V [cm³/mol]: SpinDetSolution from each start
/// temperature in turn, the first result of kSpinodalAcceptance or more;
/// 0.0 when none is.
double SpinodalTemperature(const Composition& x, double V, std::span<const double> starts);

}  // namespace Globals
