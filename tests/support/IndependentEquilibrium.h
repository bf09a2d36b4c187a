#pragma once
// The tests' own judge of a reported vapour-liquid equilibrium: Peng-Robinson
// fugacities from the tests' own textbook model (EquilibriumOracle.h), on the
// species constants alone, so that a fault in the engine's mixing, roots or
// fugacities shows.

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "support/EquilibriumOracle.h"

namespace independent {

/// Peng-Robinson ln φ_i of every species present in the feed z, for phase
/// fractions w at T [K], P [MPa] and molar volume V [cm³/mol], from the
/// tests' own model. Also gives back the pressure of the equation of state
/// at (T, V) in *Pback, and the larger of its two terms, R·T/(V − b), in
/// *Pscale.
inline Globals::SpeciesTable LnPhi(const Globals::Composition& z, const Globals::Composition& w, double T,
                                   double P, double V, double* Pback, double* Pscale)
{
    const oracle::Fluid f = oracle::MakeFluid(z, T);
    oracle::Vec wl{};
    for (int i = 0; i < f.n; ++i) wl[i] = w[f.species[i]];
    const oracle::Mixing m = oracle::Mix(f, wl);
    *Pback = oracle::Pressure(f, m, V);
    *Pscale = Globals::R * T / (V - m.b);
    const double RT = Globals::R * T;
    const oracle::Vec lnPhi = oracle::LnPhiOnRoot(f, m, m.a * P / (RT * RT), m.b * P / RT, P * V / RT);
    Globals::SpeciesTable out{};
    for (int i = 0; i < f.n; ++i) out[f.species[i]] = lnPhi[i];
    return out;
}

/// Empty when r is an equilibrium of the feed z: for every species of the
/// feed, the fugacities of both phases agree to `tolerance` relative; each
/// phase sums to 1 within 1e-12; each molar volume gives back the pressure;
/// the phases are distinct; and, for a split at overall molar volume Vm
/// (splitVm > 0), the fractions lie in [0, 1] and the material balance
/// closes to 1e-9. Otherwise the first condition that fails.
inline std::string Judge(const Globals::Composition& z, const Globals::EquilibriumResult& r, double splitVm = 0.0,
                         double tolerance = 2e-9)
{
    using Globals::kSpeciesCount;
    double sx = 0.0, sy = 0.0, apart = 0.0, total = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        sx += r.x[i];
        sy += r.y[i];
        apart = std::max(apart, std::fabs(r.x[i] - r.y[i]));
        if (z[i] > 0.0) total += z[i];
    }
    if (std::fabs(sx - 1.0) > 1e-12 || std::fabs(sy - 1.0) > 1e-12) return "a phase does not sum to 1";
    if (apart < 1e-7 && std::fabs(r.VmX - r.VmY) < 1e-7 * r.VmX) return "one phase";
    double PX = 0.0, PY = 0.0, scaleX = 0.0, scaleY = 0.0;
    const Globals::SpeciesTable lnX = LnPhi(z, r.x, r.T, r.P, r.VmX, &PX, &scaleX);
    const Globals::SpeciesTable lnY = LnPhi(z, r.y, r.T, r.P, r.VmY, &PY, &scaleY);
    // A liquid's pressure is the small difference of two large terms: it
    // comes back to the rounding of the larger, R·T/(V − b).
    if (!(std::fabs(PX - r.P) <= 1e-9 * (r.P + scaleX)) || !(std::fabs(PY - r.P) <= 1e-9 * (r.P + scaleY)))
        return "a molar volume does not give back the pressure " + std::to_string(r.P);
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(z[i] > 0.0)) continue;
        const double d = std::log(r.x[i]) + lnX[i] - std::log(r.y[i]) - lnY[i];
        if (!(std::fabs(d) <= tolerance))
            return "fugacities of " + std::string(Globals::SpeciesName(i)) + " apart by " + std::to_string(d);
    }
    if (splitVm > 0.0) {
        if (!(r.beta >= 0.0 && r.beta <= 1.0 && r.alpha >= 0.0 && r.alpha <= 1.0)) return "fractions outside [0, 1]";
        for (int i = 0; i < kSpeciesCount; ++i) {
            const double zi = z[i] > 0.0 ? z[i] / total : 0.0;
            if (std::fabs((1.0 - r.beta) * r.x[i] + r.beta * r.y[i] - zi) > 1e-9) return "material balance";
        }
        if (std::fabs((1.0 - r.beta) * r.VmX + r.beta * r.VmY - splitVm) > 1e-9 * splitVm) return "volume balance";
    }
    return {};
}

}  // namespace independent
