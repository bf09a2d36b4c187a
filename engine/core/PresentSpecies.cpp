#include "engine/core/PresentSpecies.h"

#include <cmath>

namespace Globals {

template <class Counts>
PresentSpecies::PresentSpecies(const Composition& x, Counts counts)
{
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        if (!std::isfinite(x[i])) finite_ = false;
        if (counts(x[i])) index_[static_cast<std::size_t>(count_++)] = i;
    }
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
