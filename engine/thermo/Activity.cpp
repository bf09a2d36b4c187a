#include "engine/thermo/Activity.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Cubic.h"
#include "engine/core/FluidState.h"
#include "engine/core/Fugacity.h"
#include "engine/core/State.h"
#include "engine/core/VapourPressure.h"

namespace Globals {

namespace {

constexpr double kSmallestNormal = std::numeric_limits<double>::min();

/// ln φ°_i of pure species i at T [K] and p [MPa], on the root the
/// vapour-pressure rule picks; nothing where the pure fluid has no root that
/// is a state there (a root beyond the double range, none above b).
std::optional<double> PureLnCoefficient(SpeciesIndex i, double T, double p)
{
    Composition e{};
    e[i] = 1.0;
    RootTable R = Volume(e, T, p);
    const double Ps = SaturationPressure(i, T);
    const double Vi = VolumeChoice(R, p < Ps ? 0 : 2);
    if (!IsFluidState(e, {.TempKelvin = T, .MolarVolume = Vi, .PresMPa = p})) return std::nullopt;
    return LnFugacityCoefficients(e, T, p, Vi)[i];
}

}  // namespace

ActivityRefusal Activities(const Composition& x, double T, double P, double V, StandardState state,
                           double PrefMPa)
{
    if (!IsFluidState(x, {.TempKelvin = T, .MolarVolume = V, .PresMPa = P})) return ActivityRefusal::NoState;
    // A subnormal reference pressure holds too few digits to divide by.
    if (state != StandardState::RealAtP && !(std::isfinite(PrefMPa) && PrefMPa >= kSmallestNormal))
        return ActivityRefusal::ReferencePressure;

    // a_i = f_i/f°_i formed from logarithms, so that neither fugacity has to
    // be a double on its own: ln a_i = ln x_i + ln φ_i + ln P − ln f°_i.
    const SpeciesTable lnPhi = LnFugacityCoefficients(x, T, P, V);
    const double lnP = std::log(P);
    SpeciesTable lnReference{};
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        if (state == StandardState::IdealAtPref || x[i] == 0.0) continue;
        const double p = state == StandardState::RealAtP ? P : PrefMPa;
        const std::optional<double> lnPure = PureLnCoefficient(i, T, p);
        if (!lnPure)
            return state == StandardState::RealAtP ? ActivityRefusal::NoState : ActivityRefusal::ReferencePressure;
        lnReference[i] = *lnPure + std::log(p);
    }
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        switch (state) {
        case StandardState::RealAtP:
        case StandardState::RealAtPref:
            if (x[i] == 0.0) continue;
            Activity[i] = x[i] * std::exp(lnPhi[i] + lnP - lnReference[i]);
            break;
        case StandardState::IdealAtPref:
            // f°_i = x_i·Pref: the fraction cancels where it is not 0.
            Activity[i] = x[i] != 0.0 ? std::exp(lnPhi[i] + lnP - std::log(PrefMPa)) : 0.0;
            break;
        }
    }
    return ActivityRefusal::None;
}

}  // namespace Globals
