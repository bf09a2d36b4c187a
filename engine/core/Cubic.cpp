#include "engine/core/Cubic.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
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
        const double m = w + std::sqrt(w * w + 1.0);
        const double A = std::pow(m, kThird);
        const double B = std::pow(m, -kThird);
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
            const double m = w < -1.0 ? -w + std::sqrt(w * w - 1.0) : w + std::sqrt(w * w - 1.0);
            const double A = std::pow(m, kThird);
            const double B = std::pow(m, -kThird);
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
    return t;
}

RootTable Volume(const Composition& x, double T, double P)
{
    const double a = aMixture(x, T);
    const double b = bMixture(x);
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

