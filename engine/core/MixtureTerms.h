#pragma once
// The steps of aMixture and bMixture one at a time, for the equation-of-state
// functions that need both parameters at one state: the species tables are
// loaded once, and the sums run over the species whose fraction is not zero.
// Each step gives the same bits, and leaves the same tables, as the whole
// function does.

#include <array>
#include <cstddef>

#include "engine/core/Species.h"

namespace Globals {

/// The species whose fraction is not exactly zero (negative ones included),
/// in species order, and whether every fraction is finite.
class MixtureSpecies {
public:
    MixtureSpecies() = default;
    explicit MixtureSpecies(const Composition& x);
    int Count() const { return count_; }
    SpeciesIndex operator[](int p) const { return index_[static_cast<std::size_t>(p)]; }
    const SpeciesIndex* data() const { return index_.data(); }
    bool Finite() const { return finite_; }

private:
    int count_ = 0;
    bool finite_ = true;
    std::array<SpeciesIndex, kSpeciesCount> index_{};
};

/// Rewrites all of ap at T [K] from the species tables as CriticalValues
/// left them, as aMixture does, and returns a = Σ_i Σ_j x_i·x_j·a_ij
/// [MPa·cm⁶/mol²] summed in species order as aMixture sums it. A zero
/// fraction's terms are ±0 and are skipped, which changes no bit, while the
/// table and the fractions are finite; otherwise all 441 terms are added.
/// *finiteTable (when given) tells whether every a_ij is finite.
double FillAttractionTable(const Composition& x, const MixtureSpecies& species, double T, bool* finiteTable);

/// S_p = Σ_c 2·x_c·a_cp [MPa·cm⁶/mol²] for every p, c running over the
/// given species in the given order, from ap as it stands: each S_p adds
/// its terms in that order, starting from +0, exactly as a loop over c for
/// one p would.
SpeciesTable AttractionSums(const Composition& x, const SpeciesIndex* species, int count);

/// Rewrites bp from the species tables, as bMixture does.
void FillCoVolumes();

/// b = Σ x_i·b_i [cm³/mol] from bp as it stands, in species order.
double CoVolumeOf(const Composition& x, const MixtureSpecies& species);

struct MixtureParameters {
    double a = 0.0;  ///< aMixture(x, T) [MPa·cm⁶/mol²]
    double b = 0.0;  ///< bMixture(x) [cm³/mol]
    MixtureSpecies species;
    bool finiteTable = true;  ///< every a_ij finite, as FillAttractionTable tells
};

/// a = aMixture(x, T), then b = bMixture(x), loading the species tables once;
/// ap, bp and the species tables end as those two calls leave them.
MixtureParameters ParametersAt(const Composition& x, double T);

}  // namespace Globals
