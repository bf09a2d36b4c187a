#pragma once
// Saturation points of a feed: its bubble point (the feed the denser phase
// by mass, a vapour-like phase incipient) or its dew point (the feed the
// lighter phase, a liquid-like drop incipient), at a fixed temperature with
// the pressure sought or at a fixed pressure with the temperature sought:
// by the classical route (successive substitution, then Newton's method on
// (ln K, ln P or ln T)) and by scans over the windows' reach, each route
// offering every point it converges to.

#include <optional>

#include "engine/core/Species.h"
#include "engine/equilibrium/EquilibriumCheck.h"
#include "engine/equilibrium/Route.h"
#include "engine/equilibrium/SearchFeed.h"
#include "engine/equilibrium/Stability.h"

namespace Globals {

/// The classical bubble point (bulkIsLiquid) or dew point of z from the
/// start value [MPa] or [K] of the sought quantity at the fixed temperature
/// [K] (pressureSought) or pressure [MPa]. `K` (when given) holds the
/// distribution coefficients, incipient phase over bulk, to start from at
/// the start value itself; without it Wilson's K, with the sought variable
/// first moved to where their incipient phase sums to 1.
Finding ClassicalSaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double start,
                                 double fixed, const SpeciesTable* K, const Offer& offer);

/// A converged point of the half-step secant made exact: Newton's method on
/// the saturation equations from its T [K] and P [MPa] and its distribution
/// coefficients K (incipient phase over bulk, from the coefficients of its
/// last iteration: its compositions hold no fraction below the normaliser's
/// count of 1e-12), the bulk and the incipient phase on the roots the secant
/// took (then, where the start's least-Gibbs roots are others, on those);
/// where that offers no point shown, successive substitution from the same
/// K first, as the classical route.
void ExactSaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double T, double P,
                          const SpeciesTable& K, const Offer& offer);

/// The saturation point of z by two scans over the pressures 1e-16 to 200
/// MPa or the temperatures 50 to 1500 K, outward from `centre` (a value
/// that is not positive and finite centres them at 1 MPa or 298.15 K), so
/// of several points the one nearest the centre in ln P (ln T) comes first;
/// the first step out is taken in eighths:
/// - of the stationary points of the feed's tangent-plane distance, each
///   followed from state to state, where the distance of one of the
///   incipient phase's kind (by mass density) changes sign; a third phase
///   (water, a second liquid) that keeps the feed unstable on both sides
///   hides no such boundary;
/// - unless the feed was unstable at every state of the first, of the
///   feed's stability: a change between stable and unstable, or of the
///   feed's least-Gibbs root between liquid-like and vapour-like.
/// Each is narrowed by bisection and finished by Newton's method. OnePhase
/// where the feed is one stable phase at every state of the second.
Finding ScannedSaturationPoint(const Composition& z, bool pressureSought, bool bulkIsLiquid, double centre,
                               double fixed, const Offer& offer);

/// A change of the feed's stability between the scanned values sa (state a)
/// and sb: narrowed by bisection, then finished by Newton's method from the
/// trial phase of the unstable side (or K = 1 where only the least-Gibbs
/// root changed, as for a pure fluid). Where both ends are stable but the
/// feed's root jumped, a narrow band of two phases may lie between them: its
/// edge is sought from the side of a. True where a
/// point it offers is shown.
bool SaturationBetween(SearchFeed& feed, bool bulkIsLiquid, double sa, const Stability& a, double sb,
                       const Stability& b, SearchCounts& counts, const Offer& offer);

}  // namespace Globals
