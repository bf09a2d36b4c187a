#include "engine/critical/Criticality.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/core/Constants.h"
#include "engine/core/State.h"
#include "engine/stability/Hessian.h"
#include "engine/stability/LinearSolver.h"
#include "engine/stability/SpinodalSearch.h"
#include "engine/stability/ThirdDerivativeTerms.h"

namespace Globals {

namespace {

/// A null vector of the symmetric, singular or nearly singular Q (order n):
/// Q is equilibrated symmetrically by powers of two, factorised with
/// complete pivoting, and the last variable in pivot order set to 1. Empty
/// where an element is not finite, a row is 0, or a pivot of the first
/// n − 1 steps is 0 (a rank below n − 1, whose null vectors form a plane).
std::vector<double> NullVector(const Matrix& Q)
{
    const int n = Q.Order();
    std::vector<double> scale(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        double largest = 0.0;
        for (int c = 0; c < n; ++c) largest = std::fmax(largest, std::fabs(Q(r, c)));
        if (!(largest > 0.0) || !std::isfinite(largest)) return {};
        scale[static_cast<std::size_t>(r)] = std::ldexp(1.0, -std::ilogb(largest) / 2);
    }
    Matrix U(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            U(r, c) = scale[static_cast<std::size_t>(r)] * Q(r, c) * scale[static_cast<std::size_t>(c)];

    const std::vector<double> y = LuFactors(std::move(U)).NullVector();
    if (y.empty()) return {};
    std::vector<double> w(static_cast<std::size_t>(n), 0.0);
    for (std::size_t j = 0; j < w.size(); ++j) w[j] = y[j] * scale[j];
    return w;
}

/// The reading at V·(1 + rel), on the spinodal branch through (T, V), with
/// its direction turned to agree with `along`; not valid where that branch
/// has no temperature there or jumps.
CubicFormReading ReadingBeside(const Composition& x, double T, double V, double rel,
                               const CubicFormReading& along)
{
    constexpr double kSpinodalJump = 1e-2;  // relative change of T that is no branch
    const double Vs = V * (1.0 + rel);
    const double Ts = SpinDetSolution(x, T, Vs);
    if (!(Ts >= kSpinodalAcceptance) || std::fabs(Ts - T) > kSpinodalJump * T) return {};
    return TurnedTowards(CubicFormAlongNullVector(x, Ts, Vs), along);
}

}  // namespace

double DirectionCosine(const CubicFormReading& a, const CubicFormReading& b)
{
    double dot = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) dot += a.direction[i] * b.direction[i];
    return dot;
}

CubicFormReading TurnedTowards(CubicFormReading r, const CubicFormReading& along)
{
    if (DirectionCosine(r, along) < 0.0) {
        r.value = -r.value;
        for (double& v : r.direction) v = -v;
    }
    return r;
}

CubicFormReading CubicFormAlongNullVector(const Composition& x, double T, double V)
{
    CubicFormReading reading;
    const PresentSpecies present(x);
    const int m = present.Count() - 1;
    if (m < 0) return reading;
    const std::vector<double> w = m == 0 ? std::vector<double>{1.0} : NullVector(SpinodalMatrix(x, T, V));
    if (w.empty()) return reading;

    // Δn at fixed total volume; for a pure fluid the direction is the amount itself.
    std::array<double, kSpeciesCount>& u = reading.direction;
    const double shift = m == 0 ? 0.0 : w[0] / V;
    for (int p = 0; p <= m; ++p) {
        const SpeciesIndex i = present[p];
        const double own = p > 0 ? w[static_cast<std::size_t>(p)] : (m == 0 ? 1.0 : 0.0);
        u[i] = own - shift * x[i];
    }
    double norm = 0.0;
    for (double v : u) norm += v * v;
    norm = std::sqrt(norm);
    if (!(norm > 0.0) || !std::isfinite(norm)) return reading;
    for (double& v : u) v /= norm;

    const HelmholtzPoint s = HelmholtzAt(x, T, V);
    const ThirdDerivativeTerms k = ThirdDerivativeTermsAt(s);
    const double RT = R * T;
    double Bu = 0.0, Su = 0.0, Nu = 0.0, aUU = 0.0, ideal = 0.0, scale = 0.0;
    for (int p = 0; p <= m; ++p) {
        const SpeciesIndex i = present[p];
        Bu += bp[i] * u[i];
        Su += s.S[i] * u[i];
        Nu += u[i];
        const double cube = u[i] * u[i] * u[i] / (x[i] * x[i]);
        ideal += cube;
        scale += std::fabs(cube);
        for (int q = 0; q <= m; ++q) aUU += ap[i][present[q]] * u[i] * u[present[q]];
    }
    // Σ_ijl of the triple derivative: each symmetric group of three terms
    // contracts to three equal products of sums over one index.
    const double C = 3.0 * k.alpha3 * Bu * aUU + 3.0 * k.beta3 * Bu * Bu * Su + k.gamma3 * Bu * Bu * Bu +
                     3.0 * k.epsilon3 * Bu * Bu * Nu - RT * ideal;
    reading.value = C / (RT * scale);
    reading.valid = std::isfinite(reading.value);
    return reading;
}

bool ConfirmsCriticalPoint(const Composition& x, double T, double V)
{
    const CubicFormReading at = CubicFormAlongNullVector(x, T, V);
    if (!at.valid) return false;
    for (double rel : {kZeroSignCheck, 1e-4}) {
        const CubicFormReading below = ReadingBeside(x, T, V, -rel, at);
        const CubicFormReading above = ReadingBeside(x, T, V, rel, at);
        if (!below.valid || !above.valid) return false;
        if (std::fabs(at.value) < std::fmin(std::fabs(below.value), std::fabs(above.value)))
            return (below.value < 0.0) != (above.value < 0.0);
    }
    return false;
}

}  // namespace Globals
