#include "engine/critical/CriticalPointSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/critical/Criticality.h"
#include "engine/stability/CriticalMatrix.h"
#include "engine/stability/Determinant.h"
#include "engine/stability/Hessian.h"
#include "engine/stability/ScaledDeterminant.h"
#include "engine/stability/SpinodalSearch.h"

namespace Globals {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsPureFluid(const Composition& x)
{
    return std::any_of(x.begin(), x.end(), [](double v) { return v == 1.0; });
}

/// The bracketing route walks out from (1 + X)·b in both directions, by this
/// ratio per sample, down to just above b and up to the secant's volume bound.
constexpr double kBracketRatio = 1.2;
constexpr double kBracketLow = 1.02;  ///< × b
constexpr int kBracketRefinements = 100;

/// One point on the spinodal: V [cm³/mol], its spinodal temperature T [K]
/// and the row-scaled critical determinant d there (NaN without T).
struct SpinodalPoint {
    double V = 0.0;
    double T = 0.0;
    double d = kNaN;
};

class Evaluator {
public:
    Evaluator(const Composition& x, double b)
        : x_(x), b_(b), Vmax_(kCriticalVolumeBound * PseudoCriticalVolume(b))
    {
    }

    /// The residual of the secant route (thresholded, as the determinant the
    /// search stops on); remembers the spinodal temperature of its volume,
    /// searched from that of the previous trial volume first (the secant's
    /// trial volumes lie close together as it converges, and the standard
    /// starts cost many steps of a tenth of T each).
    double Residual(double V)
    {
        ++evaluations_;
        lastV_ = V;
        const double Tnear = lastT_;
        lastT_ = 0.0;
        if (!(V > b_) || !(V <= Vmax_)) return kNaN;
        lastT_ = SpinodalNear(V, Tnear);
        if (lastT_ <= 0.0) return kNaN;
        Matrix M = CriticalMatrix(x_, lastT_, V);
        return Det_LU_Decomposition(M);
    }

    /// The point at V with the determinant scaled by rows, whose sign holds
    /// where the thresholded one reads 0.
    /// The spinodal temperature is searched from Tnear [K], the temperature
    /// of a neighbouring point of the same branch, when given, else (or when
    /// that fails) from kCriticalStarts.
    SpinodalPoint At(double V, double Tnear = 0.0)
    {
        ++evaluations_;
        SpinodalPoint p{V, 0.0, kNaN};
        if (!(V > b_) || !(V <= Vmax_)) return p;
        p.T = SpinodalNear(V, Tnear);
        if (p.T > 0.0) p.d = ScaledDeterminant(CriticalMatrix(x_, p.T, V));
        return p;
    }

    double Vmax() const { return Vmax_; }

    /// The spinodal temperature [K] at V from Tnear when given and found
    /// within a quarter of it (a root further off lies on another branch),
    /// else from kCriticalStarts; 0 when neither finds one.
    double SpinodalNear(double V, double Tnear) const
    {
        const double T = Tnear > 0.0 ? SpinDetSolution(x_, Tnear, V) : 0.0;
        if (T >= kSpinodalAcceptance && std::fabs(T - Tnear) <= 0.25 * Tnear) return T;
        return SpinodalTemperature(x_, V, kCriticalStarts);
    }

    double TemperatureAt(double V)
    {
        if (V == lastV_) return lastT_;
        return SpinodalTemperature(x_, V, kCriticalStarts);
    }

    int Evaluations() const { return evaluations_; }

private:
    const Composition& x_;
    double b_;
    double Vmax_;
    double lastV_ = kNaN;
    double lastT_ = 0.0;
    int evaluations_ = 0;
};

bool OppositeSigns(double a, double b) { return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0); }

/// Refines the bracket [lo, hi] (opposite signs of d) by regula falsi with
/// the Illinois modification. The end with the smaller |d| is the critical
/// point when the spinodal temperature is continuous across the final bracket
/// (a sign change across a jump of the spinodal is no root).
bool RefineBracket(Evaluator& e, SpinodalPoint lo, SpinodalPoint hi, SpinodalPoint* found)
{
    double flo = lo.d, fhi = hi.d;  // the ends' weights, halved when an end sticks
    int side = 0;                   // +1: hi moved last, −1: lo moved last
    for (int i = 0; i < kBracketRefinements && hi.V - lo.V > 1e-12 * hi.V; ++i) {
        double V = (lo.V * fhi - hi.V * flo) / (fhi - flo);
        if (!(V > lo.V && V < hi.V)) V = 0.5 * (lo.V + hi.V);
        const SpinodalPoint m = e.At(V, lo.T + (hi.T - lo.T) * (V - lo.V) / (hi.V - lo.V));
        if (std::isnan(m.d)) return false;
        if (m.d == 0.0) {
            *found = m;
            return true;
        }
        if (OppositeSigns(m.d, lo.d)) {
            hi = m;
            fhi = m.d;
            if (side == 1) flo /= 2.0;
            side = 1;
        } else {
            lo = m;
            flo = m.d;
            if (side == -1) fhi /= 2.0;
            side = -1;
        }
    }
    if (std::fabs(lo.T - hi.T) > kZeroSignCheck * std::fmax(lo.T, hi.T)) return false;
    *found = std::fabs(lo.d) <= std::fabs(hi.d) ? lo : hi;
    return true;
}

/// The sign changes of the critical determinant along the spinodal, in the
/// order met; the first that `accept` takes is the result.
template <class Accept>
bool BracketRoute(Evaluator& e, double b, Accept&& accept, SpinodalPoint* found)
{
    // Samples outward from Vpc, alternately below and above, each side's
    // spinodal temperature searched from its previous sample's; every sign
    // change between neighbours on one side, or across Vpc, is refined in the
    // order met, so the one nearest Vpc comes first.
    const double Vpc = PseudoCriticalVolume(b);
    const double low = kBracketLow * b;
    const SpinodalPoint centre = e.At(Vpc);
    SpinodalPoint below = centre, above = centre;
    bool downOpen = true, upOpen = true;
    while (downOpen || upOpen) {
        if (downOpen) {
            const double V = below.V / kBracketRatio;
            if (V < low) {
                downOpen = false;
            } else {
                const SpinodalPoint p = e.At(V, below.T);
                if (OppositeSigns(p.d, below.d) && RefineBracket(e, p, below, found) && accept(found)) return true;
                below = p;
            }
        }
        if (upOpen) {
            const double V = above.V * kBracketRatio;
            if (V > e.Vmax()) {
                upOpen = false;
            } else {
                const SpinodalPoint p = e.At(V, above.T);
                if (OppositeSigns(above.d, p.d) && RefineBracket(e, above, p, found) && accept(found)) return true;
                above = p;
            }
        }
    }
    return false;
}

}  // namespace

SecantResult CriticalSecant(const std::function<double(double)>& d, const std::function<double(double)>& sign,
                            double V1, double V2)
{
    SecantResult r = SecantSearch(d, V1, V2, kCriticalRule);
    if (r.status == SecantStatus::Converged && r.last.f == 0.0 && !ChangesSignAround(sign, r.last.x, kZeroSignCheck))
        r.status = SecantStatus::Failed;
    return r;
}

CriticalPoint CriticalPointSearch(const Composition& x, double Vpc, double V1, double V2)
{
    CriticalPoint cp;
    if (PresentSpecies(x).Count() == 0) return cp;

    if (IsPureFluid(x)) {
        const double T = SpinodalTemperature(x, Vpc, kCriticalStarts);
        cp.route = CriticalRoute::Pure;
        if (T > 0.0) {
            cp.converged = true;
            cp.T = T;
            cp.V = Vpc;
        }
        return cp;
    }

    const double b = bMixture(x);
    if (!(b > 0.0)) return cp;
    Evaluator e(x, b);
    const SecantResult r = CriticalSecant([&e](double V) { return e.Residual(V); },
                                          [&e](double V) { return e.At(V).d; }, V1, V2);
    // Where the critical determinant vanishes, either the cubic form along
    // the Hessian's null vector does (a critical point) or that vector's last
    // component does (no critical point): only the cubic form tells them apart.
    // The point of either route counts only where the spinodal search from
    // the standard start temperatures finds the temperature the route
    // followed, and the cubic form confirms it.
    const auto accept = [&x](SpinodalPoint* p) {
        const double T = SpinodalTemperature(x, p->V, kCriticalStarts);
        if (!(std::fabs(T - p->T) <= kZeroSignCheck * p->T) || !ConfirmsCriticalPoint(x, T, p->V)) return false;
        p->T = T;
        return true;
    };
    if (r.status == SecantStatus::Converged) {
        SpinodalPoint p{r.last.x, e.TemperatureAt(r.last.x), r.last.f};
        if (p.T > 0.0 && accept(&p)) {
            cp = {true, p.T, p.V, CriticalRoute::Secant, e.Evaluations()};
            return cp;
        }
    }

    // First guesses of which none is a state of the fluid (finite and above
    // b) ask for no critical point; equal ones that are give the secant no
    // slope, but the spinodal still holds the point.
    const auto state = [b](double V) { return std::isfinite(V) && V > b; };
    if (!state(V1) && !state(V2)) {
        cp.evaluations = e.Evaluations();
        return cp;
    }
    SpinodalPoint p;
    if (BracketRoute(e, b, accept, &p)) cp = {true, p.T, p.V, CriticalRoute::Bracket, 0};
    cp.evaluations = e.Evaluations();
    return cp;
}

}  // namespace Globals
