#include "engine/critical/PseudoCritical.h"

#include <cmath>
#include <limits>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/State.h"
#include "engine/stability/Hessian.h"
#include "engine/stability/HalfStepSecant.h"

namespace Globals {

PseudoCriticalPoint PseudoCriticalConditions(const Composition& x)
{
    PseudoCriticalPoint pc;
    CriticalValues();
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i)
        if (x[i] > 0.0) pc.Tg += x[i] * Tcrit[i];

    const double q = PengRobinsonX();  // ∛(4 + √8) + ∛(4 − √8)
    pc.b = bMixture(x);
    pc.Vpc = PseudoCriticalVolume(pc.b);
    if (PresentSpecies(x).Count() == 0 || !(pc.b > 0.0)) return pc;

    const double b = pc.b;
    const double temperatureFactor = (4.0 + 2.0 * q) / ((2.0 / q + 4.0 + q) * (2.0 / q + 4.0 + q));
    const auto residual = [&x, b, temperatureFactor](double T) {
        return T - aMixture(x, T) / (b * R) * temperatureFactor;
    };
    // Half-step secant from Tg and Tg + 1, the point with the smaller |f|
    // current (Tg + 1 on a tie), at most 1000 iterations.
    const SecantPoint first{pc.Tg, residual(pc.Tg)};
    const SecantPoint second{pc.Tg + 1.0, residual(pc.Tg + 1.0)};
    const bool firstCurrent = std::fabs(first.f) < std::fabs(second.f);
    const SecantPoint c = firstCurrent ? first : second;
    const SecantPoint p = firstCurrent ? second : first;
    const HalfStepRule rule{.relativeTolerance = 1e-12,
                            .residualTolerance = std::numeric_limits<double>::infinity(),
                            .stepBound = 1e300,
                            .lastPass = 999};
    const SecantResult t = HalfStepSecant(residual, p, c, (c.x - p.x) / 2.0, rule);
    pc.TpcConverged = t.status == SecantStatus::Converged;
    pc.Tpc = pc.TpcConverged ? t.last.x : pc.Tg;

    const double pressureFactor = (q * q - 2.0) / ((q * q + 4.0 * q + 2.0) * (q * q + 4.0 * q + 2.0));
    pc.Ppc = aMixture(x, pc.Tpc) / (b * b) * pressureFactor;
    pc.valid = std::isfinite(pc.Vpc) && std::isfinite(pc.Tpc) && std::isfinite(pc.Ppc);
    return pc;
}

}  // namespace Globals
