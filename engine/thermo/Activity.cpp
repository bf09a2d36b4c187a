#include "engine/thermo/Activity.h"

#include <cmath>

#include "engine/core/Cubic.h"
#include "engine/core/FluidState.h"
#include "engine/core/Fugacity.h"
#include "engine/core/State.h"
#include "engine/core/VapourPressure.h"

namespace Globals {

namespace {

/// Fugacity [MPa] of pure species i at T [K] and p [MPa], on the root the
/// vapour-pressure rule picks.
double PureFugacity(SpeciesIndex i, double T, double p)
{
    Composition e{};
    e[i] = 1.0;
    RootTable R = Volume(e, T, p);
    const double Ps = SaturationPressure(i, T);
    const double Vi = VolumeChoice(R, p < Ps ? 0 : 2);
    return Fugacities(e, T, p, Vi)[i];
}

}  // namespace

ActivityRefusal Activities(const Composition& x, double T, double P, double V, StandardState state,
                           double PrefMPa)
{
    if (!IsFluidState(x, {.TempKelvin = T, .MolarVolume = V, .PresMPa = P})) return ActivityRefusal::NoState;
    if (state != StandardState::RealAtP && !(std::isfinite(PrefMPa) && PrefMPa > 0.0))
        return ActivityRefusal::ReferencePressure;

    const SpeciesTable fmix = Fugacities(x, T, P, V);
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        double reference = 0.0;
        switch (state) {
        case StandardState::RealAtP:
            if (x[i] == 0.0) continue;
            reference = PureFugacity(i, T, P);
            break;
        case StandardState::RealAtPref:
            if (x[i] == 0.0) continue;
            reference = PureFugacity(i, T, PrefMPa);
            break;
        case StandardState::IdealAtPref:
            reference = x[i] * PrefMPa;
            break;
        }
        Activity[i] = reference != 0.0 ? fmix[i] / reference : 0.0;
    }
    return ActivityRefusal::None;
}

}  // namespace Globals
