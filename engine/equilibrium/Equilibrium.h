#pragma once
// Vapour-liquid equilibria of the mixture: the homogenisation (bubble or dew)
// point at a given temperature or pressure, and the liquid-vapour split at a
// given temperature and overall molar volume, each searched from a first
// approach of Raoult pressures and Wilson distribution coefficients by the
// half-step secant, then by the classical routes of Saturation.h and
// Split.h. What a search shows of the points its routes offer is decided in
// Acceptance.h. Phase X is the denser phase by mass, phase Y the lighter (a
// liquid of light and heavy species may take more room per mole than its
// bubble of nearly pure light species), except where a homogenisation with
// neither Liquid nor Vapour asked shows the feed as phase X whatever its
// density.

#include <limits>
#include <string_view>

#include "engine/core/Species.h"
#include "engine/equilibrium/EquilibriumCheck.h"
#include "engine/stability/Secant.h"

namespace Globals {

/// State of the bulk mixture of a homogenisation. Liquid: phase X carries the
/// overall composition and phase Y is the first bubble (x = z, y = K·z);
/// Vapour: phase Y carries it and phase X is the first drop (x = z/K, y = z).
/// Unset searches as Liquid but marks no phase as the solution.
enum class BulkPhase { Unset, Liquid, Vapour };

/// What a homogenisation seeks: the pressure at a given temperature, or the
/// temperature at a given pressure.
enum class Sought { Pressure, Temperature };

/// How an equilibrium calculation ended, as its status line tells it.
enum class EquilibriumOutcome {
    Solution,             ///< two phases in equilibrium, as CheckEquilibrium tells
    /// The trivial-solution test flags the point or split shown (its numbers
    /// kept where its phases lie apart in density), or the search found the
    /// fluid one phase
    TrivialSolution,
    NoSolution,           ///< no equilibrium reached, or inputs that define no state
    FractionsOutOfRange,  ///< split: the fluid splits into no phases of fractions within [0, 1]
    NoState,              ///< split: molar volume not above the co-volume, or temperature not a positive number
};

/// Results of one homogenisation or split. The numbers mean something only
/// when the outcome is Solution.
struct EquilibriumResult : PhasePair {
    EquilibriumOutcome outcome = EquilibriumOutcome::NoSolution;
    SecantStatus search = SecantStatus::Failed;
    int lastIteration = -1;  ///< the iterations of the route that found the point (the secant: the index of its last); −1: none
    double answer = std::numeric_limits<double>::quiet_NaN();  ///< the point sought [MPa] or [K]
    double densityX = 0.0;  ///< [g/cm³]
    double densityY = 0.0;  ///< [g/cm³]
    SpeciesTable phiX{};    ///< fugacity coefficients of phase X [-]
    SpeciesTable phiY{};    ///< fugacity coefficients of phase Y [-]
    double alpha = std::numeric_limits<double>::quiet_NaN();  ///< split: volume fraction of phase Y
    double beta = std::numeric_limits<double>::quiet_NaN();   ///< split: mole fraction of phase Y
    bool solutionX = false;  ///< heading of phase X marked ", solution"
    bool solutionY = false;  ///< heading of phase Y marked ", solution"
    /// A TrivialSolution whose numbers are a checked two-phase equilibrium
    /// with its phases truly apart, shown with them.
    bool equilibrium = false;

    /// Fugacity of species i in phase X, x_i·φX_i·P [MPa].
    double FugacityX(SpeciesIndex i) const { return x[i] * phiX[i] * P; }
    /// Fugacity of species i in phase Y, y_i·φY_i·P [MPa].
    double FugacityY(SpeciesIndex i) const { return y[i] * phiY[i] * P; }
    /// True when the window shows the numbers of this result: only for a
    /// checked equilibrium.
    bool HasNumbers() const
    {
        return outcome == EquilibriumOutcome::Solution || (outcome == EquilibriumOutcome::TrivialSolution && equilibrium);
    }
};

/// What a first approach leaves for its calculation.
struct EquilibriumStart {
    double T = 0.0;      ///< stored in TempKelvin [K]
    double P = 0.0;      ///< stored in PresMPa [MPa]
    double start = 0.0;  ///< start value of the quantity sought [MPa] or [K]
    double alpha = 0.0;  ///< split: start volume fraction of phase Y (0.5)
    Composition x{};     ///< phase X as listed
    Composition y{};     ///< phase Y as listed
    bool accepted = false;  ///< the first approach was made and stored
};

/// First approach of a homogenisation of z. Pressure sought: T = typedT [K]
/// and the start pressure is Raoult's bubble (Liquid, Unset) or dew (Vapour)
/// pressure at T. Temperature sought: P = typedP [MPa] and the start
/// temperature is 298.15 K. K = WilsonDistribution(T, P); x = z, y = K·z
/// (Liquid, Unset) or x = z/K, y = z (Vapour, z where K = 0), both renormalised
/// by Normaliser, or by their plain sums where a fraction lies beyond what
/// its counts hold. Stores T in TempKelvin, P in PresMPa, K in K_liq_vap, x in
/// xgas and y in ygas, and marks the start accepted. A given temperature or
/// pressure that is no state (not a positive normal double), or a start
/// that is not finite, refuses the whole first approach: nothing is stored
/// and the start is not accepted.
EquilibriumStart BubbleDewFirstApproach(const Composition& z, Sought sought, BulkPhase bulk, double typedT,
                                        double typedP);

/// Homogenisation of z: the bubble point (Liquid, Unset) or dew point
/// (Vapour) at the fixed temperature [K] (pressure sought) or pressure [MPa]
/// `fixed`, from the first approach as it stands: the start value and the
/// compositions in xgas and ygas. The routes, in order, the first point that
/// JudgeSaturationPoint shows (one that bounds the feed's one-phase region
/// within the windows' reach) ending the search; the first it holds (beside
/// a third phase, or beyond the reach) is shown with its route's count only
/// where no route finds one to show:
///   1. the half-step secant on the sought quantity from the points
///      0.9·start and start (pressure) or start − 10 K and start
///      (temperature) with the residuals −0.01 and 0.01, each iteration
///      evaluating phase X (smallest root) at xgas and phase Y (largest
///      root) at ygas, setting K_i = φX_i/φY_i (1 where φY_i ≤ 0),
///      rebuilding x and y from z and K as the first approach does, and
///      taking Σx − Σy from Normaliser as the residual; it runs only when
///      start is a positive finite number and xgas and ygas sum to positive
///      finite numbers, and leaves its last compositions in xgas and ygas,
///      its K in K_liq_vap and its φY in Coefficient, unless it failed on a
///      value that is not finite; a point reached in its first iteration is
///      none; the point it converged or came to rest at (Stalled) is
///      offered made exact (ExactSaturationPoint: Newton's method from its
///      own K, else successive substitution) where that stays within a
///      relative 1e-3 of it, as it stands where that finds nothing, with the
///      secant's own index;
///   2. the classical route (ClassicalSaturationPoint) from start with the K
///      that the lists xgas and ygas stood for before the secant;
///   3. the same from Wilson's K;
///   4. the scan of the feed's stationary points outward from start over
///      the windows' reach (IncipientScanSaturationPoint);
///   5. the scan of the feed's stability outward from start, over the same
///      states, unless the feed was unstable at every one of them.
/// lastIteration is the secant's index where it found the point, otherwise
/// the substitutions and Newton steps of the route that did (never the
/// stability tests), at most 10000. A Solution, or a TrivialSolution with
/// numbers where the trivial-solution test flags a true point: its phases,
/// K = y/x and φY are left in xgas, ygas, K_liq_vap and Coefficient. Without
/// a point, TrivialSolution where the secant ended on one phase or the scan
/// found the fluid one phase everywhere, NoSolution otherwise; neither has
/// numbers. No search at all (NoSolution, nothing changed) when fixed is not
/// a positive finite number or z has no positive element. TempKelvin and
/// PresMPa are not written.
EquilibriumResult Homogenisation(const Composition& z, Sought sought, BulkPhase bulk, double start, double fixed);

/// First approach of a split of z at T [K]: α = 0.5, P = α·(Pb + Pd) from
/// Raoult's bubble and dew pressures, K = WilsonDistribution(T, P),
/// x_i = z_i/((K_i − 1)·α + 1), y_i = K_i·x_i, each divided by its sum (by 1
/// when the sum is not positive). Stores T in TempKelvin, P in PresMPa (0 for
/// a value that is not finite), K in K_liq_vap, x in xgas and y in ygas; the
/// arrays only when every element is finite. A T that is no state (not a
/// positive normal double: missing, 0, negative, infinite) refuses the whole
/// first approach: nothing is stored and the start is not accepted.
/// IntegerFraction is not touched.
EquilibriumStart LiquidVapourFirstApproach(const Composition& z, double T);

/// Split of z at T [K] and overall molar volume Vm [cm³/mol]. The routes,
/// in order, the first split JudgeSplit shows (of stable phases) ending the
/// search:
///   1. the half-step secant on the pressure from the points 0.9·P1 and P1
///      [MPa]: the start compositions follow from K_liq_vap by Rachford-Rice
///      with the typed volume fraction alpha in place of the mole fraction;
///      each iteration evaluates both phases as a homogenisation's does
///      (phase X on the smallest root, phase Y on the largest), sets K, the
///      volume fraction α and the mole fraction β of phase Y (β = 0.5 when
///      Vm ≤ 0 or VmX = VmY; β above 2 becomes 0.5, below −1 becomes 0),
///      updates x and y by Rachford-Rice and takes Σx − Σy as the residual;
///      it runs only when P1 is a positive finite number, alpha is finite
///      and the start sums Σx, Σy are positive and finite; the split it
///      converged or came to rest at (Stalled) is offered made exact
///      (ExactSplitPoint: Newton's method from its own K, β and P, else the
///      flashes from its K at its pressure) where that stays within a
///      relative 1e-3 of its pressure, as it stands (its fractions within
///      [0, 1]) where that finds nothing, with the secant's own index;
///   where the feed is one stable phase at Vm (OnePhaseAtVolume) the search
///   ends there; else
///   2. the classical split (ClassicalSplitPoint) from P1 (from the feed's
///      own pressure at Vm where P1 is not a positive number) with
///      K_liq_vap and alpha;
///   3. the same from the tangent-plane test's trial and Wilson's K;
///   4. restarts from the split at Vm of unstable phases that route 3 (else
///      route 2) ended on, and from the splits of their branches of flashes
///      that never reached Vm (nearest it, across the jump where one ends in
///      one, and at its start); then the scan.
/// Where no route finds a split to show, the first split held beside a third
/// phase far from both is shown; only where there is none either, the first
/// held as the last resort, of phases that would split further. A Solution
/// (or a TrivialSolution with numbers where the trivial-solution test flags a
/// split of phases apart in density) is the split, phase X the denser by
/// mass, whose K = y/x and φY are left in K_liq_vap and Coefficient;
/// lastIteration counts as for Homogenisation. NoState when T is not a
/// positive finite number or Vm not above the co-volume of z; NoSolution
/// without any search when z has no positive element. FractionsOutOfRange
/// where the secant's split lies outside fractions [0, 1] and no route finds
/// one; TrivialSolution where the secant ended on one phase or the fluid is
/// one stable phase; otherwise NoSolution. Reads and writes neither xgas,
/// ygas, TempKelvin nor PresMPa.
EquilibriumResult LiquidVapourSplit(const Composition& z, double Vm, double T, double P1, double alpha);

/// A hand edit of a first-approach list: stores value as the element of the
/// species whose SpeciesName is `name`. Nothing is stored for a name that is
/// no species or a value that is not finite; returns whether it stored.
bool StorePhaseFraction(Composition& phase, std::string_view name, double value);

/// The range guard on the mole fraction β of phase Y in a split: β above 2
/// restarts from an equal split (0.5), β below −1 from the overall
/// composition as phase X (0); any other β is kept.
double GuardedPhaseFraction(double beta);

/// The trivial-solution test, led by the first species j with z_j > 0: for
/// 0 < z_j < 1, |x_i − y_i| < 1e-4 for every species i of the feed, or
/// VmX > 0 and |(VmX − VmY)/VmX| < 0.01; for z_j = 1, the molar-volume test
/// alone; for z_j > 1 or no such species, false.
bool TrivialSolution(const Composition& z, const Composition& x, const Composition& y, double VmX, double VmY);

}  // namespace Globals
