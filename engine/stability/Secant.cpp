#include "engine/stability/Secant.h"

namespace Globals {

std::optional<double> SecantStep(const SecantPoint& c, const SecantPoint& p, const SecantRule& rule)
{
    if (!std::isfinite(c.f) || !std::isfinite(p.f)) return std::nullopt;
    if (c.f - p.f == 0.0) {
        if (c.f == 0.0) return 0.0;
        return std::nullopt;
    }
    double s = (p.x - c.x) * c.f / (c.f - p.f);
    // Residuals near the top of the double range overflow the product or the
    // difference, and s would come out as 0 or not a number at no root at
    // all; halving both residuals is exact and keeps the ratio f_c/(f_c − f_p).
    if (!std::isfinite((p.x - c.x) * c.f) || !std::isfinite(c.f - p.f))
        s = (p.x - c.x) * ((0.5 * c.f) / (0.5 * c.f - 0.5 * p.f));
    const double limit = std::fabs(c.x) / rule.stepDivisor;
    if (std::fabs(s) > limit) s = s < 0.0 ? -limit : limit;
    return s;
}

std::optional<SecantStatus> SecantVerdict(double s, const SecantPoint& c, const SecantRule& rule)
{
    if (!(std::fabs(s) < rule.stepBound) || c.x == 0.0 || !std::isfinite(c.f))
        return SecantStatus::Failed;
    if (std::fabs(s / c.x) < rule.relativeTolerance || std::fabs(s) <= rule.resolution * std::fabs(c.x) ||
        c.f == 0.0)
        return SecantStatus::Converged;
    return std::nullopt;
}

}  // namespace Globals
