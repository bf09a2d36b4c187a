#include "engine/core/PresentSpecies.h"

#include <cmath>

namespace Globals {

template <class Counts>
PresentSpecies::PresentSpecies(const Composition& x, Counts counts)
{
    // Every index is written where the next one would go, and kept by
    // counting it: no branch on the fractions.
    bool finite = true;
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        finite = finite && std::isfinite(x[i]);
        index_[static_cast<std::size_t>(count_)] = i;
        count_ += counts(x[i]) ? 1 : 0;
    }
    finite_ = finite;
}

PresentSpecies::PresentSpecies(const Composition& x) : PresentSpecies(x, [](double v) { return v > 0.0; }) {}

PresentSpecies PresentSpecies::NonZero(const Composition& x)
{
    return PresentSpecies(x, [](double v) { return v != 0.0; });
}

PresentSpecies PresentSpecies::All()
{
    static const PresentSpecies all = [] {
        Composition every;
        every.fill(1.0);
        return PresentSpecies(every);
    }();
    return all;
}

}  // namespace Globals
