#include "engine/core/Cubic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/MixtureTerms.h"
#include "engine/core/PengRobinson.h"
#include "engine/core/State.h"

namespace Globals {

namespace {

constexpr double kPi = 3.141592653589793;

void SetRoot(RootTable& t, int k, double re, double im)
{
    t[0][k] = re;
    t[1][k] = im;
}

// Three roots of a cubic in the working precision F, in the order of
// RootTable: real parts, imaginary parts.
template <class F>
struct Roots {
    std::array<F, 3> re{}, im{};
};

// A = m^(1/3) and B = m^(−1/3) of m = |w| + √(w² + sign), sign = +1 or −1,
// |w| ≥ 1 when sign = −1. The root is formed without overflow (w² would pass
// the double range from |w| ≈ 1e154 on) and m is never a difference of
// nearly equal numbers.
template <class F>
std::array<F, 2> CubeRootsOf(F absW, F sign)
{
    const F third = F(1) / F(3);
    const F root = sign > F(0) ? std::hypot(absW, F(1)) : std::sqrt(absW - F(1)) * std::sqrt(absW + F(1));
    const F m = absW + root;
    if (std::isfinite(m)) return {std::pow(m, third), std::pow(m, -third)};
    // Beyond the range m is 2·|w| to every digit the type holds.
    const F A = std::cbrt(F(2)) * std::cbrt(absW);
    return {A, F(1) / A};
}

// One real root x of a smooth equation, polished by Newton steps on its
// residual: a step counts only where it lowers |f| and keeps x strictly
// inside (lo, hi), so a root never crosses to a neighbour or below a bound.
// fdf(x) gives the residual and its derivative.
template <class F, class G>
F PolishRoot(F x, F lo, F hi, G fdf)
{
    auto [f, df] = fdf(x);
    const F resolution = std::is_same_v<F, double> ? F(4e-16) : F(4) * std::numeric_limits<F>::epsilon();
    for (int n = 0; n < 8 && f != F(0); ++n) {
        F step = f / df;
        if (!std::isfinite(step) || std::fabs(step) <= resolution * std::fabs(x)) break;
        bool lowered = false;
        // A full Newton step may overshoot far from the root; halve it a few times.
        for (int cut = 0; cut < 4 && !lowered; ++cut, step = step / F(2)) {
            const F y = x - step;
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

// Polishes the real roots (imaginary part exactly 0) among re/im, each kept
// between the midpoints to its real neighbours and above `floor`.
template <class F, class G>
void PolishRealRoots(std::array<F, 3>& re, const std::array<F, 3>& im, F floor, G fdf)
{
    const F inf = std::numeric_limits<F>::infinity();
    for (int k = 0; k < 3; ++k) {
        if (im[k] != F(0) || !(re[k] > floor) || !std::isfinite(re[k])) continue;
        F lo = floor, hi = inf;
        for (int j = 0; j < 3; ++j) {
            if (j == k || im[j] != F(0)) continue;
            const F mid = re[k] + (re[j] - re[k]) / F(2);
            if (re[j] < re[k]) lo = std::fmax(lo, mid);
            if (re[j] > re[k]) hi = std::fmin(hi, mid);
        }
        re[k] = PolishRoot(re[k], lo, hi, fdf);
    }
}

// The residual of x³ + p·x² + q·x + r and its derivative.
template <class F>
auto CubicResidual(F p, F q, F r)
{
    return [p, q, r](F x) { return std::pair{((x + p) * x + q) * x + r, (F(3) * x + F(2) * p) * x + q}; };
}

// Roots of x³ + p·x² + q·x + r = 0 in closed form (trigonometric or
// hyperbolic, written so that no intermediate cancels), unpolished.
template <class F>
Roots<F> ClosedForm(F p, F q, F r)
{
    Roots<F> t;
    auto set = [&t](int k, F re, F im) { t.re[k] = re, t.im[k] = im; };
    const F pi = F(kPi), sqrt3 = std::sqrt(F(3));
    // Depressed cubic t³ + P·t + Q = 0 with x = t − p/3.
    const F P = (F(3) * q - p * p) / F(3);
    const F Q = (F(2) * p * p * p - F(9) * p * q + F(27) * r) / F(27);

    if (Q == F(0)) {
        // t·(t² + P) = 0: t = 0 and t = ±√(−P), or the pair ±i√P.
        if (P < F(0)) {
            const F s = std::sqrt(-P);
            set(0, F(0), F(0));
            set(1, -s, F(0));
            set(2, s, F(0));
        } else {
            const F s = std::sqrt(P);
            set(0, F(0), F(0));
            set(1, F(0), P > F(0) ? -s : F(0));
            set(2, F(0), P > F(0) ? s : F(0));
        }
    } else if (P == F(0)) {
        // t³ = −Q: one real cube root and its complex pair.
        const F c = std::cbrt(-Q);
        const F im = std::fabs(c) * sqrt3 / F(2);
        set(0, c, F(0));
        set(1, -c / F(2), -im);
        set(2, -c / F(2), im);
    } else if (P > F(0)) {
        // One real root, hyperbolic-sine form.
        const F s = F(2) * std::sqrt(P / F(3));
        const F w = F(3) * Q / (P * s);
        // m = w + √(w² + 1); for w < 0 it is 1/(√(w² + 1) − w), which does
        // not cancel, so A and B swap.
        const auto [Am, Bm] = CubeRootsOf(std::fabs(w), F(1));
        const F A = w < F(0) ? Bm : Am;
        const F B = w < F(0) ? Am : Bm;
        const F c = (A + B) * sqrt3 / F(4);
        const F h = -(A - B) / F(4);
        set(0, F(2) * h * s, F(0));
        set(1, -h * s, -c * s);
        set(2, -h * s, c * s);
    } else {
        const F s = F(2) * std::sqrt(-P / F(3));
        const F w = F(3) * Q / (P * s);
        if (w > F(1) || w < F(-1)) {
            // One real root, hyperbolic-cosine form.
            const auto [A, B] = CubeRootsOf(std::fabs(w), F(-1));
            const F u = (A + B) / F(4);
            const F v = (A - B) * sqrt3 / F(4);
            if (w < F(-1)) {
                set(2, u * s, -v * s);
            } else {
                set(2, -u * s, v * s);
            }
            set(1, t.re[2], -t.im[2]);
            set(0, F(-2) * t.re[2], F(0));
        } else {
            // Three real roots, trigonometric form; θ = arccos w.
            F theta;
            if (w == F(1)) {
                theta = F(0);
            } else if (w == F(-1)) {
                theta = pi;
            } else {
                theta = pi / F(2) - std::atan(w / std::sqrt(F(1) - w * w));
            }
            set(0, s * std::cos((theta + F(4) * pi) / F(3)), F(0));
            set(1, s * std::cos((theta + F(2) * pi) / F(3)), F(0));
            set(2, s * std::cos(theta / F(3)), F(0));
        }
    }
    for (int k = 0; k < 3; ++k) t.re[k] = t.re[k] - p / F(3);
    return t;
}

// Roots of x³ + p·x² + q·x + r = 0 whose sizes may differ by hundreds of
// orders of magnitude. The closed form gives every root to a few units of
// the largest one only, so it serves to pick one real root: the largest in
// modulus where that is real, else the real one, which is then the
// smallest. That root, polished on the cubic, is divided out in the
// direction that is stable for it (from the constant term for the largest,
// from the leading term for the smallest), and the quadratic left over
// decides by its own discriminant whether the other two are real. The real
// roots come back polished on the cubic; re[0] is the root divided out,
// re[1], re[2] the quadratic's (a complex pair as re ± i·im, im[2] > 0).
template <class F>
Roots<F> SplitRoots(F p, F q, F r)
{
    const Roots<F> c = ClosedForm(p, q, r);
    const auto residual = CubicResidual(p, q, r);
    const F inf = std::numeric_limits<F>::infinity();
    int split = 0;
    bool largest = true;
    if (c.im[1] == F(0) && c.im[2] == F(0)) {
        for (int k = 1; k < 3; ++k)
            if (std::fabs(c.re[k]) > std::fabs(c.re[split])) split = k;
    } else {
        // |x0| against the pair's modulus, squared: within the sizes each
        // precision is used for, no square leaves its range.
        largest = c.re[0] * c.re[0] >= c.re[1] * c.re[1] + c.im[1] * c.im[1];
    }
    const F L = PolishRoot(c.re[split], -inf, inf, residual);
    // Left over: x² + g1·x + g0.
    F g1, g0;
    if (largest && L != F(0)) {
        g0 = -r / L;
        g1 = (g0 - q) / L;
    } else {
        g1 = p + L;
        g0 = q + L * g1;
    }
    Roots<F> t;
    t.re[0] = L;
    const F half = -g1 / F(2);
    const F disc = half * half - g0;
    if (disc >= F(0)) {
        // The larger root from the sum that does not cancel, the other from
        // the product g0.
        const F big = half + std::copysign(std::sqrt(disc), half);
        t.re[1] = big;
        t.re[2] = big != F(0) ? g0 / big : F(0);
        PolishRealRoots(t.re, t.im, -inf, residual);
    } else {
        t.re[1] = t.re[2] = half;
        t.im[2] = std::sqrt(-disc);
        t.im[1] = -t.im[2];
    }
    return t;
}

}  // namespace

RootTable CubicEquation(double p, double q, double r)
{
    Roots<double> t = ClosedForm(p, q, r);
    // The closed forms lose digits where a root is the small difference of
    // large terms; Newton steps on the cubic itself win them back.
    PolishRealRoots(t.re, t.im, -std::numeric_limits<double>::infinity(), CubicResidual(p, q, r));
    RootTable table;
    for (int k = 0; k < 3; ++k) SetRoot(table, k, t.re[k], t.im[k]);
    return table;
}

namespace {

// The reduced roots of the Peng-Robinson cubic. With y = V/b, α = a/(b·R·T)
// and β = b·P/(R·T) the equation reads β = 1/(y − 1) − α/(y² + 2y − 1);
// with u = 1/(y − 1) it is β = u − α·u²/(2u² + 4u + 1), that is
//   u³ + (2 − β − α/2)·u² + (1/2 − 2β)·u − β/2 = 0.
// Its coefficients are of the size of α and β, not of R·T/P as those of the
// cubic in V are, so at low pressure the count of real roots is not lost to
// cancellation; the vapour root is the small u ≈ β, a liquid root the large
// u (V − b = b/u), and a root u < 0 is a volume below b.
template <class F>
RootTable ReducedRoots(F alpha, F beta, double b)
{
    const Roots<F> u = SplitRoots(F(2) - beta - alpha / F(2), F(0.5) - F(2) * beta, -beta / F(2));
    const F B = F(b);
    std::array<double, 3> re{}, im{};
    for (int k = 0; k < 3; ++k) {
        if (u.im[k] == F(0)) {
            const double V = static_cast<double>(B + B / u.re[k]);
            // A root above b that rounds onto b lies closer to it than any
            // double: the pressure there outgrows every volume a double holds.
            re[k] = u.re[k] > F(0) && !(V > b) ? std::numeric_limits<double>::infinity() : V;
        } else {
            // 1/u of u = m + i·n is (m − i·n)/(m² + n²).
            const F scale = B / (u.re[k] * u.re[k] + u.im[k] * u.im[k]);
            re[k] = static_cast<double>(B + u.re[k] * scale);
            im[k] = static_cast<double>(-u.im[k] * scale);
        }
    }
    RootTable t;
    if (im[1] == 0.0) {
        // Three real roots: middle, smallest, largest.
        std::sort(re.begin(), re.end());
        SetRoot(t, 0, re[1], 0.0);
        SetRoot(t, 1, re[0], 0.0);
        SetRoot(t, 2, re[2], 0.0);
    } else {
        // The pair's imaginary parts stand negative, positive, except where
        // the cubic in V has two turning points (p² > 3q, that is
        // 10β² + (4 − 3α)·β + 1 > 0) and its real root lies below the pair.
        const bool turning = (F(10) * beta + F(4) - F(3) * alpha) * beta + F(1) > F(0);
        const double sign = turning && re[0] < re[1] ? 1.0 : -1.0;
        SetRoot(t, 0, re[0], 0.0);
        SetRoot(t, 1, re[1], sign * std::fabs(im[1]));
        SetRoot(t, 2, re[2], -sign * std::fabs(im[2]));
    }
    return t;
}

// Temperature [K] from which a(T)/T is taken as its limit.
constexpr double kHotLimit = 1e100;

}  // namespace

RootTable PengRobinsonFluid::Roots(const double* w, double a, double b, double P, bool polish) const
{
    const double T = T_;
    RootTable t;
    t.coVolume = b;
    if (P == 0.0) return t;
    // a(T)/T tends to a constant as T grows, with a relative change below
    // 1e-45 from kHotLimit on, while a itself (through the a_ij products)
    // leaves the double range.
    const bool hot = T > kHotLimit && std::isfinite(T);
    const double attraction = hot ? PengRobinsonFluid(species_, kHotLimit).AttractionOf(w) : a;
    if (T > 0.0 && std::isfinite(T) && std::isfinite(P) && b > 0.0 && std::isfinite(b) && attraction >= 0.0 &&
        std::isfinite(attraction)) {
        // α and β in extended range: b·P/(R·T) and a/(b·R·T) pass the double
        // range for a pressure or a temperature far from ordinary ones.
        using Wide = long double;
        const Wide T0 = hot ? kHotLimit : T;
        const Wide alpha = Wide(attraction) / (Wide(b) * Wide(R) * T0);
        const Wide beta = Wide(b) * Wide(P) / (Wide(R) * Wide(T));
        // Within these sizes no power of a root of the reduced cubic leaves
        // the double range, and doubles are enough.
        constexpr Wide kDoubleEnough = 1e60L;
        t = alpha <= kDoubleEnough && std::fabs(beta) <= kDoubleEnough
                ? ReducedRoots(static_cast<double>(alpha), static_cast<double>(beta), b)
                : ReducedRoots(alpha, beta, b);
    } else {
        // No reduced form (no temperature, no co-volume, a state given by no
        // number): the cubic in V as it is multiplied out from
        // P = R·T/(V − b) − a/(V² + 2bV − b²).
        t = CubicEquation(b - R * T / P, a / P - 3.0 * b * b - 16.628944 * T * b / P,
                          b * b * b + R * T * b * b / P - a * b / P);
    }
    t.coVolume = b;
    if (!polish) return t;
    // Each root above b is polished on the pressure equation itself until it
    // gives back P to rounding.
    std::array<double, 3> re = t[0];
    PolishRealRoots(re, t[1], b, [a, b, T, P](double V) {
        return std::pair{PengRobinsonPressure(T, V, a, b) - P, PengRobinsonPressureSlope(T, V, a, b)};
    });
    t[0] = re;
    return t;
}

RootTable Volume(const Composition& x, double T, double P)
{
    const CompositionFluid& fluid = FluidOf(x, T);
    return fluid.Fluid().Roots(fluid.Fractions(), fluid.Attraction(), fluid.CoVolume(), P);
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
        // A volume at or below the co-volume is no state of the fluid, nor
        // is a root that no double holds.
        if (!(R[0][k] > R.coVolume) || std::isinf(R[0][k])) continue;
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

