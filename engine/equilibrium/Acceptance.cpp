#include "engine/equilibrium/Acceptance.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Cubic.h"
#include "engine/equilibrium/Split.h"
#include "engine/equilibrium/Stability.h"

namespace Globals {

namespace {

/// Relative difference of the mass densities of two phases above which a
/// flagged point is two phases and not one phase twice [-]: phases a fugacity
/// test cannot tell apart from one differ by far less.
constexpr double kApartInDensity = 1e-3;

/// max |ln K| beyond which two phases of equal fugacities are truly apart:
/// a fugacity test of 1e-9 hides a distance of some 3e-5 near a spinodal,
/// where the fugacities differ only to second order in the distance [-].
constexpr double kFarApart = 1e-2;

/// Mole fraction of a phase below which a "split" is a saturation point of
/// the feed at its own molar volume, the other phase being the feed [-].
constexpr double kVanishingPhase = 1e-10;

bool PhasesFarApart(const Composition& z, const PhasePair& pair)
{
    double far = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i)
        if (z[i] > 0.0) far = std::max(far, std::fabs(std::log(pair.y[i] / pair.x[i])));
    return far >= kFarApart;
}

/// The phases of a pair lie apart in mass density: a flagged point or split
/// is two phases, not one phase twice.
bool ApartInDensity(const PhasePair& pair)
{
    const double densityX = Density(pair.x, pair.VmX), densityY = Density(pair.y, pair.VmY);
    return std::fabs(densityX - densityY) > kApartInDensity * std::max(densityX, densityY);
}

/// Every fugacity coefficient of the feed's species, and every fugacity
/// x_i·φ_i·P, a finite double in both phases: a point whose equal
/// fugacities hold only in their logarithms, its coefficients past 1e308
/// (a typed pressure of tens of thousands of MPa), is no result the windows
/// can list.
bool FiniteFugacities(const Composition& z, const PhasePair& pair)
{
    SpeciesTable phiX{}, phiY{};
    if (!PairCoefficients(z, pair, phiX, phiY)) return false;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(z[i] > 0.0)) continue;
        if (!std::isfinite(phiX[i]) || !std::isfinite(phiY[i]) || !std::isfinite(pair.x[i] * phiX[i] * pair.P) ||
            !std::isfinite(pair.y[i] * phiY[i] * pair.P))
            return false;
    }
    return true;
}

bool VanishingPhase(double beta) { return std::min(beta, 1.0 - beta) < kVanishingPhase; }

/// Share of a split's own separation Σ|y_i − x_i| within which a stationary
/// point below the phases' tangent plane is one of the phases displaced (the
/// split not settled where it should, a vapour carrying too much of the
/// heavy species), rather than a third phase of its own [-]. Displaced
/// phases met lie within a tenth or so of the separation; water or a second
/// liquid beside a split mostly at half of it or more.
constexpr double kDisplacedShare = 0.25;

/// True where every phase below the common tangent plane of the split's
/// phases lies farther from each than kDisplacedShare of their separation.
bool UnstableOnlyAgainstAFarPhase(const Composition& z, const TwoPhasePoint& pt)
{
    const std::vector<PhaseBelowSplit> below = PhasesBelowSplit(z, pt);
    return std::none_of(below.begin(), below.end(), [](const PhaseBelowSplit& w) {
        return std::min(w.shareX, w.shareY) <= kDisplacedShare;
    });
}

}  // namespace

SaturationVerdict AcceptSaturationPoint(const Composition& z, const PhasePair& pair, bool pressureSought,
                                        BulkPhase bulk)
{
    if (CheckEquilibrium(z, pair) != EquilibriumVerdict::Equilibrium || !OnStableRoots(z, pair) ||
        !FiniteFugacities(z, pair))
        return {};
    const double densityX = Density(pair.x, pair.VmX), densityY = Density(pair.y, pair.VmY);
    if (bulk != BulkPhase::Unset && !(densityX > densityY)) return {};
    const bool flagged = TrivialSolution(z, pair.x, pair.y, pair.VmX, pair.VmY);
    if (flagged && !ApartInDensity(pair)) return {};
    const Bounding bounds = WhatThePointBounds(z, pair, pressureSought, bulk != BulkPhase::Vapour);
    if (bounds == Bounding::Nothing) return {};
    return {flagged ? Acceptance::Flagged : Acceptance::Accepted, bounds == Bounding::OnePhaseRegion};
}

SplitAcceptance AcceptSplit(const Composition& z, const TwoPhasePoint& pt, double Vm)
{
    if (!(pt.beta > 0.0 && pt.beta < 1.0)) return SplitAcceptance::Refused;
    if (TrivialSolution(z, pt.x, pt.y, pt.VmX, pt.VmY) && !ApartInDensity(pt)) return SplitAcceptance::Refused;
    const double alpha = pt.beta * pt.VmY / Vm;
    if (CheckEquilibrium(z, pt, Vm, pt.beta, alpha) != EquilibriumVerdict::Equilibrium || !OnStableRoots(z, pt) ||
        !FiniteFugacities(z, pt))
        return SplitAcceptance::Refused;
    if (PhaseStable(pt.x, pt.T, pt.P) && PhaseStable(pt.y, pt.T, pt.P)) return SplitAcceptance::Stable;
    if (!PhasesFarApart(z, pt) || VanishingPhase(pt.beta)) return SplitAcceptance::Refused;
    return UnstableOnlyAgainstAFarPhase(z, pt) ? SplitAcceptance::BesideThirdPhase : SplitAcceptance::PhasesUnstable;
}

}  // namespace Globals
