#pragma once
// The half-step secants of the homogenisation and of the liquid-vapour
// split, each written out step by step from the engine's public functions
// of one phase, for the tests to hold the searches' own counts and points
// against.

#include <cmath>

#include "engine/engine.h"

namespace literal {

/// The index of the secant's last iteration where it converges, −1 where it
/// does not, and the point it ends on.
struct LiteralWalk {
    int n = -1;
    double x = 0.0;
};

/// One iteration's move of the half-step secant: half the secant step from
/// the previous point xp and the current xc with their residuals fp and fc
/// (on equal residuals twice the last step s where the points coincide,
/// otherwise half their distance), the new point replaced by half the one
/// it left where it is not positive; xp and fp take the old current point.
inline void HalfStep(double& xp, double& xc, double& fp, double fc, double& s)
{
    if (fc == fp)
        s = xc == xp ? 2.0 * s : (xc - xp) / 2.0;
    else
        s = 0.5 * (xp - xc) * fc / (fc - fp);
    xp = xc;
    fp = fc;
    xc = xc + s;
    if (xc <= 0.0) xc = (xc - s) / 2.0;
}

/// Both phases at T [K] and P [MPa] as the windows' secants take them:
/// phase X on the smallest real root of its cubic, phase Y on the largest,
/// and the coefficients Fugacities leaves in Coefficient; K = φX/φY, 1 where
/// φY ≤ 0.
struct LiteralPhases {
    double VmX = 0.0, VmY = 0.0;
    Globals::SpeciesTable K{};
};

inline LiteralPhases EvaluatePhases(const Globals::Composition& x, const Globals::Composition& y, double T, double P)
{
    using namespace Globals;
    LiteralPhases ph;
    RootTable rx = Volume(x, T, P);
    ph.VmX = VolumeChoice(rx, 2);
    Fugacities(x, T, P, ph.VmX);
    const SpeciesTable phiX = Coefficient;
    RootTable ry = Volume(y, T, P);
    ph.VmY = VolumeChoice(ry, 0);
    Fugacities(y, T, P, ph.VmY);
    const SpeciesTable phiY = Coefficient;
    for (int i = 0; i < kSpeciesCount; ++i) ph.K[i] = phiY[i] > 0.0 ? phiX[i] / phiY[i] : 1.0;
    return ph;
}

/// The homogenisation of z by the half-step secant from the first approach
/// left in xgas and ygas (mode 1 for a dew point, 0 for a bubble point), the
/// start value [MPa] or [K] and the fixed temperature [K] or pressure [MPa],
/// from the public roots, root choice, fugacity coefficients and normaliser
/// alone. Its compositions are its own: of the shared arrays it changes only
/// what those functions write (Coefficient, IntegerFraction, ap and bp),
/// never xgas, ygas or K_liq_vap, so the first approach stands for the
/// search that follows.
inline LiteralWalk LiteralHomogenisation(const Globals::Composition& z, bool pressureSought, int mode, double start,
                                         double fixed)
{
    using namespace Globals;
    Composition x = xgas, y = ygas;
    Normaliser(x);
    Normaliser(y);
    double xp = pressureSought ? 0.9 * start : start - 10.0, xc = start, fp = -0.01, fc = 0.01, s = 0.0;
    for (int k = 0; k <= 10000; ++k) {
        HalfStep(xp, xc, fp, fc, s);
        const double T = pressureSought ? fixed : xc, P = pressureSought ? xc : fixed;
        const LiteralPhases ph = EvaluatePhases(x, y, T, P);
        for (int i = 0; i < kSpeciesCount; ++i) {
            const double d = (ph.K[i] - 1.0) * mode + 1.0;
            x[i] = d > 0.0 ? z[i] / d : z[i];
            y[i] = ph.K[i] * x[i];
        }
        fc = Normaliser(x) - Normaliser(y);
        if (!std::isfinite(fc) || std::fabs(s) > 1e300) return {};
        if (std::fabs(s / xc) < 1e-12 || fc == 0.0) return {k, xc};
    }
    return {};
}

/// The split of z at T [K] and overall molar volume Vm [cm³/mol] by the
/// half-step secant on the pressure from the typed pressure P1 [MPa] and
/// volume fraction alpha of phase Y, starting from the coefficients left in
/// K_liq_vap, from the public roots, root choice, fugacity coefficients and
/// range guard of β alone: n the index of its last iteration and x its
/// pressure. Leaves K_liq_vap as the secant would.
inline LiteralWalk LiteralSplit(const Globals::Composition& z, double Vm, double T, double P1, double alpha)
{
    using namespace Globals;
    Composition x{}, y{};
    // Rachford-Rice at the phase-Y fraction w from K_liq_vap, species of
    // z_i ≤ 0 left out; the sums before x and y are divided by them.
    auto update = [&](double w, double& Sx, double& Sy) {
        Sx = Sy = 0.0;
        for (int i = 0; i < kSpeciesCount; ++i) {
            if (z[i] > 0.0) {
                const double d = (K_liq_vap[i] - 1.0) * w + 1.0;
                x[i] = d > 0.0 ? z[i] / d : z[i];
                y[i] = K_liq_vap[i] * x[i];
            } else {
                x[i] = y[i] = 0.0;
            }
            Sx = Sx + x[i];
            Sy = Sy + y[i];
        }
        for (int i = 0; i < kSpeciesCount; ++i) {
            x[i] = x[i] / Sx;
            y[i] = y[i] / Sy;
        }
        return Sx - Sy;
    };
    double Sx = 0.0, Sy = 0.0;
    double fc = update(alpha, Sx, Sy);
    if (!(Sx > 0.0) || !(Sy > 0.0) || !std::isfinite(fc)) return {};
    double xp = 0.9 * P1, xc = P1, fp = -0.01, s = (xc - xp) / 2.0;
    for (int k = 0; k <= 10000; ++k) {
        HalfStep(xp, xc, fp, fc, s);
        const double P = xc;
        const LiteralPhases ph = EvaluatePhases(x, y, T, P);
        K_liq_vap = ph.K;
        double beta = 0.5;
        if (Vm > 0.0 && ph.VmX != ph.VmY) {
            const double a = (Vm - ph.VmX) * ph.VmY / ((ph.VmY - ph.VmX) * Vm);  // volume fraction of phase Y
            beta = a * ph.VmX / (ph.VmY + a * (ph.VmX - ph.VmY));
        }
        fc = update(GuardedPhaseFraction(beta), Sx, Sy);
        if (!std::isfinite(fc) || std::fabs(s) > 1e300) return {};
        if (std::fabs(s / P) < 1e-12 || fc == 0.0) return {k, P};
    }
    return {};
}

}  // namespace literal
