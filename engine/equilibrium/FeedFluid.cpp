#include "engine/equilibrium/FeedFluid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/State.h"

namespace Globals {

namespace {

const double kSqrt2 = std::sqrt(2.0);
const double kSqrt8 = std::sqrt(8.0);

/// Real roots above B of Z³ + c2·Z² + c1·Z + c0, ascending; returns how many.
/// The cubic is −2B² at Z = B and rises without bound, so it has at least
/// one. Its stationary points split (B, U), U above every root, into pieces
/// on which it is monotone; each piece whose ends differ in sign holds one
/// root, found by Newton steps kept inside the bracket by bisection.
int CubicRootsAbove(double c2, double c1, double c0, double B, std::array<double, 3>& roots)
{
    auto f = [&](double Z) { return ((Z + c2) * Z + c1) * Z + c0; };
    auto df = [&](double Z) { return (3.0 * Z + 2.0 * c2) * Z + c1; };
    const double U = 1.0 + std::max({std::fabs(c2), std::fabs(c1), std::fabs(c0), B});
    std::array<double, 4> ends{B, U, U, U};
    int count = 1;
    const double disc = c2 * c2 - 3.0 * c1;
    if (disc > 0.0) {
        const double s = std::sqrt(disc);
        for (double z : {(-c2 - s) / 3.0, (-c2 + s) / 3.0})
            if (z > B && z < U) ends[static_cast<std::size_t>(count++)] = z;
    }
    ends[static_cast<std::size_t>(count++)] = U;
    int found = 0;
    for (int k = 0; k + 1 < count; ++k) {
        double lo = ends[static_cast<std::size_t>(k)], hi = ends[static_cast<std::size_t>(k + 1)];
        double flo = f(lo);
        const double fhi = f(hi);
        if (!std::isfinite(flo) || !std::isfinite(fhi) || (flo < 0.0) == (fhi < 0.0) || flo == 0.0) continue;
        double Z = 0.5 * (lo + hi);
        for (int it = 0; it < 200; ++it) {
            const double fz = f(Z);
            if (fz == 0.0) break;
            if ((fz < 0.0) == (flo < 0.0))
                lo = Z, flo = fz;
            else
                hi = Z;
            double next = Z - fz / df(Z);
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
            const bool settled = std::fabs(next - Z) <= 1e-15 * std::fabs(Z);
            Z = next;
            if (settled || hi - lo <= 1e-16 * hi) break;
        }
        if (std::isfinite(Z) && Z > B && found < 3) roots[static_cast<std::size_t>(found++)] = Z;
    }
    return found;
}

}  // namespace

FeedFluid::FeedFluid(const Composition& z)
{
    for (int i = 0; i < kSpeciesCount; ++i)
        if (z[i] > 0.0) index_[static_cast<std::size_t>(n_++)] = i;
    bMixture(z);
    for (int p = 0; p < n_; ++p) b_[static_cast<std::size_t>(p)] = bp[Species(p)];
}

bool FeedFluid::SetTemperature(double T)
{
    if (!(T > 0.0) || !std::isfinite(T)) return false;
    Composition all{};
    for (int p = 0; p < n_; ++p) all[Species(p)] = 1.0;
    aMixture(all, T);
    T_ = T;
    bool finite = true;
    for (int p = 0; p < n_; ++p)
        for (int q = 0; q < n_; ++q) {
            const double v = ap[Species(p)][Species(q)];
            a_[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)] = v;
            finite = finite && std::isfinite(v);
        }
    return finite;
}

FeedFluid::Mixing FeedFluid::Mix(const double* w) const
{
    Mixing m;
    for (int p = 0; p < n_; ++p) m.sum += w[p];
    for (int p = 0; p < n_; ++p) m.w[static_cast<std::size_t>(p)] = w[p] / m.sum;
    for (int p = 0; p < n_; ++p) {
        const auto& row = a_[static_cast<std::size_t>(p)];
        double s = 0.0;
        for (int q = 0; q < n_; ++q) s += m.w[static_cast<std::size_t>(q)] * row[static_cast<std::size_t>(q)];
        m.S[static_cast<std::size_t>(p)] = s;
        m.a += m.w[static_cast<std::size_t>(p)] * s;
        m.b += m.w[static_cast<std::size_t>(p)] * b_[static_cast<std::size_t>(p)];
    }
    return m;
}

double FeedFluid::CoVolume(const double* w) const { return Mix(w).b; }

double FeedFluid::PressureAt(const double* w, double V) const
{
    const Mixing m = Mix(w);
    return R * T_ / (V - m.b) - m.a / (V * (V + m.b) + m.b * (V - m.b));
}

void FeedFluid::Coefficients(const Mixing& m, double P, double V, FeedPhase& out) const
{
    const double RT = R * T_;
    const double Z = P * V / RT;
    const double lnZB = std::log(P * (V - m.b) / RT);
    const double L = std::log((V + (1.0 + kSqrt2) * m.b) / (V + (1.0 - kSqrt2) * m.b));
    const double c = m.a / (kSqrt8 * m.b * RT);
    out.V = V;
    out.lnPhiMix = Z - 1.0 - lnZB - c * L;
    bool finite = std::isfinite(out.lnPhiMix);
    for (int p = 0; p < n_; ++p) {
        const double rb = b_[static_cast<std::size_t>(p)] / m.b;
        const double v = rb * (Z - 1.0) - lnZB - c * (2.0 * m.S[static_cast<std::size_t>(p)] / m.a - rb) * L;
        out.lnPhi[static_cast<std::size_t>(p)] = v;
        finite = finite && std::isfinite(v);
    }
    out.ok = finite;
}

FeedPhase FeedFluid::AtPressure(const double* w, double P, RootPick pick) const
{
    FeedPhase out;
    const Mixing m = Mix(w);
    if (!(P > 0.0) || !std::isfinite(P) || !(m.sum > 0.0) || !std::isfinite(m.sum) || !(m.b > 0.0) ||
        !(m.a > 0.0))
        return out;
    const double RT = R * T_;
    const double A = m.a * P / (RT * RT), B = m.b * P / RT;
    std::array<double, 3> Z{};
    const int count =
        CubicRootsAbove(-(1.0 - B), A - 3.0 * B * B - 2.0 * B, -(A * B - B * B - B * B * B), B, Z);
    out.realRoots = count;
    if (count == 0) return out;
    const double smallest = Z[0], largest = Z[static_cast<std::size_t>(count - 1)];
    if (pick == RootPick::Smallest || count == 1) {
        Coefficients(m, P, smallest * RT / P, out);
    } else if (pick == RootPick::Largest) {
        Coefficients(m, P, largest * RT / P, out);
    } else {
        FeedPhase liquid = out, vapour = out;
        Coefficients(m, P, smallest * RT / P, liquid);
        Coefficients(m, P, largest * RT / P, vapour);
        out = liquid.ok && (!vapour.ok || liquid.lnPhiMix < vapour.lnPhiMix) ? liquid : vapour;
    }
    out.realRoots = count;
    return out;
}

FeedPhase FeedFluid::AtVolume(const double* w, double P, double V) const
{
    FeedPhase out;
    const Mixing m = Mix(w);
    if (!(P > 0.0) || !std::isfinite(P) || !(m.sum > 0.0) || !(m.b > 0.0) || !(m.a > 0.0) || !(V > m.b) ||
        !std::isfinite(V))
        return out;
    const double RT = R * T_;
    const double back = RT / (V - m.b) - m.a / (V * (V + m.b) + m.b * (V - m.b));
    if (!(std::fabs(back - P) <= 1e-9 * (std::fabs(P) + RT / (V - m.b)))) return out;
    Coefficients(m, P, V, out);
    return out;
}

std::array<double, kSpeciesCount> FeedFluid::Gather(const Composition& x) const
{
    std::array<double, kSpeciesCount> w{};
    for (int p = 0; p < n_; ++p) w[static_cast<std::size_t>(p)] = x[Species(p)];
    return w;
}

Composition FeedFluid::Scatter(const double* w) const
{
    Composition x{};
    for (int p = 0; p < n_; ++p) x[Species(p)] = w[p];
    return x;
}

}  // namespace Globals
