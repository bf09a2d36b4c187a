/*
 * Builds the feed of one search, its fractions by position divided by their sum, and maps the
 * scanned variable, ln P or ln T, to a state; Place must set the fluid's temperature before it is
 * used at a sought temperature.
 */
#include "engine/equilibrium/SearchFeed.h"

#include <cmath>

#include "engine/core/Cubic.h"
#include "engine/core/FirstEstimates.h"
#include "engine/core/Constants.h"

namespace Globals {

SearchFeed::SearchFeed(const Composition& full, bool pressure, double fixedValue)
    : fluid(full), pressureSought(pressure), fixed(fixedValue)
{
    double s = 0.0;
    for (int p = 0; p < fluid.Count(); ++p) s += full[fluid.Species(p)];
    // Divided by s, the fractions by position sum to 1.
    for (int p = 0; p < fluid.Count(); ++p) z[At(p)] = full[fluid.Species(p)] / s;
    if (pressureSought) fluid.SetTemperature(fixed);
    liquidBelow = PseudoCriticalVolume(fluid.CoVolume(z.data()));
}

bool SearchFeed::Place(double s, double& T, double& P)
{
    const double v = std::exp(s);
    T = pressureSought ? fixed : v;
    P = pressureSought ? v : fixed;
    // Resets only on change; a failed SetTemperature makes Place false. Example: s = ln 300 gives
    // T = 300 K.
    if (!pressureSought && fluid.Temperature() != T) return fluid.SetTemperature(T);
    return true;
}

double SearchFeed::VariableOf(double T, double P) const { return std::log(pressureSought ? P : T); }

Fractions WilsonLnK(const SearchFeed& feed, double T, double P)
{
    const SpeciesTable K = WilsonDistribution(T, P);
    Fractions lnK{};
    for (int p = 0; p < feed.n(); ++p) lnK[At(p)] = std::log(K[feed.fluid.Species(p)]);
    return lnK;
}

double MassDensity(const FeedFluid& fluid, const double* w, double V) { return Density(fluid.Scatter(w), V); }

}  // namespace Globals
