/*
 * Wraps one PengRobinsonFluid of a feed's present species and evaluates phases of those species.
 * The constructor builds it with 0.0 as temperature, so SetTemperature must follow before any
 * phase means anything. Each later call divides its fractions by their sum in Mix and takes the
 * mixture's a and b from SumsByRows. AtPressure picks a root of the cubic, AtVolume accepts a
 * given volume only where it gives P back, and both fill ln φ through Coefficients. Gather and
 * Scatter move fractions between species indices and feed positions.
 */
#include "engine/equilibrium/FeedFluid.h"

#include <cmath>
#include <utility>

#include "engine/core/Constants.h"
#include "engine/core/State.h"

namespace Globals {

namespace {

// A molar volume is a root of its phase's cubic at P where the pressure
// equation gives P back to this fraction of the size of its terms: roots
// polished on it give back far more, a volume from elsewhere far less.
constexpr double kRootResidual = 1e-9;

}  // namespace

FeedFluid::FeedFluid(const Composition& z)
{
    CriticalValues();
    fluid_ = PengRobinsonFluid(PresentSpecies(z), 0.0);
}

bool FeedFluid::SetTemperature(double T)
{
    if (!(T > 0.0) || !std::isfinite(T)) return false;
    CriticalValues();
    // Rebuilt from the species already held in fluid_, so the feed's set of species stays the one
    // the constructor chose.
    fluid_ = PengRobinsonFluid(fluid_.Present(), T);
    bool finite = true;
    for (int p = 0; p < Count(); ++p)
        for (int q = 0; q < Count(); ++q) finite = finite && std::isfinite(fluid_.Attraction(p, q));
    return finite;
}

FeedFluid::Mixing FeedFluid::Mix(const double* w) const
{
    Mixing m;
    for (int p = 0; p < Count(); ++p) m.sum += w[p];
    // AtPressure and AtVolume test m.sum > 0 only after this division.
    for (int p = 0; p < Count(); ++p) m.w[static_cast<std::size_t>(p)] = w[p] / m.sum;
    m.m = fluid_.SumsByRows(m.w.data());
    return m;
}

double FeedFluid::CoVolume(const double* w) const { return Mix(w).m.b; }

double FeedFluid::PressureAt(const double* w, double V) const
{
    const Mixing m = Mix(w);
    return fluid_.Pressure(m.m.a, m.m.b, V);
}

void FeedFluid::Coefficients(const Mixing& m, double P, double V, FeedPhase& out) const
{
    out.V = V;
    out.lnPhiMix = 0.0;
    bool finite = fluid_.ReducedLnFugacityCoefficients(m.m, P, V, out.lnPhi.data());
    for (int p = 0; p < Count(); ++p) {
        const double v = out.lnPhi[static_cast<std::size_t>(p)];
        out.lnPhiMix += m.w[static_cast<std::size_t>(p)] * v;
        finite = finite && std::isfinite(v);
    }
    // ok needs every ln φ finite and their weighted sum finite; a false flag from the fluid's own
    // evaluation also fails it.
    out.ok = finite && std::isfinite(out.lnPhiMix);
}

FeedPhase FeedFluid::AtPressure(const double* w, double P, RootPick pick) const
{
    FeedPhase out;
    const Mixing m = Mix(w);
    if (!(P > 0.0) || !std::isfinite(P) || !(m.sum > 0.0) || !std::isfinite(m.sum) || !(m.m.b > 0.0) ||
        !(m.m.a > 0.0))
        return out;
    // The real roots above the co-volume that a double holds, ascending.
    const RootTable roots = fluid_.Roots(m.w.data(), m.m.a, m.m.b, P, false);
    std::array<double, 3> V{};
    int count = 0;
    for (int k = 0; k < 3; ++k)
        if (roots[1][k] == 0.0 && roots[0][k] > m.m.b && std::isfinite(roots[0][k])) V[count++] = roots[0][k];
    for (int k = 1; k < count; ++k)
        for (int j = k; j > 0 && V[j - 1] > V[j]; --j) std::swap(V[j - 1], V[j]);
    out.realRoots = count;
    if (count == 0) return out;
    const double smallest = V[0], largest = V[static_cast<std::size_t>(count - 1)];
    // With a single root both picks are the same volume, so LeastGibbs evaluates it once.
    if (pick == RootPick::Smallest || count == 1) {
        Coefficients(m, P, smallest, out);
    } else if (pick == RootPick::Largest) {
        Coefficients(m, P, largest, out);
    } else {
        FeedPhase liquid = out, vapour = out;
        Coefficients(m, P, smallest, liquid);
        Coefficients(m, P, largest, vapour);
        // LeastGibbs keeps the lower residual Gibbs energy Σ w·ln φ; the liquid wins only where it
        // is ok and the vapour failed or lies higher, so with both failing the vapour, not ok, is
        // returned.
        out = liquid.ok && (!vapour.ok || liquid.lnPhiMix < vapour.lnPhiMix) ? liquid : vapour;
    }
    out.realRoots = count;
    return out;
}

FeedPhase FeedFluid::AtVolume(const double* w, double P, double V) const
{
    FeedPhase out;
    const Mixing m = Mix(w);
    const double a = m.m.a, b = m.m.b;
    if (!(P > 0.0) || !std::isfinite(P) || !(m.sum > 0.0) || !(b > 0.0) || !(a > 0.0) || !(V > b) ||
        !std::isfinite(V))
        return out;
    const double back = fluid_.Pressure(a, b, V);
    // The allowed residual scales with |P| plus the repulsive term R·T/(V − b): with |P| = 1 and
    // R·T/(V − b) = 10 the pressures may differ by 1.1e-8.
    if (!(std::fabs(back - P) <= kRootResidual * (std::fabs(P) + R * Temperature() / (V - b)))) return out;
    Coefficients(m, P, V, out);
    return out;
}

std::array<double, kSpeciesCount> FeedFluid::Gather(const Composition& x) const
{
    std::array<double, kSpeciesCount> w{};
    // Positions from Count() onward stay 0.
    for (int p = 0; p < Count(); ++p) w[static_cast<std::size_t>(p)] = x[Species(p)];
    return w;
}

Composition FeedFluid::Scatter(const double* w) const
{
    Composition x{};
    for (int p = 0; p < Count(); ++p) x[Species(p)] = w[p];
    return x;
}

}  // namespace Globals
