#pragma once
// Which species of a composition a calculation runs over: the one notion of
// "the species present", in species order.

#include <array>
#include <cstddef>

#include "engine/core/Species.h"

namespace Globals {

/// The species of a composition that a sum or a search runs over, in
/// species order, and whether every fraction of the composition is finite.
class PresentSpecies {
public:
    PresentSpecies() = default;

    /// The species with a positive fraction (a fraction of 0, below 0 or not
    /// a number does not count).
    explicit PresentSpecies(const Composition& x);

    /// The species whose fraction is not exactly zero, negative ones and
    /// those that are no number included: every term the mixing sums of x
    /// hold that is not ±0.
    static PresentSpecies NonZero(const Composition& x);

    /// All 21 species, in species order.
    static PresentSpecies All();

    int Count() const { return count_; }
    /// The p-th species, p = 0..Count() − 1.
    SpeciesIndex operator[](int p) const { return index_[static_cast<std::size_t>(p)]; }
    /// Every fraction of the composition it was made from is finite.
    bool Finite() const { return finite_; }

private:
    template <class Counts>
    PresentSpecies(const Composition& x, Counts counts);

    int count_ = 0;
    bool finite_ = true;
    std::array<SpeciesIndex, kSpeciesCount> index_{};
};

}  // namespace Globals
