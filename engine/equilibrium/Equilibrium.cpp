#include "engine/equilibrium/Equilibrium.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Cubic.h"
#include "engine/core/FirstEstimates.h"
#include "engine/core/Fugacity.h"
#include "engine/core/State.h"
#include "engine/equilibrium/EquilibriumCheck.h"
#include "engine/equilibrium/FeedFluid.h"
#include "engine/equilibrium/PhaseBoundary.h"
#include "engine/stability/HalfStepSecant.h"
#include "engine/stability/Hessian.h"

namespace Globals {

namespace {

constexpr double kRoomTemperatureK = 298.15;  ///< start of every temperature search [K]
constexpr double kStartResidual = 0.01;       ///< the artificial residuals ∓0.01 of the start points
constexpr double kFirstApproachAlpha = 0.5;   ///< start volume fraction of phase Y

bool PositiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

template <class Table>
bool AllFinite(const Table& t)
{
    return std::all_of(t.begin(), t.end(), [](double v) { return std::isfinite(v); });
}


/// 1 for the dew condition (x = z/K), 0 for the bubble condition (x = z).
int ModeOf(BulkPhase bulk) { return bulk == BulkPhase::Vapour ? 1 : 0; }

/// Both phases rebuilt from z and K: x_i = z_i/d_i with d_i = (K_i − 1)·w + 1
/// (z_i where d_i ≤ 0), y_i = K_i·x_i. w is the mode (0 or 1) of a
/// homogenisation or the mole fraction of phase Y of a split.
void Rebuild(const Composition& z, const SpeciesTable& K, double w, Composition& x, Composition& y)
{
    for (int i = 0; i < kSpeciesCount; ++i) {
        const double d = (K[i] - 1.0) * w + 1.0;
        x[i] = d > 0.0 ? z[i] / d : z[i];
        y[i] = K[i] * x[i];
    }
}

/// Both phases at T and P: phase X on the smallest real root of its cubic,
/// phase Y on the largest, each with the fugacity coefficient of every
/// species of the feed (at infinite dilution where the phase lacks it). A
/// phase without a root above its co-volume has molar volume 0 and
/// coefficients 1.
struct PhaseStates {
    double VmX = 0.0, VmY = 0.0;
    SpeciesTable phiX{}, phiY{}, K{};
};

void PhaseOnRoot(FeedFluid& feed, const Composition& w, double T, double P, RootPick pick, double& V,
                 SpeciesTable& phi)
{
    V = 0.0;
    phi.fill(1.0);
    if (feed.Temperature() != T && !feed.SetTemperature(T)) return;
    const auto fractions = feed.Gather(w);
    const FeedPhase ph = feed.AtPressure(fractions.data(), P, pick);
    if (!ph.ok) return;
    V = ph.V;
    for (int p = 0; p < feed.Count(); ++p) {
        const double lnPhi = ph.lnPhi[static_cast<std::size_t>(p)];
        phi[feed.Species(p)] = std::fabs(lnPhi) < 227.0 ? std::exp(lnPhi) : 1.0;
    }
}

PhaseStates EvaluatePhases(FeedFluid& feed, const Composition& x, const Composition& y, double T, double P)
{
    PhaseStates s;
    PhaseOnRoot(feed, x, T, P, RootPick::Smallest, s.VmX, s.phiX);
    PhaseOnRoot(feed, y, T, P, RootPick::Largest, s.VmY, s.phiY);
    for (int i = 0; i < kSpeciesCount; ++i) s.K[i] = s.phiY[i] > 0.0 ? s.phiX[i] / s.phiY[i] : 1.0;
    return s;
}

/// The shared arrays an equilibrium calculation may change, kept so that a
/// calculation failing on a value that is not finite leaves them as they were.
struct SharedArrays {
    Composition x = xgas, y = ygas;
    SpeciesTable K = K_liq_vap, phi = Coefficient;
    void Restore() const
    {
        xgas = x;
        ygas = y;
        K_liq_vap = K;
        Coefficient = phi;
    }
};

/// Fills the search fields of the result and the outcome of the status line.
void Conclude(EquilibriumResult& r, const SecantResult& search, const Composition& z)
{
    r.search = search.status;
    r.lastIteration = search.passes - 1;
    r.answer = search.last.x;
    if (search.status != SecantStatus::Converged) {
        r.outcome = EquilibriumOutcome::NoSolution;
        return;
    }
    r.outcome = r.lastIteration == 0 ? EquilibriumOutcome::NoSolution : EquilibriumOutcome::Solution;
    if (TrivialSolution(z, r.x, r.y, r.VmX, r.VmY)) r.outcome = EquilibriumOutcome::TrivialSolution;
}

double StoredOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

bool TrivialSolution(const Composition& z, const Composition& x, const Composition& y, double VmX, double VmY)
{
    const auto* first = std::find_if(z.begin(), z.end(), [](double v) { return v > 0.0; });
    if (first == z.end()) return false;
    const auto j = static_cast<std::size_t>(first - z.begin());
    const bool sameVolume = VmX > 0.0 && std::fabs((VmX - VmY) / VmX) < 0.01;
    // Phases are alike only where every species of the feed is shared alike:
    // one species, a trace or one whose K happens to be near 1, can be
    // within 1e-4 in two phases that are far apart.
    double widest = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i)
        if (z[i] > 0.0) widest = std::max(widest, std::fabs(x[i] - y[i]));
    if (z[j] < 1.0) return widest < 0.0001 || sameVolume;
    if (z[j] == 1.0) return sameVolume;
    return false;
}

double GuardedPhaseFraction(double beta)
{
    constexpr double reference = 0.0;  // the phase-Y fraction of the overall composition as phase X
    if (beta > 2.0) beta = (reference + 1.0) / 2.0;
    if (beta < -1.0) beta = reference / 2.0;
    return beta;
}

bool StorePhaseFraction(Composition& phase, std::string_view name, double value)
{
    if (!std::isfinite(value)) return false;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (SpeciesName(i) == name) {
            phase[i] = value;
            return true;
        }
    }
    return false;
}

EquilibriumStart BubbleDewFirstApproach(const Composition& z, Sought sought, BulkPhase bulk, double typedT,
                                        double typedP)
{
    const int mode = ModeOf(bulk);
    EquilibriumStart s;
    const bool pressureSought = sought == Sought::Pressure;
    const double given = pressureSought ? typedT : typedP;
    // A temperature or pressure of no state (0, negative, beyond the double
    // range or below its normal numbers) refuses the whole first approach.
    if (!(given > 0.0) || !std::isnormal(given)) return s;
    if (pressureSought) {
        s.T = typedT;
        s.P = RaoultPressure(z, s.T, mode);
        s.start = s.P;
    } else {
        s.T = kRoomTemperatureK;
        s.start = kRoomTemperatureK;
        s.P = typedP;
    }
    const SpeciesTable K = WilsonDistribution(s.T, s.P);
    Rebuild(z, K, mode, s.x, s.y);
    Normaliser(s.x);
    Normaliser(s.y);
    if (!std::isfinite(s.P) || !AllFinite(K) || !AllFinite(s.x) || !AllFinite(s.y)) return EquilibriumStart{};
    s.accepted = true;
    TempKelvin = s.T;
    PresMPa = s.P;
    K_liq_vap = K;
    xgas = s.x;
    ygas = s.y;
    return s;
}

namespace {

const PhasePair& PairOf(const EquilibriumResult& r) { return r; }

TwoPhasePoint PointOf(const EquilibriumResult& r)
{
    TwoPhasePoint p;
    static_cast<PhasePair&>(p) = r;
    p.beta = r.beta;
    return p;
}

/// Phase X and Y of a point found by the second route, with the fugacity
/// coefficients of every species of the feed.
void TakePoint(EquilibriumResult& r, const Composition& z, const TwoPhasePoint& p)
{
    static_cast<PhasePair&>(r) = p;
    r.beta = p.beta;
    PairCoefficients(z, r, r.phiX, r.phiY);
}

/// A checked equilibrium leaves K = y/x for the species of the feed (1
/// elsewhere) and φY in Coefficient, and a homogenisation its phases in
/// xgas and ygas.
void StoreSolution(EquilibriumResult& r, const Composition& z, bool phases)
{
    PairCoefficients(z, PairOf(r), r.phiX, r.phiY);
    r.densityX = Density(r.x, r.VmX);
    r.densityY = Density(r.y, r.VmY);
    if (phases) {
        xgas = r.x;
        ygas = r.y;
    }
    for (int i = 0; i < kSpeciesCount; ++i) K_liq_vap[i] = r.x[i] > 0.0 ? r.y[i] / r.x[i] : 1.0;
    Coefficient = r.phiY;
}

/// The half-step secant route of a homogenisation, as the first approach leaves it.
EquilibriumResult HomogenisationFirstRoute(FeedFluid& feed, const Composition& z, Sought sought, BulkPhase bulk,
                                           double start, double fixed)
{
    EquilibriumResult r;
    Composition x = xgas, y = ygas;
    if (!PositiveFinite(start) || !PositiveFinite(Normaliser(x)) || !PositiveFinite(Normaliser(y))) return r;

    const SharedArrays before;
    const int mode = ModeOf(bulk);
    const bool pressureSought = sought == Sought::Pressure;
    SpeciesTable K{};
    auto residual = [&](double point) {
        const double T = pressureSought ? fixed : point;
        const double P = pressureSought ? point : fixed;
        const PhaseStates s = EvaluatePhases(feed, x, y, T, P);
        Composition xn, yn;
        Rebuild(z, s.K, mode, xn, yn);
        const double f = Normaliser(xn) - Normaliser(yn);
        if (!std::isfinite(f) || !std::isfinite(s.VmX) || !std::isfinite(s.VmY) || !AllFinite(s.K) ||
            !AllFinite(xn) || !AllFinite(yn))
            return std::numeric_limits<double>::quiet_NaN();
        x = xn;
        y = yn;
        K = s.K;
        r.T = T;
        r.P = P;
        r.VmX = s.VmX;
        r.VmY = s.VmY;
        r.phiX = s.phiX;
        r.phiY = s.phiY;
        return f;
    };
    const double previous = pressureSought ? 0.9 * start : start - 10.0;
    const SecantResult search =
        HalfStepSecant(residual, {previous, -kStartResidual}, {start, kStartResidual}, 0.0);

    if (!std::isfinite(search.last.x) || !std::isfinite(search.last.f)) {
        before.Restore();
        r.search = search.status;
        r.lastIteration = search.passes - 1;
        return r;
    }
    r.x = x;
    r.y = y;
    xgas = x;
    ygas = y;
    K_liq_vap = K;
    Coefficient = r.phiY;
    Conclude(r, search, z);
    return r;
}

/// A bubble point has the bulk, phase X, as the denser phase; a dew point
/// the bulk, phase Y, as the lighter one. Dense by mass: a liquid of light
/// and heavy species can take more room per mole than its bubble of nearly
/// pure light species while it is several times as dense.
bool OfKind(const EquilibriumResult& r, BulkPhase bulk)
{
    return bulk == BulkPhase::Unset || Density(r.x, r.VmX) > Density(r.y, r.VmY);
}

void MarkSolutionPhase(EquilibriumResult& r, BulkPhase bulk)
{
    if (bulk == BulkPhase::Liquid) {
        r.solutionX = r.VmX < r.VmY;
        r.solutionY = r.VmY < r.VmX;
    } else if (bulk == BulkPhase::Vapour) {
        r.solutionY = r.VmX < r.VmY;
        r.solutionX = r.VmY < r.VmX;
    }
}

}  // namespace

EquilibriumResult Homogenisation(const Composition& z, Sought sought, BulkPhase bulk, double start, double fixed)
{
    EquilibriumResult r;
    if (!PositiveFinite(fixed) || PresentSpecies(z).Count() == 0) return r;
    FeedFluid feed(z);
    if (sought == Sought::Pressure && !feed.SetTemperature(fixed)) return r;

    const bool pressureSought = sought == Sought::Pressure;
    const bool bulkIsLiquid = bulk != BulkPhase::Vapour;
    // A point a saturation route ends on is shown where the trivial-solution
    // test passes it, it is of the kind asked for and the check holds.
    const auto acceptPoint = [&](EquilibriumResult& c, const TwoPhasePoint& pt) {
        TakePoint(c, z, pt);
        c.answer = pressureSought ? c.P : c.T;
        if (TrivialSolution(z, c.x, c.y, c.VmX, c.VmY) || !OfKind(c, bulk) ||
            CheckEquilibrium(z, PairOf(c)) != EquilibriumVerdict::Equilibrium)
            return false;
        c.outcome = EquilibriumOutcome::Solution;
        c.search = SecantStatus::Converged;
        StoreSolution(c, z, true);
        MarkSolutionPhase(c, bulk);
        return true;
    };
    // The classical bubble or dew point from the first approach first: it
    // cannot step over a band of two phases narrower than any step.
    const BoundaryResult classical = ClassicalSaturationPoint(z, pressureSought, bulkIsLiquid, start, fixed);
    if (classical.outcome == BoundaryOutcome::Found) {
        EquilibriumResult c;
        c.lastIteration = classical.iterations;
        if (acceptPoint(c, classical.point)) return c;
    }

    r = HomogenisationFirstRoute(feed, z, sought, bulk, start, fixed);
    r.lastIteration = r.lastIteration < 0 ? r.lastIteration : r.lastIteration + classical.iterations;
    if (r.outcome == EquilibriumOutcome::Solution && OfKind(r, bulk) &&
        CheckEquilibrium(z, PairOf(r)) == EquilibriumVerdict::Equilibrium && OnStableRoots(z, PairOf(r)) &&
        IsPhaseBoundary(z, pressureSought, bulkIsLiquid, r.T, r.P)) {
        StoreSolution(r, z, true);
        MarkSolutionPhase(r, bulk);
        return r;
    }

    // The second route: the saturation point of the bulk fluid nearest the
    // first approach, Newton's method first tried from where the secant ended.
    const bool firstEndedTrivial = r.outcome == EquilibriumOutcome::TrivialSolution;
    const bool hasGuess = r.lastIteration >= 0 && !firstEndedTrivial && r.P > 0.0 && r.T > 0.0 && OfKind(r, bulk);
    const TwoPhasePoint guess = PointOf(r);
    const BoundaryResult second = SaturationPoint(z, pressureSought, bulkIsLiquid, start, fixed,
                                                  hasGuess ? &guess : nullptr);
    r.lastIteration = std::max(r.lastIteration, 0) + second.iterations;
    if (second.outcome == BoundaryOutcome::Found) {
        if (acceptPoint(r, second.point)) return r;
        if (TrivialSolution(z, r.x, r.y, r.VmX, r.VmY)) {
            r.outcome = EquilibriumOutcome::TrivialSolution;
            return r;
        }
    }
    r.outcome = firstEndedTrivial || second.outcome == BoundaryOutcome::OnePhase ? EquilibriumOutcome::TrivialSolution
                                                                                 : EquilibriumOutcome::NoSolution;
    return r;
}

EquilibriumStart LiquidVapourFirstApproach(const Composition& z, double T)
{
    EquilibriumStart s;
    // Raoult's pressures at a temperature of no state (missing, 0, negative,
    // beyond the double range or below its normal numbers) are no start.
    if (!(T > 0.0) || !std::isnormal(T)) return s;
    s.accepted = true;
    s.T = T;
    TempKelvin = T;
    s.alpha = kFirstApproachAlpha;
    const double Pb = RaoultPressure(z, TempKelvin, 0);
    const double Pd = RaoultPressure(z, TempKelvin, 1);
    s.P = s.alpha * (Pb + Pd);
    s.start = s.P;
    PresMPa = StoredOrZero(s.P);

    const SpeciesTable K = WilsonDistribution(TempKelvin, PresMPa);
    double Sx = 0.0, Sy = 0.0;
    Rebuild(z, K, s.alpha, s.x, s.y);
    for (int i = 0; i < kSpeciesCount; ++i) {
        Sx = Sx + s.x[i];
        Sy = Sy + s.y[i];
    }
    if (!(Sx > 0.0)) Sx = 1.0;
    if (!(Sy > 0.0)) Sy = 1.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        s.x[i] = s.x[i] / Sx;
        s.y[i] = s.y[i] / Sy;
    }
    if (AllFinite(K) && AllFinite(s.x) && AllFinite(s.y)) {
        K_liq_vap = K;
        xgas = s.x;
        ygas = s.y;
    }
    return s;
}

namespace {

/// Rachford-Rice compositions of z at the phase-Y fraction w, with the species
/// of z_i ≤ 0 left out; returns Σx − Σy before x and y are divided by their
/// sums, or NaN when a sum is not positive and finite.
double RachfordRice(const Composition& z, const SpeciesTable& K, double w, Composition& x, Composition& y)
{
    double Sx = 0.0, Sy = 0.0;
    Rebuild(z, K, w, x, y);
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(z[i] > 0.0)) x[i] = y[i] = 0.0;
        Sx = Sx + x[i];
        Sy = Sy + y[i];
    }
    if (!PositiveFinite(Sx) || !PositiveFinite(Sy)) return std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < kSpeciesCount; ++i) {
        x[i] = x[i] / Sx;
        y[i] = y[i] / Sy;
    }
    return Sx - Sy;
}

}  // namespace

namespace {

/// The half-step secant route of a split, from the typed pressure and volume fraction.
EquilibriumResult SplitFirstRoute(FeedFluid& feed, const Composition& z, double Vm, double T, double P1, double alpha)
{
    EquilibriumResult r;
    if (!PositiveFinite(P1) || !std::isfinite(alpha)) return r;
    Composition x, y;
    SpeciesTable K = K_liq_vap;
    const double r0 = RachfordRice(z, K, alpha, x, y);
    if (!std::isfinite(r0)) return r;

    const SharedArrays before;
    r.alpha = alpha;
    auto residual = [&](double P) {
        const PhaseStates s = EvaluatePhases(feed, x, y, T, P);
        double a = r.alpha;
        double beta = 0.5;
        if (s.VmX != s.VmY) {
            a = (Vm - s.VmX) * s.VmY / ((s.VmY - s.VmX) * Vm);
            beta = a * s.VmX / (s.VmY + a * (s.VmX - s.VmY));
        }
        beta = GuardedPhaseFraction(beta);
        Composition xn, yn;
        const double f = RachfordRice(z, s.K, beta, xn, yn);
        if (!std::isfinite(f) || !std::isfinite(a) || !std::isfinite(beta) || !std::isfinite(s.VmX) ||
            !std::isfinite(s.VmY) || !AllFinite(s.K))
            return std::numeric_limits<double>::quiet_NaN();
        x = xn;
        y = yn;
        K = s.K;
        r.P = P;
        r.VmX = s.VmX;
        r.VmY = s.VmY;
        r.phiX = s.phiX;
        r.phiY = s.phiY;
        r.alpha = a;
        r.beta = beta;
        return f;
    };
    const SecantResult search = HalfStepSecant(residual, {0.9 * P1, -kStartResidual}, {P1, r0}, (P1 - 0.9 * P1) / 2.0);

    if (!std::isfinite(search.last.x) || !std::isfinite(search.last.f)) {
        before.Restore();
        r.search = search.status;
        r.lastIteration = search.passes - 1;
        r.alpha = std::numeric_limits<double>::quiet_NaN();
        return r;
    }
    r.T = T;
    r.x = x;
    r.y = y;
    K_liq_vap = K;
    Coefficient = r.phiY;
    Conclude(r, search, z);
    if (search.status == SecantStatus::Converged && (r.alpha > 1.0 || r.alpha <= 0.0))
        r.outcome = EquilibriumOutcome::FractionsOutOfRange;
    return r;
}

}  // namespace

EquilibriumResult LiquidVapourSplit(const Composition& z, double Vm, double T, double P1, double alpha)
{
    EquilibriumResult r;
    if (!PositiveFinite(Vm) || !PositiveFinite(T)) {
        r.outcome = EquilibriumOutcome::NoState;
        return r;
    }
    if (PresentSpecies(z).Count() == 0) return r;
    FeedFluid feed(z);
    {
        // A molar volume at or below the co-volume is no state of the fluid.
        std::array<double, kSpeciesCount> w = feed.Gather(z);
        if (!(Vm > feed.CoVolume(w.data()))) {
            r.outcome = EquilibriumOutcome::NoState;
            return r;
        }
    }
    if (!feed.SetTemperature(T)) return r;

    // A split is listed with the denser phase by mass as phase X.
    const auto takeSplit = [&](EquilibriumResult& s) {
        TwoPhasePoint pt = PointOf(s);
        OrderByDensity(pt);
        TakePoint(s, z, pt);
        s.alpha = s.beta * s.VmY / Vm;
        s.outcome = EquilibriumOutcome::Solution;
        StoreSolution(s, z, false);
        return s;
    };
    r = SplitFirstRoute(feed, z, Vm, T, P1, alpha);
    bool fractionsOutside = false;
    std::optional<EquilibriumResult> fallback;
    if (r.outcome == EquilibriumOutcome::Solution || r.outcome == EquilibriumOutcome::FractionsOutOfRange) {
        const EquilibriumVerdict v = CheckEquilibrium(z, PairOf(r), Vm, r.beta, r.alpha);
        // Of several splits that satisfy the equations, only one of stable
        // phases is the fluid's; near a spinodal the others have phases
        // nearly equal to each other.
        if (v == EquilibriumVerdict::Equilibrium && OnStableRoots(z, PairOf(r)) && PhaseStable(r.x, T, r.P) &&
            PhaseStable(r.y, T, r.P))
            return takeSplit(r);
        // Phases far apart that would split further: shown only where the
        // second route finds no split of stable phases, and never as a
        // saturation point in disguise, whose unstable feed is one phase.
        if (v == EquilibriumVerdict::Equilibrium && PhasesFarApart(z, PairOf(r)) && !VanishingPhase(r.beta))
            fallback = r;
        fractionsOutside = v == EquilibriumVerdict::FractionsOutside || r.outcome == EquilibriumOutcome::FractionsOutOfRange;
    }

    // The second route: stability of the fluid at T and Vm, then the split
    // at fixed T and overall molar volume.
    const bool firstEndedTrivial = r.outcome == EquilibriumOutcome::TrivialSolution;
    const bool hasGuess = r.lastIteration >= 0 && !firstEndedTrivial && r.P > 0.0 && r.beta > 0.0 && r.beta < 1.0;
    const TwoPhasePoint guess = PointOf(r);
    const BoundaryResult second = SplitPoint(z, T, Vm, P1, hasGuess ? &guess : nullptr);
    r.lastIteration = std::max(r.lastIteration, 0) + second.iterations;
    if (second.outcome == BoundaryOutcome::Found) {
        TakePoint(r, z, second.point);
        r.answer = r.P;
        r.alpha = r.beta * r.VmY / Vm;
        if (TrivialSolution(z, r.x, r.y, r.VmX, r.VmY)) {
            r.outcome = EquilibriumOutcome::TrivialSolution;
            return r;
        }
        const EquilibriumVerdict v = CheckEquilibrium(z, PairOf(r), Vm, r.beta, r.alpha);
        if (v == EquilibriumVerdict::Equilibrium) {
            r.outcome = EquilibriumOutcome::Solution;
            r.search = SecantStatus::Converged;
            StoreSolution(r, z, false);
            return r;
        }
        fractionsOutside = fractionsOutside || v == EquilibriumVerdict::FractionsOutside;
    }
    if (fallback) {
        fallback->lastIteration = r.lastIteration;
        return takeSplit(*fallback);
    }
    if (fractionsOutside)
        r.outcome = EquilibriumOutcome::FractionsOutOfRange;
    else if (firstEndedTrivial || second.outcome == BoundaryOutcome::OnePhase)
        r.outcome = EquilibriumOutcome::TrivialSolution;
    else
        r.outcome = EquilibriumOutcome::NoSolution;
    return r;
}

}  // namespace Globals
