#include "engine/core/State.h"

namespace Globals {

void StartModule()
{
    fraction = {};
    Tcrit = {};
    Pcrit = {};
    Vcrit = {};
    ap = {};
    bp = {};
    MolarVolumes = {};
    MM = {};
    Coefficient = {};
    Activity = {};
    Ttrip = {};
    K_liq_vap = {};
    Acentric = {};
    xgas = {};
    ygas = {};
    IntegerFraction = {};
    PrecisionFactor = kPrecisionFactor;
    TempKelvin = 0.0;
    PresMPa = 0.0;
    Vexcess = 0.0;
}

void CriticalValues()
{
    for (int i = 0; i < kSpeciesCount; ++i) Ttrip[i] = kSpeciesData[i].Ttrip_K;
    for (int i = 0; i < kSpeciesCount; ++i) Tcrit[i] = kSpeciesData[i].Tc_K;
    for (int i = 0; i < kSpeciesCount; ++i) Pcrit[i] = kSpeciesData[i].Pc_MPa;
    for (int i = 0; i < kSpeciesCount; ++i) Vcrit[i] = kSpeciesData[i].Vc_cm3mol;
    for (int i = 0; i < kSpeciesCount; ++i) Acentric[i] = kSpeciesData[i].omega;
}

void MolecularMasses()
{
    for (int i = 0; i < kSpeciesCount; ++i) MM[i] = kSpeciesData[i].M_gmol;
}

}  // namespace Globals
