#include "engine/equilibrium/RachfordRice.h"

#include <algorithm>
#include <cmath>

namespace Globals {

namespace {

/// A step of Newton's method below this relative size ends the root
/// search: β is then known to rounding [-].
constexpr double kSettled = 1e-15;
/// Newton steps at most; with the bracket each one at least halves it.
constexpr int kIterations = 100;
/// Share of the interval between the poles kept clear of them by the start,
/// where the function is finite [-].
constexpr double kPoleMargin = 1e-12;

}  // namespace

bool PhasesFromK(const double* z, const double* K, int n, double beta, double* x, double* y)
{
    bool inside = true;
    for (int i = 0; i < n; ++i) {
        const double d = (K[i] - 1.0) * beta + 1.0;
        inside = inside && d > 0.0;
        x[i] = d > 0.0 ? z[i] / d : z[i];
        y[i] = K[i] * x[i];
    }
    return inside;
}

bool RachfordRiceRoot(const double* z, const double* K, int n, double& beta)
{
    if (n <= 0) return false;
    const double Kmin = *std::min_element(K, K + n), Kmax = *std::max_element(K, K + n);
    if (!(Kmax > 1.0) || !(Kmin < 1.0)) return false;
    double lo = 1.0 / (1.0 - Kmax), hi = 1.0 / (1.0 - Kmin);
    auto g = [&](double b, double& dg) {
        double s = 0.0;
        dg = 0.0;
        for (int i = 0; i < n; ++i) {
            const double k1 = K[i] - 1.0, d = 1.0 + b * k1;
            s += z[i] * k1 / d;
            dg -= z[i] * k1 * k1 / (d * d);
        }
        return s;
    };
    double b = std::clamp(beta, lo + kPoleMargin * (hi - lo), hi - kPoleMargin * (hi - lo));
    if (!(b > lo && b < hi)) b = 0.5 * (lo + hi);
    for (int it = 0; it < kIterations; ++it) {
        double dg = 0.0;
        const double v = g(b, dg);
        if (v == 0.0) break;
        (v > 0.0 ? lo : hi) = b;
        double next = b - v / dg;
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        const bool settled = std::fabs(next - b) <= kSettled * std::max(1.0, std::fabs(b));
        b = next;
        if (settled) break;
    }
    beta = b;
    return std::isfinite(b);
}

}  // namespace Globals
