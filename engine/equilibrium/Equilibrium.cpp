#include "engine/equilibrium/Equilibrium.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Constants.h"
#include "engine/core/Cubic.h"
#include "engine/core/FirstEstimates.h"
#include "engine/core/Fugacity.h"
#include "engine/core/State.h"
#include "engine/equilibrium/EquilibriumCheck.h"
#include "engine/equilibrium/FeedFluid.h"
#include "engine/equilibrium/Acceptance.h"
#include "engine/equilibrium/RachfordRice.h"
#include "engine/equilibrium/Saturation.h"
#include "engine/equilibrium/Split.h"
#include "engine/stability/HalfStepSecant.h"
#include "engine/core/PresentSpecies.h"

namespace Globals {

namespace {

constexpr double kStartResidual = 0.01;       ///< the artificial residuals ∓0.01 of the start points
constexpr double kFirstApproachAlpha = 0.5;   ///< start volume fraction of phase Y

template <class Table>
bool AllFinite(const Table& t)
{
    return std::all_of(t.begin(), t.end(), [](double v) { return std::isfinite(v); });
}


/// 1 for the dew condition (x = z/K), 0 for the bubble condition (x = z).
int ModeOf(BulkPhase bulk) { return bulk == BulkPhase::Vapour ? 1 : 0; }

/// Both phases rebuilt from z and K at the phase-Y fraction w: the mode (0
/// or 1) of a homogenisation or the mole fraction of phase Y of a split.
void Rebuild(const Composition& z, const SpeciesTable& K, double w, Composition& x, Composition& y)
{
    PhasesFromK(z.data(), K.data(), kSpeciesCount, w, x.data(), y.data());
}

/// Compositions of z at the phase-Y fraction w from K, with the species of
/// z_i ≤ 0 left out; returns Σx − Σy before x and y are divided by their
/// sums, or NaN when a sum is not positive and finite.
double SplitResidual(const Composition& z, const SpeciesTable& K, double w, Composition& x, Composition& y)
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

/// Both phases of a secant's iteration at T and P, and K = φX/φY.
struct PhaseStates {
    double VmX = 0.0, VmY = 0.0;
    SpeciesTable phiX{}, phiY{}, K{};
};

/// K_i = φX_i/φY_i, 1 where φY_i ≤ 0.
SpeciesTable Distribution(const SpeciesTable& phiX, const SpeciesTable& phiY)
{
    SpeciesTable K{};
    for (int i = 0; i < kSpeciesCount; ++i) K[i] = phiY[i] > 0.0 ? phiX[i] / phiY[i] : 1.0;
    return K;
}

/// Both phases at T and P as the secants of a homogenisation and of a split
/// evaluate them, by the one-phase functions every window calls: the roots
/// of each phase's cubic, phase X on the smallest real one and phase Y on the
/// largest, and the coefficients Fugacities leaves in Coefficient (1 for a
/// species the phase lacks, and for every species of a phase without a root).
PhaseStates PhasesByWindowFunctions(const Composition& x, const Composition& y, double T, double P)
{
    PhaseStates s;
    RootTable rootsX = Volume(x, T, P);
    s.VmX = VolumeChoice(rootsX, 2);
    Fugacities(x, T, P, s.VmX);
    s.phiX = Coefficient;
    RootTable rootsY = Volume(y, T, P);
    s.VmY = VolumeChoice(rootsY, 0);
    Fugacities(y, T, P, s.VmY);
    s.phiY = Coefficient;
    s.K = Distribution(s.phiX, s.phiY);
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

}  // namespace

bool TrivialSolution(const Composition& z, const Composition& x, const Composition& y, double VmX, double VmY)
{
    const auto* first = std::find_if(z.begin(), z.end(), [](double v) { return v > 0.0; });
    if (first == z.end()) return false;
    const auto j = static_cast<std::size_t>(first - z.begin());
    // Thresholds of the trivial-solution test on a fraction and on the
    // relative difference of the molar volumes [-].
    constexpr double kTrivialFraction = 0.0001, kTrivialVolume = 0.01;
    const bool sameVolume = VmX > 0.0 && std::fabs((VmX - VmY) / VmX) < kTrivialVolume;
    // Phases are alike only where every species of the feed is shared alike:
    // one species, a trace or one whose K happens to be near 1, can be
    // within 1e-4 in two phases that are far apart.
    double widest = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i)
        if (z[i] > 0.0) widest = std::max(widest, std::fabs(x[i] - y[i]));
    if (z[j] < 1.0) return widest < kTrivialFraction || sameVolume;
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

namespace {

/// A first approach's phase as fractions: rescaled by the normaliser's
/// counts, or, where a fraction lies beyond what counts of 1e-12 hold in 64
/// bits (z/K of a heavy trace whose K is some 1e-12), divided by its plain
/// sum. A phase left summing to 1e8 would be listed so, and no secant could
/// start from it.
void AsFractions(Composition& x)
{
    if (!std::isnan(Normaliser(x))) return;
    double sum = 0.0;
    for (double v : x) sum += v;
    if (PositiveFinite(sum))
        for (double& v : x) v /= sum;
}

}  // namespace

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
    AsFractions(s.x);
    AsFractions(s.y);
    if (!std::isfinite(s.P) || !AllFinite(K) || !AllFinite(s.x) || !AllFinite(s.y)) return EquilibriumStart{};
    s.accepted = true;
    TempKelvin = s.T;
    PresMPa = s.P;
    K_liq_vap = K;
    xgas = s.x;
    ygas = s.y;
    return s;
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
    PresMPa = std::isfinite(s.P) ? s.P : 0.0;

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

TwoPhasePoint PointOf(const EquilibriumResult& r)
{
    TwoPhasePoint p;
    static_cast<PhasePair&>(p) = r;
    p.beta = r.beta;
    return p;
}

/// A checked equilibrium leaves K = y/x for the species of the feed (1
/// elsewhere) and φY in Coefficient, and a homogenisation its phases in
/// xgas and ygas.
void StoreSolution(EquilibriumResult& r, const Composition& z, bool phases)
{
    PairCoefficients(z, r, r.phiX, r.phiY);
    r.densityX = Density(r.x, r.VmX);
    r.densityY = Density(r.y, r.VmY);
    if (phases) {
        xgas = r.x;
        ygas = r.y;
    }
    for (int i = 0; i < kSpeciesCount; ++i) K_liq_vap[i] = r.x[i] > 0.0 ? r.y[i] / r.x[i] : 1.0;
    Coefficient = r.phiY;
}

/// The half-step secant of a homogenisation or a split on the point sought
/// (P, or T), from phases x and y: each iteration evaluates both phases at
/// the T and P that `place` gives for the point, by the windows' one-phase
/// functions, and `update` rebuilds x and y from their K (a split also its
/// phase fractions into r) and gives the residual, NaN for a value that is
/// not finite. r receives the last iteration's T, P, molar volumes,
/// coefficients and phases, K_liq_vap its K and Coefficient its φY; where the
/// search failed on a value that is not finite, the shared arrays are left as
/// they were and r holds only the search's status and index.
template <class Place, class Update>
SecantResult PhaseSecant(EquilibriumResult& r, Composition x, Composition y, SecantPoint previous,
                         SecantPoint current, double firstStep, Place place, Update update)
{
    const SharedArrays before;
    SpeciesTable K{};
    auto residual = [&](double point) {
        double T = 0.0, P = 0.0;
        place(point, T, P);
        const PhaseStates s = PhasesByWindowFunctions(x, y, T, P);
        Composition xn{}, yn{};
        const double f = update(s, xn, yn);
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
    const SecantResult search = HalfStepSecant(residual, previous, current, firstStep);
    if (!std::isfinite(search.last.x) || !std::isfinite(search.last.f)) {
        before.Restore();
        r.search = search.status;
        r.lastIteration = search.passes - 1;
        return search;
    }
    r.x = x;
    r.y = y;
    K_liq_vap = K;
    Coefficient = r.phiY;
    return search;
}

/// The half-step secant of a homogenisation, as the first approach leaves it.
EquilibriumResult HomogenisationSecant(const Composition& z, Sought sought, BulkPhase bulk, double start,
                                       double fixed)
{
    EquilibriumResult r;
    Composition x = xgas, y = ygas;
    if (!PositiveFinite(start) || !PositiveFinite(Normaliser(x)) || !PositiveFinite(Normaliser(y))) return r;
    const int mode = ModeOf(bulk);
    const bool pressureSought = sought == Sought::Pressure;
    const auto place = [&](double point, double& T, double& P) {
        T = pressureSought ? fixed : point;
        P = pressureSought ? point : fixed;
    };
    const auto update = [&](const PhaseStates& s, Composition& xn, Composition& yn) {
        Rebuild(z, s.K, mode, xn, yn);
        return Normaliser(xn) - Normaliser(yn);
    };
    const double previous = pressureSought ? 0.9 * start : start - 10.0;
    const SecantResult search =
        PhaseSecant(r, x, y, {previous, -kStartResidual}, {start, kStartResidual}, 0.0, place, update);
    if (!std::isfinite(search.last.x) || !std::isfinite(search.last.f)) return r;
    xgas = r.x;
    ygas = r.y;
    Conclude(r, search, z);
    return r;
}

/// Whether the half-step secant ended on a point to make exact: converged,
/// or come to rest with its step shrunk to nothing while its residual, a
/// difference of sums of counts, stayed short of 0 beside a point whose
/// compositions still creep; in an iteration after its first. Its last
/// iterate holds the phases of the compositions that iteration started
/// with: the point is made exact by Newton's method from its own state.
bool SecantAtRest(const EquilibriumResult& r)
{
    return (r.search == SecantStatus::Converged || r.search == SecantStatus::Stalled) && r.lastIteration >= 1;
}

/// The half-step secant of a split, from the typed pressure and volume fraction.
EquilibriumResult SplitSecant(const Composition& z, double Vm, double T, double P1, double alpha)
{
    EquilibriumResult r;
    if (!PositiveFinite(P1) || !std::isfinite(alpha)) return r;
    Composition x{}, y{};
    const double r0 = SplitResidual(z, K_liq_vap, alpha, x, y);
    if (!std::isfinite(r0)) return r;
    r.alpha = alpha;
    const auto place = [&](double point, double& Tp, double& P) {
        Tp = T;
        P = point;
    };
    const auto update = [&](const PhaseStates& s, Composition& xn, Composition& yn) {
        double a = r.alpha, beta = 0.5;
        if (s.VmX != s.VmY) {
            a = (Vm - s.VmX) * s.VmY / ((s.VmY - s.VmX) * Vm);
            beta = a * s.VmX / (s.VmY + a * (s.VmX - s.VmY));
        }
        beta = GuardedPhaseFraction(beta);
        const double f = SplitResidual(z, s.K, beta, xn, yn);
        if (!std::isfinite(a) || !std::isfinite(beta)) return std::numeric_limits<double>::quiet_NaN();
        if (std::isfinite(f)) {
            r.alpha = a;
            r.beta = beta;
        }
        return f;
    };
    const SecantResult search =
        PhaseSecant(r, x, y, {0.9 * P1, -kStartResidual}, {P1, r0}, (P1 - 0.9 * P1) / 2.0, place, update);
    if (!std::isfinite(search.last.x) || !std::isfinite(search.last.f)) {
        r.alpha = std::numeric_limits<double>::quiet_NaN();
        return r;
    }
    Conclude(r, search, z);
    // A split outside fractions [0, 1]: converged with its volume fraction
    // there, or come to rest on phases whose fractions the balances put there.
    if ((search.status == SecantStatus::Converged && (r.alpha > 1.0 || r.alpha <= 0.0)) ||
        (SecantAtRest(r) && CheckEquilibrium(z, r, Vm, r.beta, r.alpha) == EquilibriumTest::FractionsOutside))
        r.outcome = EquilibriumOutcome::FractionsOutOfRange;
    return r;
}

/// Helmholtz energies A/(N·R·T) of two splits at one T and Vm within which
/// they are one equilibrium met twice by two routes: each closes its volume
/// balance to 1e-9 relative, which moves A/(N·R·T) by P·ΔV/(R·T) [-].
constexpr double kSameHelmholtzEnergy = 1e-7;

/// The highest iteration index a status line shows, the half-step secant's.
constexpr int kHighestIteration = HalfStepRule{}.lastPass;

/// What the window shows of a search: the point or split the answer keeps,
/// with its numbers (a solution, or a flagged one with plain headings), a
/// split where Vm > 0 with its volume fraction α of phase Y at Vm, else a
/// bubble or dew point of `bulk` showing the pressure or temperature sought;
/// without one, the secant's end with the status line its end and the
/// routes' findings give.
EquilibriumResult Answered(const SearchAnswer& answer, EquilibriumResult secant, const Composition& z,
                           BulkPhase bulk, bool pressureSought, double Vm)
{
    const std::optional<SearchAnswer::Kept> kept = answer.Answer();
    if (!kept) {
        if (secant.outcome != EquilibriumOutcome::FractionsOutOfRange)
            secant.outcome = secant.outcome == EquilibriumOutcome::TrivialSolution || answer.OnePhase()
                                 ? EquilibriumOutcome::TrivialSolution
                                 : EquilibriumOutcome::NoSolution;
        return secant;
    }
    EquilibriumResult r;
    static_cast<PhasePair&>(r) = kept->point;
    r.beta = kept->point.beta;
    r.outcome = kept->verdict.flagged ? EquilibriumOutcome::TrivialSolution : EquilibriumOutcome::Solution;
    r.search = SecantStatus::Converged;
    r.equilibrium = true;
    r.lastIteration = std::min(kept->iterations, kHighestIteration);
    const bool split = Vm > 0.0;
    r.answer = split || pressureSought ? r.P : r.T;
    if (split) r.alpha = r.beta * r.VmY / Vm;
    StoreSolution(r, z, !split);
    if (!split && !kept->verdict.flagged && bulk != BulkPhase::Unset) {
        // The heading of the bulk's kind marks the phase of the smaller molar
        // volume at a bubble point, of the larger at a dew point.
        const bool liquid = bulk == BulkPhase::Liquid;
        r.solutionX = liquid ? r.VmX < r.VmY : r.VmY < r.VmX;
        r.solutionY = liquid ? r.VmY < r.VmX : r.VmX < r.VmY;
    }
    return r;
}

/// The distribution coefficients, incipient phase over bulk, that the
/// first-approach lists x and y stand for; Wilson's at T and P where a list
/// lacks a species of the feed.
SpeciesTable ListedK(const Composition& z, const Composition& x, const Composition& y, bool bulkIsLiquid, double T,
                     double P)
{
    const SpeciesTable wilson = WilsonDistribution(T, P);
    SpeciesTable K{};
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(z[i] > 0.0)) continue;
        double k = bulkIsLiquid ? y[i] / x[i] : x[i] / y[i];
        if (!PositiveFinite(k)) k = bulkIsLiquid ? wilson[i] : 1.0 / wilson[i];
        K[i] = k;
    }
    return K;
}

}  // namespace

EquilibriumResult Homogenisation(const Composition& z, Sought sought, BulkPhase bulk, double start, double fixed)
{
    if (!PositiveFinite(fixed) || PresentSpecies(z).Count() == 0) return {};
    const bool pressureSought = sought == Sought::Pressure;
    const bool bulkIsLiquid = bulk != BulkPhase::Vapour;
    const Composition listX = xgas, listY = ygas;  // the first approach as the user left it
    const double T0 = pressureSought ? fixed : start, P0 = pressureSought ? start : fixed;
    const SpeciesTable listed = ListedK(z, listX, listY, bulkIsLiquid, T0, P0);
    const EquilibriumResult secant = HomogenisationSecant(z, sought, bulk, start, fixed);

    SearchAnswer answer([&](const TwoPhasePoint& pt) { return JudgeSaturationPoint(z, pt, pressureSought, bulk); });
    answer.Run({
        // 1. The half-step secant from the first approach, its point made
        // exact by Newton's method from its own K.
        [&](const Offer& offer) {
            SpeciesTable incipient{};
            for (int i = 0; i < kSpeciesCount; ++i)
                incipient[i] = bulkIsLiquid ? secant.phiX[i] / secant.phiY[i] : secant.phiY[i] / secant.phiX[i];
            if (SecantAtRest(secant))
                ExactSaturationPoint(z, pressureSought, bulkIsLiquid, secant.T, secant.P, incipient,
                                     SecantsOwn(offer, secant.answer, pressureSought, secant.lastIteration));
            return Finding::Nothing;
        },
        // 2. The classical route from the same first approach: K from the
        // lists, the start value as given; 3. from Wilson's K.
        [&](const Offer& offer) {
            return ClassicalSaturationPoint(z, pressureSought, bulkIsLiquid, start, fixed, &listed, offer);
        },
        [&](const Offer& offer) {
            return ClassicalSaturationPoint(z, pressureSought, bulkIsLiquid, start, fixed, nullptr, offer);
        },
        // 4. The scans over the windows' reach outward from the start value.
        [&](const Offer& offer) {
            return ScannedSaturationPoint(z, pressureSought, bulkIsLiquid, start, fixed, offer);
        },
    });
    return Answered(answer, secant, z, bulk, pressureSought, 0.0);
}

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
    const SpeciesTable listed = K_liq_vap;  // the first approach's coefficients
    const EquilibriumResult secant = SplitSecant(z, Vm, T, P1, alpha);

    // Of the splits held as the last resort, of phases that would split
    // further, the one of least Helmholtz energy at T and Vm: the fluid's
    // equilibrium there has the least, and the lower of two such pairs lies
    // nearer to it. A split beside a far third phase is an answer of its
    // own: of those the first offered, the secant's where it found one.
    SearchAnswer answer([&](const TwoPhasePoint& pt) { return JudgeSplit(z, pt, Vm); },
                        [&](const TwoPhasePoint& offered, const TwoPhasePoint& kept) {
                            return SplitHelmholtzEnergy(z, offered, Vm) <
                                   SplitHelmholtzEnergy(z, kept, Vm) - kSameHelmholtzEnergy;
                        });
    std::vector<TwoPhasePoint> branches;  // splits of branches of flashes that never reached Vm
    answer.Run({
        // 1. The half-step secant from the typed pressure and volume
        // fraction, its split made exact by Newton's method from its own K.
        [&](const Offer& offer) {
            if (SecantAtRest(secant))
                ExactSplitPoint(z, Vm, PointOf(secant), Distribution(secant.phiX, secant.phiY),
                                SecantsOwn(offer, secant.P, true, secant.lastIteration));
            return Finding::Nothing;
        },
        // The feed one stable phase at Vm: no split exists.
        [&](const Offer&) { return OnePhaseAtVolume(z, T, Vm) ? Finding::NoSplit : Finding::Nothing; },
        // 2. The classical route from the same first approach: the flash from
        // its K at the typed pressure; again from the window's own first
        // approach, Wilson's K at the typed pressure, where another window's
        // search has left its own K in the shared list since (a bubble
        // point's, which may lead to another split or none); 3. from the
        // tangent-plane test's trial phase.
        [&](const Offer& offer) { return ClassicalSplitPoint(z, T, Vm, P1, &listed, alpha, offer, &branches); },
        [&](const Offer& offer) {
            const SpeciesTable own = WilsonDistribution(T, P1);
            if (!PositiveFinite(P1) || own == listed) return Finding::Nothing;
            return ClassicalSplitPoint(z, T, Vm, P1, &own, alpha, offer, &branches);
        },
        [&](const Offer& offer) { return ClassicalSplitPoint(z, T, Vm, P1, nullptr, alpha, offer, &branches); },
        // 4. Restarts from every split of unstable phases offered so far, and,
        // where no split beside a far third phase is held, from the splits of
        // the branches that never reached Vm; then the scan.
        [&](const Offer& offer) {
            std::vector<TwoPhasePoint> from = answer.UnstableSplits();
            const std::optional<SearchAnswer::Kept> held = answer.Answer();
            if (!held || held->verdict.why != Reason::BesideAThirdPhase)
                from.insert(from.end(), branches.begin(), branches.end());
            return RescuedSplitPoint(z, T, Vm, from, offer);
        },
    });
    return Answered(answer, secant, z, BulkPhase::Unset, true, Vm);
}

}  // namespace Globals
