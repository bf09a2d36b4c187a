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
constexpr double kBracketRatio = 1.05;
constexpr double kBracketLow = 1.02;  ///< × b
constexpr int kBracketRefinements = 100;
/// Neighbouring samples lie on one branch of the spinodal where their null
/// directions agree to this cosine: across a jump between branches the sign
/// of the cubic form tells nothing. Their temperatures say less: close to
/// b the spinodal temperature rises by a third from one sample to the next,
/// and a jump between branches shows itself in the end, where the bracket
/// closes on it.
constexpr double kBranchCosine = 0.9;
/// A dip of the cubic form's magnitude between neighbours of one sign is
/// searched, by golden sections, down to this fraction of V.
constexpr double kDipWidth = 1e-3;

/// One point on the spinodal: V [cm³/mol], its spinodal temperature T [K]
/// (0 where none is found) and the cubic form along the Hessian's null
/// vector there, its direction turned to agree with a neighbour's.
struct SpinodalPoint {
    double V = 0.0;
    double T = 0.0;
    CubicFormReading form;

    bool Valid() const { return T > 0.0 && form.valid; }
    double C() const { return form.value; }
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

    /// The point at V, its null direction turned towards `along`'s where
    /// given. The spinodal temperature is searched from Tnear [K], the
    /// temperature of a neighbouring point of the same branch, when given,
    /// else (or when that fails) from kCriticalStarts.
    SpinodalPoint At(double V, double Tnear = 0.0, const SpinodalPoint* along = nullptr)
    {
        ++evaluations_;
        SpinodalPoint p{V, 0.0, {}};
        if (!(V > b_) || !(V <= Vmax_)) return p;
        p.T = SpinodalNear(V, Tnear);
        if (!(p.T > 0.0)) return p;
        p.form = CubicFormAlongNullVector(x_, p.T, V);
        if (along && along->form.valid) p.form = TurnedTowards(p.form, along->form);
        return p;
    }

    /// The critical determinant at V scaled by rows, whose sign holds where
    /// the thresholded one reads 0; NaN without a spinodal temperature.
    double ScaledAt(double V)
    {
        ++evaluations_;
        if (!(V > b_) || !(V <= Vmax_)) return kNaN;
        const double T = SpinodalTemperature(x_, V, kCriticalStarts);
        return T > 0.0 ? ScaledDeterminant(CriticalMatrix(x_, T, V)) : kNaN;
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

/// Whether the points a and b lie on one branch of the spinodal.
bool SameBranch(const SpinodalPoint& a, const SpinodalPoint& b)
{
    return a.Valid() && b.Valid() && std::fabs(DirectionCosine(a.form, b.form)) >= kBranchCosine;
}

/// Refines the bracket [lo, hi] (one branch, opposite signs of the cubic
/// form, hi's direction turned towards lo's) by regula falsi with the
/// Illinois modification. The end with the smaller |C| is the critical
/// point when the spinodal temperature is continuous across the final
/// bracket.
bool RefineBracket(Evaluator& e, SpinodalPoint lo, SpinodalPoint hi, SpinodalPoint* found)
{
    double flo = lo.C(), fhi = hi.C();  // the ends' weights, halved when an end sticks
    int side = 0;                       // +1: hi moved last, −1: lo moved last
    for (int i = 0; i < kBracketRefinements && hi.V - lo.V > 1e-12 * hi.V; ++i) {
        double V = (lo.V * fhi - hi.V * flo) / (fhi - flo);
        if (!(V > lo.V && V < hi.V)) V = 0.5 * (lo.V + hi.V);
        const SpinodalPoint m = e.At(V, lo.T + (hi.T - lo.T) * (V - lo.V) / (hi.V - lo.V), &lo);
        if (!SameBranch(lo, m)) return false;
        if (m.C() == 0.0) {
            *found = m;
            return true;
        }
        if (OppositeSigns(m.C(), lo.C())) {
            hi = m;
            fhi = m.C();
            if (side == 1) flo /= 2.0;
            side = 1;
        } else {
            lo = m;
            flo = m.C();
            if (side == -1) fhi /= 2.0;
            side = -1;
        }
    }
    if (std::fabs(lo.T - hi.T) > kZeroSignCheck * std::fmax(lo.T, hi.T)) return false;
    *found = std::fabs(lo.C()) <= std::fabs(hi.C()) ? lo : hi;
    return true;
}

/// The critical point between neighbouring samples a and b (either order in
/// V, their directions turned to agree) where the cubic form changes sign
/// between them, refined, when `accept` takes it.
template <class Accept>
bool Crossing(Evaluator& e, const SpinodalPoint& a, const SpinodalPoint& b, Accept& accept, SpinodalPoint* found)
{
    if (!SameBranch(a, b)) return false;
    if (b.C() == 0.0) {
        *found = b;
        return accept(found);
    }
    if (!OppositeSigns(a.C(), b.C())) return false;
    const bool ascending = a.V < b.V;
    return RefineBracket(e, ascending ? a : b, ascending ? b : a, found) && accept(found);
}

/// Two zeros of the cubic form closer together than the samples: around
/// the middle one of three samples of one branch and one sign, |C| smallest
/// at the middle, the golden-section search for the value nearest 0
/// (or across it) between the outer two, a and c; a sign change found there
/// is refined on either side.
template <class Accept>
bool Dip(Evaluator& e, const SpinodalPoint& a, const SpinodalPoint& mid, const SpinodalPoint& c, Accept& accept,
         SpinodalPoint* found)
{
    if (!SameBranch(a, mid) || !SameBranch(mid, c)) return false;
    const double sign = a.C() > 0.0 ? 1.0 : -1.0;
    if (!(mid.C() * sign > 0.0) || !(c.C() * sign > 0.0) || !(std::fabs(mid.C()) < std::fabs(a.C())) ||
        !(std::fabs(mid.C()) < std::fabs(c.C())))
        return false;
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double lo = std::fmin(a.V, c.V), hi = std::fmax(a.V, c.V);
    const auto at = [&](double V) { return e.At(V, mid.T, &mid); };
    SpinodalPoint p1 = at(hi - g * (hi - lo)), p2 = at(lo + g * (hi - lo));
    while (SameBranch(mid, p1) && SameBranch(mid, p2)) {
        for (const SpinodalPoint* p : {&p1, &p2})
            if (p->C() * sign <= 0.0)
                return Crossing(e, a, *p, accept, found) || Crossing(e, *p, c, accept, found);
        if (hi - lo <= kDipWidth * hi) return false;
        if (p1.C() * sign < p2.C() * sign) {
            hi = p2.V;
            p2 = p1;
            p1 = at(hi - g * (hi - lo));
        } else {
            lo = p1.V;
            p1 = p2;
            p2 = at(lo + g * (hi - lo));
        }
    }
    return false;
}

/// The critical points along the spinodal, in the order met; the first that
/// `accept` takes is the result.
template <class Accept>
bool BracketRoute(Evaluator& e, double b, Accept&& accept, SpinodalPoint* found)
{
    // Samples outward from Vpc, alternately below and above, each side's
    // spinodal temperature searched from its previous sample's and its null
    // direction turned towards that sample's. The critical points are where
    // the cubic form changes sign along one branch: the critical
    // determinant, ∝ w_m·C with w_m the last component of the Hessian's
    // null vector, also changes sign where w_m does, and two such zeros
    // between samples would hide a critical point from it. Every sign change
    // between neighbours, and every dip of |C| between three neighbours of
    // one sign, is refined in the order met, so the one nearest Vpc comes
    // first.
    const double Vpc = PseudoCriticalVolume(b);
    const double low = kBracketLow * b;
    const SpinodalPoint centre = e.At(Vpc);
    struct Side {
        SpinodalPoint last, before;  // the outermost sample and the one inside it
        bool open = true;
        bool down = false;
    };
    Side sides[2] = {{centre, {}, true, true}, {centre, {}, true, false}};
    bool firstPair = true;
    while (sides[0].open || sides[1].open) {
        for (Side& s : sides) {
            if (!s.open) continue;
            const double V = s.down ? s.last.V / kBracketRatio : s.last.V * kBracketRatio;
            if (V < low || V > e.Vmax()) {
                s.open = false;
                continue;
            }
            const SpinodalPoint p = e.At(V, s.last.T, &s.last);
            if (Crossing(e, s.last, p, accept, found)) return true;
            if (s.before.Valid() && Dip(e, s.before, s.last, p, accept, found)) return true;
            s.before = s.last;
            s.last = p;
        }
        // The first samples either side of Vpc hold the centre between them.
        if (firstPair && sides[0].last.V != Vpc && sides[1].last.V != Vpc &&
            Dip(e, sides[0].last, centre, sides[1].last, accept, found))
            return true;
        firstPair = false;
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
                                          [&e](double V) { return e.ScaledAt(V); }, V1, V2);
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
        SpinodalPoint p{r.last.x, e.TemperatureAt(r.last.x), {}};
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
