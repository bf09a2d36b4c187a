#include "engine/critical/PseudoCritical.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/State.h"
#include "engine/stability/Hessian.h"

namespace Globals {

namespace {

struct HalfStepResult {
    double T = 0.0;
    bool converged = false;
};

/// Half-step secant on f from T0 and T0 + 1: the start point with the smaller
/// |f| is current (T0 + 1 on a tie); each step is half the secant step.
template <class Residual>
HalfStepResult HalfStepSecant(Residual&& f, double T0)
{
    double Tc = T0, fc = f(T0);
    double Tp = T0 + 1.0, fp = f(Tp);
    if (!(std::fabs(fc) < std::fabs(fp))) {
        std::swap(Tc, Tp);
        std::swap(fc, fp);
    }
    double dT = (Tc - Tp) / 2.0;
    for (int i = 1; i <= 1000; ++i) {
        if (fc == fp && fc != 0.0)
            dT = Tc == Tp ? 2.0 * dT : (Tc - Tp) / 2.0;
        else
            dT = 0.5 * (Tp - Tc) * fc / (fc - fp);
        // A step that is not a number (both residuals 0, or not finite) can
        // lead nowhere.
        if (std::isnan(dT)) return {Tc, false};
        Tp = Tc;
        fp = fc;
        Tc = Tc + dT;
        if (!(Tc > 0.0)) Tc = (Tc - dT) / 2.0;
        fc = f(Tc);
        if (std::fabs(dT) > 1e300) return {Tc, false};
        if (std::fabs(dT / Tc) < 1e-12 || fc == 0.0) return {Tc, true};
    }
    return {Tc, false};
}

}  // namespace

PseudoCriticalPoint PseudoCriticalConditions(const Composition& x)
{
    PseudoCriticalPoint pc;
    CriticalValues();
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i)
        if (x[i] > 0.0) pc.Tg += x[i] * Tcrit[i];

    const double q = std::pow(4.0 + std::sqrt(8.0), 1.0 / 3.0) + std::pow(4.0 - std::sqrt(8.0), 1.0 / 3.0);
    pc.b = bMixture(x);
    pc.Vpc = pc.b * (1.0 + q);
    if (PresentSpecies(x).Count() == 0 || !(pc.b > 0.0)) return pc;

    const double b = pc.b;
    const double temperatureFactor = (4.0 + 2.0 * q) / ((2.0 / q + 4.0 + q) * (2.0 / q + 4.0 + q));
    const auto residual = [&x, b, temperatureFactor](double T) {
        return T - aMixture(x, T) / (b * R) * temperatureFactor;
    };
    const HalfStepResult t = HalfStepSecant(residual, pc.Tg);
    pc.TpcConverged = t.converged;
    pc.Tpc = t.converged ? t.T : pc.Tg;

    const double pressureFactor = (q * q - 2.0) / ((q * q + 4.0 * q + 2.0) * (q * q + 4.0 * q + 2.0));
    pc.Ppc = aMixture(x, pc.Tpc) / (b * b) * pressureFactor;
    pc.valid = std::isfinite(pc.Vpc) && std::isfinite(pc.Tpc) && std::isfinite(pc.Ppc);
    return pc;
}

}  // namespace Globals
