#pragma once
// The shared tables ap and bp refilled at one temperature, and the
// Peng-Robinson fluid of a composition read from them, for the core
// functions that keep those tables as their side effect.

#include <array>
#include <optional>

#include "engine/core/PengRobinson.h"
#include "engine/core/Species.h"

namespace Globals {

/// Rewrites bp from the species tables.
void FillCoVolumes();

/// The fluid of the species of a composition at one temperature, with the
/// composition's fractions by position and its mixing sums.
class CompositionFluid {
public:
    const PengRobinsonFluid& Fluid() const { return *fluid_; }
    /// The composition's fractions by the positions of the fluid's species.
    const double* Fractions() const { return w_.data(); }
    double Attraction() const { return sums_.a; }  ///< a [MPa·cm⁶/mol²]
    double CoVolume() const { return sums_.b; }    ///< b [cm³/mol]
    /// a, b and every S_p, S formed on the first request.
    const MixtureSums& Sums() const;

private:
    friend const CompositionFluid& FluidOf(const Composition& x, double T);
    std::optional<PengRobinsonFluid> fluid_;
    std::array<double, kSpeciesCount> w_{};
    mutable MixtureSums sums_;
    mutable bool haveSums_ = false;
    Composition x_{};
    double T_ = 0.0;
    bool filled_ = false;
};

/// Loads the species tables, refills ap at T [K] and bp, and gives the
/// fluid of the species of x whose fraction is not zero (all 21 where a
/// fraction or an a_ij is not finite, so that their terms count as a full
/// sum counts them). The reference holds until the next call.
const CompositionFluid& FluidOf(const Composition& x, double T);

/// x by the positions of the fluid's species.
std::array<double, kSpeciesCount> FractionsOf(const PengRobinsonFluid& fluid, const Composition& x);

struct MixtureParameters {
    double a = 0.0;  ///< aMixture(x, T) [MPa·cm⁶/mol²]
    double b = 0.0;  ///< bMixture(x) [cm³/mol]
};

/// a = aMixture(x, T), then b = bMixture(x), loading the species tables once;
/// ap, bp and the species tables end as those two calls leave them.
MixtureParameters ParametersAt(const Composition& x, double T);

}  // namespace Globals
