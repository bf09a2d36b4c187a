#include "engine/core/PresentSpecies.h"

#include <cmath>

namespace Globals {

template <class Counts>
PresentSpecies::PresentSpecies(const Composition& x, Counts counts)
{
    // Every index is written where the next one would go, and kept by
    // counting it: no branch on the fractions, and the count kept in a
    // register rather than in the member each store would have to wait on.
    bool finite = true;
    int count = 0;
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        finite &= std::isfinite(x[i]);
        index_[static_cast<std::size_t>(count)] = i;
        count += counts(x[i]) ? 1 : 0;
    }
    count_ = count;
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
