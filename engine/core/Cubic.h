#pragma once
// The Peng-Robinson equation as a cubic in the molar volume: closed-form
// roots, the choice of the liquid-like or vapour-like root, and density.

#include <array>
#include <cstddef>
#include <limits>

#include "engine/core/Species.h"

namespace Globals {

/// Three roots of a cubic: r[0][k] real part, r[1][k] imaginary part of root
/// k. Three real roots stand as middle, smallest, largest; one real root
/// stands first, followed by the complex pair. A root is real when its
/// imaginary part is exactly 0.
struct RootTable {
    std::array<std::array<double, 3>, 2> parts{};
    /// Smallest molar volume a root must exceed to be a state of the fluid:
    /// the mixture's co-volume b for tables from Volume [cm³/mol], −∞ for a
    /// plain cubic.
    double coVolume = -std::numeric_limits<double>::infinity();

    std::array<double, 3>& operator[](std::size_t row) { return parts[row]; }
    const std::array<double, 3>& operator[](std::size_t row) const { return parts[row]; }
};

/// Roots of x³ + p·x² + q·x + r = 0, in closed form (trigonometric or
/// hyperbolic, written so that no intermediate cancels), each real root then
/// polished by Newton steps on the cubic.
RootTable CubicEquation(double p, double q, double r);

/// Molar-volume roots [cm³/mol] of the mixture at T [K] and P [MPa]; all zero
/// when P = 0. At T > 0 and b > 0 the roots come from the cubic in
/// u = b/(V − b), whose coefficients are of the size of a/(b·R·T) and
/// b·P/(R·T): how many roots are real is decided there without the
/// cancellation the cubic in V suffers at low pressure, and a real root is
/// one that gives back P. Every real root above b gives back P through
/// Pressure to about 1e-15 of |P| + R·T/(V − b). A real root that no double
/// holds (above the double range, or closer to b than the doubles next to
/// it) stands as +∞; no root is NaN for finite T > 0 and P > 0. Refreshes ap
/// and bp.
RootTable Volume(const Composition& x, double T, double P);

/// Mode 0: the largest real root (vapour-like); mode 2: the smallest
/// (liquid-like). Only finite real roots above the table's co-volume count; without
/// one the result is 0. Sets the real parts of complex roots in R to 0.
double VolumeChoice(RootTable& R, int mode);

/// Mass density [g/cm³] at molar volume V [cm³/mol]. Refreshes MM.
double Density(const Composition& x, double V);

}  // namespace Globals
