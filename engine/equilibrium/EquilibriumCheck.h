#pragma once
// What counts as a vapour-liquid equilibrium of a feed, tested on the point
// itself, whichever search reached it: for every species of the feed the
// fugacities of both phases agree, each phase composition sums to 1, the two
// phases are distinct and, for a split, the material balance closes.

#include <array>
#include <cmath>

#include "engine/core/Species.h"
#include "engine/equilibrium/FeedFluid.h"

namespace Globals {

/// Two phases of a feed at one temperature and pressure, as a search reports
/// them: phase X the denser by mass, phase Y the lighter, but for a
/// homogenisation that asks no kind, whose phase X is the feed.
struct PhasePair {
    double T = 0.0;    ///< temperature [K]
    double P = 0.0;    ///< pressure [MPa]
    double VmX = 0.0;  ///< molar volume of phase X [cm³/mol]
    double VmY = 0.0;  ///< molar volume of phase Y [cm³/mol]
    Composition x{};   ///< phase X [mole fraction]
    Composition y{};   ///< phase Y [mole fraction]
};

/// What CheckEquilibrium finds of a pair.
enum class EquilibriumTest {
    Holds,             ///< every condition holds
    OnePhase,          ///< both phases the same: one composition on one root
    FractionsOutside,  ///< a split whose phase or volume fractions lie outside [0, 1]
    Fails,             ///< any other condition fails
};

/// True for a number above 0 that is finite.
inline bool PositiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

/// Both phases of a pair in the fluid of a feed's species, each on its own
/// molar volume, with their fractions by the feed's positions.
struct PairPhases {
    std::array<double, kSpeciesCount> x{}, y{};
    FeedPhase X, Y;
};

/// The pair's phases at its P in `fluid` (already at the pair's T); false
/// where a molar volume is no root of its phase's cubic.
bool EvaluatePair(const FeedFluid& fluid, const PhasePair& pair, PairPhases& out);

/// Relative agreement of the fugacities of every species of the feed [-].
inline constexpr double kFugacityTolerance = 1e-9;
/// Departure of a phase composition's sum from 1 [-].
inline constexpr double kSumTolerance = 1e-12;
/// Material balance of a split, per species and for the molar volume [-].
inline constexpr double kBalanceTolerance = 1e-9;

/// The fugacity coefficients of both phases at their molar volumes, for
/// every species of the feed z (at infinite dilution where a phase lacks it;
/// 1 for species outside the feed); false where a molar volume is no root
/// of its phase's cubic at T and P.
bool PairCoefficients(const Composition& z, const PhasePair& pair, SpeciesTable& phiX, SpeciesTable& phiY);

/// The verdict on a homogenisation point of z (no split: splitVm ≤ 0) or a
/// split of z at overall molar volume splitVm [cm³/mol] with mole fraction
/// beta and volume fraction alpha of phase Y. Phases are one when their
/// compositions agree within 1e-7 and their molar volumes within 1e-7
/// relative. z need not sum to 1: the balance is tested on z over its sum.
EquilibriumTest CheckEquilibrium(const Composition& z, const PhasePair& pair, double splitVm = 0.0,
                                 double beta = 0.0, double alpha = 0.0);

}  // namespace Globals
