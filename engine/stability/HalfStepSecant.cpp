#include <cmath>
#include <limits>

#include "engine/stability/HalfStepSecant.h"

namespace Globals {

SecantResult HalfStepSecant(const std::function<double(double)>& f, SecantPoint p, SecantPoint c,
                            double step, const HalfStepRule& rule)
{
    double s = step;
    for (int pass = 0; pass <= rule.lastPass; ++pass) {
        if (c.f == p.f)
            s = c.x == p.x ? 2.0 * s : (c.x - p.x) / 2.0;
        else
            s = 0.5 * (p.x - c.x) * c.f / (c.f - p.f);
        p = c;
        c.x = p.x + s;
        if (c.x <= 0.0) c.x = (c.x - s) / 2.0;  // half the point it moved from
        if (!std::isfinite(s) || !std::isfinite(c.x)) {
            c.f = std::numeric_limits<double>::quiet_NaN();
            return {SecantStatus::Failed, c, pass + 1};
        }
        c.f = f(c.x);
        if (!std::isfinite(c.f) || std::fabs(s) > rule.stepBound) return {SecantStatus::Failed, c, pass + 1};
        if (c.f == 0.0) return {SecantStatus::Converged, c, pass + 1};
        if (std::fabs(s / c.x) < rule.relativeTolerance)
            return {std::fabs(c.f) <= rule.residualTolerance ? SecantStatus::Converged : SecantStatus::Stalled, c,
                    pass + 1};
    }
    return {SecantStatus::Exhausted, c, rule.lastPass + 1};
}

}  // namespace Globals
