#pragma once
// The homogenisation's half-step secant written out step by step from the
// engine's public functions of one phase, for the tests to hold the
// search's own count and point against.

#include <cmath>

#include "engine/engine.h"

namespace literal {

/// The index of the secant's last iteration where it converges, −1 where it
/// does not, and the point it ends on.
struct LiteralWalk {
    int n = -1;
    double x = 0.0;
};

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
        if (fc == fp)
            s = xc == xp ? 2.0 * s : (xc - xp) / 2.0;
        else
            s = 0.5 * (xp - xc) * fc / (fc - fp);
        xp = xc;
        fp = fc;
        xc = xc + s;
        if (xc <= 0.0) xc = (xc - s) / 2.0;
        const double T = pressureSought ? fixed : xc, P = pressureSought ? xc : fixed;
        RootTable rx = Volume(x, T, P);
        const double VmX = VolumeChoice(rx, 2);
        Fugacities(x, T, P, VmX);
        const SpeciesTable phiX = Coefficient;
        RootTable ry = Volume(y, T, P);
        const double VmY = VolumeChoice(ry, 0);
        Fugacities(y, T, P, VmY);
        const SpeciesTable phiY = Coefficient;
        for (int i = 0; i < kSpeciesCount; ++i) {
            const double K = phiY[i] > 0.0 ? phiX[i] / phiY[i] : 1.0;
            const double d = (K - 1.0) * mode + 1.0;
            x[i] = d > 0.0 ? z[i] / d : z[i];
            y[i] = K * x[i];
        }
        fc = Normaliser(x) - Normaliser(y);
        if (!std::isfinite(fc) || std::fabs(s) > 1e300) return {};
        if (std::fabs(s / xc) < 1e-12 || fc == 0.0) return {k, xc};
    }
    return {};
}

}  // namespace literal
