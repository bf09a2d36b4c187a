#pragma once
// The Peng-Robinson fluid made of the species of one feed, at one temperature:
// any phase of those species on a chosen root of its cubic, with the fugacity
// coefficient of every species of the feed. A species missing from a phase
// takes its coefficient at infinite dilution, the limit the phase's
// fugacities approach as its fraction goes to 0, so an equality of
// fugacities is tested for every species of the feed in both phases.
//
// In the compressibility form, with A = a·P/(R·T)², B = b·P/(R·T):
//   Z³ − (1 − B)·Z² + (A − 3B² − 2B)·Z − (A·B − B² − B³) = 0,
//   ln φ_i = (b_i/b)(Z − 1) − ln(Z − B)
//            − (a/(√8·b·R·T))·(2·S_i/a − b_i/b)·ln((V + (1 + √2)b)/(V + (1 − √2)b)),
// S_i = Σ_j w_j·a_ij, a = Σ_i w_i·S_i, b = Σ_i w_i·b_i.

#include <array>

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

    int Count() const { return n_; }
    SpeciesIndex Species(int p) const { return index_[static_cast<std::size_t>(p)]; }
    double Temperature() const { return T_; }

    /// Pair attraction parameters at T [K] (rewrites ap); false where T is
    /// not a positive finite number or a parameter is not finite.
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
    struct Mixing {
        double a = 0.0, b = 0.0, sum = 0.0;
        std::array<double, kSpeciesCount> w{}, S{};
    };
    Mixing Mix(const double* w) const;
    void Coefficients(const Mixing& m, double P, double V, FeedPhase& out) const;

    int n_ = 0;
    double T_ = 0.0;
    std::array<SpeciesIndex, kSpeciesCount> index_{};
    std::array<double, kSpeciesCount> b_{};
    std::array<std::array<double, kSpeciesCount>, kSpeciesCount> a_{};
};

}  // namespace Globals
