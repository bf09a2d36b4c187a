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
/// where HasNumbers: a Solution, or a TrivialSolution of a checked
/// equilibrium.
struct EquilibriumResult : PhasePair {
    EquilibriumOutcome outcome = EquilibriumOutcome::NoSolution;
    SecantStatus search = SecantStatus::Failed;
    /// The iterations the route that found the point took to reach it (the
    /// secant: its index); −1: none.
    int lastIteration = -1;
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
        return outcome == EquilibriumOutcome::Solution ||
               (outcome == EquilibriumOutcome::TrivialSolution && equilibrium);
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
/// compositions in xgas and ygas. First the half-step secant on the sought
/// quantity from the points 0.9·start and start (pressure) or start − 10 K
/// and start (temperature), with the residuals −0.01 and 0.01: each
/// iteration evaluates phase X (smallest root) at xgas and phase Y (largest
/// root) at ygas, sets K_i = φX_i/φY_i (1 where φY_i ≤ 0), rebuilds x and y
/// from z and K as the first approach does and takes Σx − Σy from
/// Normaliser as the residual. It runs only where start is a positive
/// finite number and xgas and ygas sum to positive finite numbers, and
/// leaves its last compositions in xgas and ygas, its K in K_liq_vap and its
/// φY in Coefficient, unless it failed on a value that is not finite. Then
/// the routes Equilibrium.cpp lists offer their points to
/// JudgeSaturationPoint (SearchAnswer). lastIteration is the secant's index where the point shown
/// is the secant's own, otherwise the substitutions and Newton steps its
/// route took to reach it (never the stability tests), at most 10000. A
/// point shown (a Solution, or a TrivialSolution with numbers where the
/// trivial-solution test flags it) leaves its phases, K = y/x and φY in
/// xgas, ygas, K_liq_vap and Coefficient. Without one, TrivialSolution where
/// the secant ended on one phase or a scan found the fluid one phase
/// everywhere, NoSolution otherwise; neither has numbers. No search at all
/// (NoSolution, nothing changed) where fixed is not a positive finite number
/// or z has no positive element. TempKelvin and PresMPa are not written.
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

/// Split of z at T [K] and overall molar volume Vm [cm³/mol]. First the
/// half-step secant on the pressure from the points 0.9·P1 and P1 [MPa]: the
/// start compositions follow from K_liq_vap by Rachford-Rice with the typed
/// volume fraction alpha in place of the mole fraction; each iteration
/// evaluates both phases as a homogenisation's does, sets K, the volume
/// fraction α and the mole fraction β of phase Y (β = 0.5 where Vm ≤ 0 or
/// VmX = VmY; β above 2 becomes 0.5, below −1 becomes 0), updates x and y by
/// Rachford-Rice and takes Σx − Σy as the residual. It runs only where P1 is
/// a positive finite number, alpha is finite and the start sums Σx, Σy are
/// positive and finite. Then the routes Equilibrium.cpp lists offer their
/// splits to JudgeSplit (SearchAnswer); where the feed at Vm is one stable
/// phase (OnePhaseAtVolume) the search ends with no split. A split shown (a Solution, or a TrivialSolution with numbers
/// where the trivial-solution test flags it), phase X the denser by mass,
/// leaves its K = y/x and φY in K_liq_vap and Coefficient; lastIteration
/// counts as for Homogenisation. NoState where T is not a positive finite
/// number or Vm not above the co-volume of z; NoSolution without any search
/// where z has no positive element. Without a split: FractionsOutOfRange
/// where the secant's split lies outside fractions [0, 1]; TrivialSolution
/// where the secant ended on one phase or a route found the fluid one phase;
/// otherwise NoSolution. Reads and writes neither xgas, ygas, TempKelvin nor
/// PresMPa.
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
