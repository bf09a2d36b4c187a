#pragma once
// The feed of one equilibrium search: its fluid, its fractions by position
// (divided by their sum), and the variable scanned or solved for, ln P at a
// fixed temperature or ln T at a fixed pressure. Also the tally of a
// search's work by kind.

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/core/Species.h"
#include "engine/equilibrium/FeedFluid.h"

namespace Globals {

/// The reach of the equilibrium windows, over which the scans for bubble and
/// dew points look: the pressures [MPa] from a heavy trace's dew point far
/// below any measurable pressure to above the bubble points of dense
/// liquids, and the temperatures [K] from the lowest at which the windows'
/// fluids are asked about to far above the critical points of their species.
/// A bubble or dew point beyond them is held where a route converges on it,
/// shown only where no route finds one within them, and none is sought
/// there. The split's flashes and scan look on above it (Split.cpp).
inline constexpr double kLowestP = 1e-16, kHighestP = 200.0, kLowestT = 50.0, kHighestT = 1500.0;
/// Whether the sought pressure P [MPa] or temperature T [K] of a point lies
/// within the windows' reach.
inline bool WithinReach(bool pressureSought, double T, double P)
{
    return pressureSought ? P >= kLowestP && P <= kHighestP : T >= kLowestT && T <= kHighestT;
}
/// The step of a scan in ln P (ln 2) and in ln T [-].
inline constexpr double kScanStepLnP = 0.6931471805599453, kScanStepLnT = 0.05;
/// max |ln K| of a phase that has collapsed onto another: the incipient
/// phase onto the feed, a split's phases onto one [-].
inline constexpr double kNearlyTrivial = 1e-4;
/// Two phases of max |ln K| = lnKSize between them, on molar volumes V1 and
/// V2 [cm³/mol], have collapsed onto one another: the same composition on
/// the same root, to kNearlyTrivial, the trivial solution K = 1.
inline bool OntoOneAnother(double lnKSize, double V1, double V2)
{
    return lnKSize < kNearlyTrivial && std::fabs(V1 - V2) < kNearlyTrivial * V1;
}
/// Two molar volumes within this relative difference are one root of a
/// cubic [-].
inline constexpr double kSameRoot = 1e-9;

/// Fractions or ln K by the feed's positions p = 0..n − 1.
using Fractions = std::array<double, kSpeciesCount>;

inline std::size_t At(int p) { return static_cast<std::size_t>(p); }

/// The work of a search by kind: what a route counts as its iterations
/// (substitutions and Newton's Jacobians) apart from the stability tests
/// that guide or check it.
struct SearchCounts {
    int substitutions = 0;  ///< successive substitutions of K
    int newton = 0;         ///< Jacobians formed by Newton's method
    int trials = 0;         ///< substitutions of trial phases in stability tests

    /// The iterations of the route: substitutions and Newton steps.
    int RouteIterations() const { return substitutions + newton; }
};

struct SearchFeed {
    FeedFluid fluid;
    Fractions z{};
    bool pressureSought = true;
    double fixed = 0.0;        ///< the fixed temperature [K] or pressure [MPa]
    double liquidBelow = 0.0;  ///< molar volume below which a root of the feed is liquid-like [cm³/mol]

    /// The feed of z with pressure sought at the fixed temperature [K] (the
    /// fluid's temperature set), or temperature sought at the fixed pressure [MPa].
    SearchFeed(const Composition& full, bool pressure, double fixedValue);
    int n() const { return fluid.Count(); }
    /// True where the fluid's temperature is the fixed one (pressure sought)
    /// and the feed has a species.
    bool Ready() const { return n() > 0 && (!pressureSought || fluid.Temperature() == fixed); }

    /// T [K] and P [MPa] at the scanned variable s; false where the fluid has
    /// no finite parameters there.
    bool Place(double s, double& T, double& P);
    /// The scanned variable of T and P.
    double VariableOf(double T, double P) const;
};

/// Σ|a_p − b_p| over the first n positions: how far apart two compositions lie [-].
inline double Separation(const Fractions& a, const Fractions& b, int n)
{
    double s = 0.0;
    for (int p = 0; p < n; ++p) s += std::fabs(a[At(p)] - b[At(p)]);
    return s;
}

/// ln K_p = ln(y_p/x_p) of Wilson's correlation at T [K] and P [MPa], by
/// the feed's positions: a vapour-like phase y over a liquid-like one x.
Fractions WilsonLnK(const SearchFeed& feed, double T, double P);

/// Mass density of a phase of fractions w by position at V [cm³/mol] [g/cm³],
/// the density the windows list.
double MassDensity(const FeedFluid& fluid, const double* w, double V);

}  // namespace Globals
