#include "engine/core/Cubic.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/MixtureTerms.h"
#include "engine/core/State.h"

namespace Globals {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kFourPi = 12.566370614359172;
constexpr double kThird = 0.3333333333333333;

void SetRoot(RootTable& t, int k, double re, double im)
{
    t[0][k] = re;
    t[1][k] = im;
}

// A = m^(1/3) and B = m^(−1/3) of m = |w| + √(w² + sign), sign = +1 or −1,
// |w| ≥ 1 when sign = −1. The root is formed without overflow (w² would pass
// the double range from |w| ≈ 1e154 on) and m is never a difference of
// nearly equal numbers.
struct CubeRoots {
    double A, B;
};

CubeRoots CubeRootsOf(double absW, double sign)
{
    const double root = sign > 0.0 ? std::hypot(absW, 1.0)
                                    : std::sqrt(absW - 1.0) * std::sqrt(absW + 1.0);
    const double m = absW + root;
    if (std::isfinite(m)) return {std::pow(m, kThird), std::pow(m, -kThird)};
    // Beyond the double range m is 2·|w| to every digit a double holds.
    const double A = std::pow(2.0, kThird) * std::pow(absW, kThird);
    return {A, 1.0 / A};
}

// One real root x of a smooth equation, polished by Newton steps on its
// residual: a step counts only where it lowers |f| and keeps x strictly
// inside (lo, hi), so a root never crosses to a neighbour or below a bound.
// fdf(x) gives the residual and its derivative.
template <class F>
double PolishRoot(double x, double lo, double hi, F fdf)
{
    auto [f, df] = fdf(x);
    for (int n = 0; n < 8 && f != 0.0; ++n) {
        double step = f / df;
        if (!std::isfinite(step) || std::fabs(step) <= 4e-16 * std::fabs(x)) break;
        bool lowered = false;
        // A full Newton step may overshoot far from the root; halve it a few times.
        for (int cut = 0; cut < 4 && !lowered; ++cut, step = step / 2.0) {
            const double y = x - step;
            if (!(y > lo && y < hi)) continue;
            const auto [fy, dfy] = fdf(y);
            if (std::fabs(fy) < std::fabs(f)) {
                x = y, f = fy, df = dfy;
                lowered = true;
            }
        }
        if (!lowered) break;
    }
    return x;
}

// Polishes the real roots of a table, each kept between the midpoints to its
// real neighbours and above `floor`.
template <class F>
void PolishRealRoots(RootTable& t, double floor, F fdf)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 3; ++k) {
        if (t[1][k] != 0.0 || !(t[0][k] > floor) || !std::isfinite(t[0][k])) continue;
        double lo = floor, hi = inf;
        for (int j = 0; j < 3; ++j) {
            if (j == k || t[1][j] != 0.0) continue;
            const double mid = t[0][k] + (t[0][j] - t[0][k]) / 2.0;
            if (t[0][j] < t[0][k]) lo = std::fmax(lo, mid);
            if (t[0][j] > t[0][k]) hi = std::fmin(hi, mid);
        }
        t[0][k] = PolishRoot(t[0][k], lo, hi, fdf);
    }
}

}  // namespace

RootTable CubicEquation(double p, double q, double r)
{
    RootTable t;
    // Depressed cubic t³ + P·t + Q = 0 with x = t − p/3.
    const double P = (3.0 * q - p * p) / 3.0;
    const double Q = (2.0 * p * p * p - 9.0 * p * q + 27.0 * r) / 27.0;

    if (Q == 0.0) {
        // t·(t² + P) = 0: t = 0 and t = ±√(−P), or the pair ±i√P.
        if (P < 0.0) {
            const double s = std::sqrt(-P);
            SetRoot(t, 0, 0.0, 0.0);
            SetRoot(t, 1, -s, 0.0);
            SetRoot(t, 2, s, 0.0);
        } else {
            const double s = std::sqrt(P);
            SetRoot(t, 0, 0.0, 0.0);
            SetRoot(t, 1, 0.0, P > 0.0 ? -s : 0.0);
            SetRoot(t, 2, 0.0, P > 0.0 ? s : 0.0);
        }
    } else if (P == 0.0) {
        // t³ = −Q: one real cube root and its complex pair.
        const double c = std::cbrt(-Q);
        const double im = std::fabs(c) * std::sqrt(3.0) / 2.0;
        SetRoot(t, 0, c, 0.0);
        SetRoot(t, 1, -c / 2.0, -im);
        SetRoot(t, 2, -c / 2.0, im);
    } else if (P > 0.0) {
        // One real root, hyperbolic-sine form.
        const double s = 2.0 * std::sqrt(P / 3.0);
        const double w = 3.0 * Q / (P * s);
        // m = w + √(w² + 1); for w < 0 it is 1/(√(w² + 1) − w), which does
        // not cancel, so A and B swap.
        const CubeRoots c3 = CubeRootsOf(std::fabs(w), 1.0);
        const double A = w < 0.0 ? c3.B : c3.A;
        const double B = w < 0.0 ? c3.A : c3.B;
        const double c = (A + B) * std::sqrt(3.0) / 4.0;
        const double h = -(A - B) / 4.0;
        SetRoot(t, 0, 2.0 * h * s, 0.0);
        SetRoot(t, 1, -h * s, -c * s);
        SetRoot(t, 2, -h * s, c * s);
    } else {
        const double s = 2.0 * std::sqrt(-P / 3.0);
        const double w = 3.0 * Q / (P * s);
        if (w > 1.0 || w < -1.0) {
            // One real root, hyperbolic-cosine form.
            const CubeRoots c3 = CubeRootsOf(std::fabs(w), -1.0);
            const double A = c3.A;
            const double B = c3.B;
            const double u = (A + B) / 4.0;
            const double v = (A - B) * std::sqrt(3.0) / 4.0;
            if (w < -1.0) {
                SetRoot(t, 2, u * s, -v * s);
            } else {
                SetRoot(t, 2, -u * s, v * s);
            }
            SetRoot(t, 1, t[0][2], -t[1][2]);
            SetRoot(t, 0, -2.0 * t[0][2], 0.0);
        } else {
            // Three real roots, trigonometric form; θ = arccos w.
            double theta;
            if (w == 1.0) {
                theta = 0.0;
            } else if (w == -1.0) {
                theta = kPi;
            } else {
                theta = kHalfPi - std::atan(w / std::sqrt(1.0 - w * w));
            }
            SetRoot(t, 0, s * std::cos((theta + kFourPi) / 3.0), 0.0);
            SetRoot(t, 1, s * std::cos((theta + kTwoPi) / 3.0), 0.0);
            SetRoot(t, 2, s * std::cos(theta / 3.0), 0.0);
        }
    }
    for (int k = 0; k < 3; ++k) t[0][k] = t[0][k] - p / 3.0;
    // The closed forms lose digits where a root is the small difference of
    // large terms; Newton steps on the cubic itself win them back.
    PolishRealRoots(t, -std::numeric_limits<double>::infinity(), [p, q, r](double x) {
        return std::pair{((x + p) * x + q) * x + r, (3.0 * x + 2.0 * p) * x + q};
    });
    return t;
}

RootTable Volume(const Composition& x, double T, double P)
{
    const MixtureParameters m = ParametersAt(x, T);
    const double a = m.a, b = m.b;
    RootTable t;
    if (P == 0.0) {
        t.coVolume = b;
        return t;
    }
    // P = R·T/(V − b) − a/(V² + 2bV − b²) multiplied out as V³ + p·V² + q·V + r = 0.
    const double p = b - R * T / P;
    const double q = a / P - 3.0 * b * b - 16.628944 * T * b / P;
    const double r = b * b * b + R * T * b * b / P - a * b / P;
    t = CubicEquation(p, q, r);
    t.coVolume = b;
    // The cubic's coefficients carry R·T/P, so at low pressure a liquid-like
    // root comes out of them with few correct digits. Polish each root above b
    // on the pressure equation itself, in the grouping that Pressure uses,
    // until it gives back P to rounding.
    PolishRealRoots(t, b, [a, b, T, P](double V) {
        const double rt = R * T;
        const double d = V * (V + b) + b * (V - b);
        const double f = (rt / (V - b) - a / d) - P;
        const double df = -rt / ((V - b) * (V - b)) + a * (2.0 * V + 2.0 * b) / (d * d);
        return std::pair{f, df};
    });
    return t;
}

double VolumeChoice(RootTable& R, int mode)
{
    int count = 0;
    double chosen = 0.0;
    for (int k = 0; k < 3; ++k) {
        if (R[1][k] != 0.0) {
            R[0][k] = 0.0;
            continue;
        }
        // A volume at or below the co-volume is no state of the fluid.
        if (!(R[0][k] > R.coVolume)) continue;
        if (count == 0) {
            chosen = R[0][k];
        } else if (mode == 0 ? R[0][k] > chosen : R[0][k] < chosen) {
            chosen = R[0][k];
        }
        ++count;
    }
    return chosen;
}

double Density(const Composition& x, double V)
{
    MolecularMasses();
    double m = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) m = m + x[i] * MM[i];
    return m / V;
}

}  // namespace Globals

