#pragma once
// The Peng-Robinson fluid made of the species of one feed, at one temperature:
// any phase of those species on a chosen root of its cubic, with the fugacity
// coefficient of every species of the feed. A species missing from a phase
// takes its coefficient at infinite dilution, the limit the phase's
// fugacities approach as its fraction goes to 0, so an equality of
// fugacities is tested for every species of the feed in both phases.
//
// The equation of state itself, its roots and its coefficients are those of
// the engine's one PengRobinsonFluid of the feed's species.

#include <array>

#include "engine/core/PengRobinson.h"
#include "engine/core/PresentSpecies.h"
#include "engine/core/Species.h"

namespace Globals {

/// Which root of a phase's cubic describes it.
enum class RootPick {
    Smallest,    ///< the liquid-like root
    Largest,     ///< the vapour-like root
    LeastGibbs,  ///< the root of least Gibbs energy: the stable one of its composition
};

/// One phase of the feed's species at T and P. Arrays run over the feed's
/// species positions p = 0..Count() − 1.
struct FeedPhase {
    bool ok = false;         ///< a root above the co-volume, and every value finite
    double V = 0.0;          ///< molar volume [cm³/mol]
    double lnPhiMix = 0.0;   ///< Σ w_p·ln φ_p: the phase's residual Gibbs energy / R·T [-]
    int realRoots = 0;       ///< real roots above the co-volume
    std::array<double, kSpeciesCount> lnPhi{};  ///< ln φ_p [-]
};

/// The species of a feed (those with z_i > 0, in species order) with their
/// co-volumes and pair attraction parameters at one temperature.
class FeedFluid {
public:
    /// Loads the species tables; the temperature is set by SetTemperature.
    explicit FeedFluid(const Composition& z);

    int Count() const { return fluid_.Count(); }
    SpeciesIndex Species(int p) const { return fluid_.Species(p); }
    double Temperature() const { return fluid_.Temperature(); }

    /// Pair attraction parameters at T [K]; false where T is not a positive
    /// finite number or a parameter is not finite.
    bool SetTemperature(double T);

    /// The phase of fractions w (by position; divided by their sum here) at
    /// P [MPa] on the chosen root.
    FeedPhase AtPressure(const double* w, double P, RootPick pick) const;

    /// The phase of fractions w at P [MPa] on the molar volume V [cm³/mol],
    /// which must be a root of its cubic at P for the coefficients to mean
    /// anything: ok only where V > b and the pressure equation gives back P
    /// within 1e-9·(|P| + R·T/(V − b)).
    FeedPhase AtVolume(const double* w, double P, double V) const;

    /// Pressure [MPa] of fractions w at molar volume V [cm³/mol] (V > b).
    double PressureAt(const double* w, double V) const;

    /// Co-volume b [cm³/mol] of fractions w.
    double CoVolume(const double* w) const;

    /// Fractions by position from a full composition, and back.
    std::array<double, kSpeciesCount> Gather(const Composition& x) const;
    Composition Scatter(const double* w) const;

private:
    // The fractions divided by their sum, with their mixing sums.
    struct Mixing {
        double sum = 0.0;
        std::array<double, kSpeciesCount> w{};
        MixtureSums m;
    };
    Mixing Mix(const double* w) const;
    void Coefficients(const Mixing& m, double P, double V, FeedPhase& out) const;

    PengRobinsonFluid fluid_;
};

}  // namespace Globals
