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
    // The five tables by column, gathered once from the rows of the data:
    // each call then copies whole tables.
    struct Columns {
        SpeciesTable Ttrip, Tcrit, Pcrit, Vcrit, Acentric;
    };
    static const Columns columns = [] {
        Columns c;
        for (int i = 0; i < kSpeciesCount; ++i) {
            c.Ttrip[i] = kSpeciesData[i].Ttrip_K;
            c.Tcrit[i] = kSpeciesData[i].Tc_K;
            c.Pcrit[i] = kSpeciesData[i].Pc_MPa;
            c.Vcrit[i] = kSpeciesData[i].Vc_cm3mol;
            c.Acentric[i] = kSpeciesData[i].omega;
        }
        return c;
    }();
    Ttrip = columns.Ttrip;
    Tcrit = columns.Tcrit;
    Pcrit = columns.Pcrit;
    Vcrit = columns.Vcrit;
    Acentric = columns.Acentric;
}

void MolecularMasses()
{
    for (int i = 0; i < kSpeciesCount; ++i) MM[i] = kSpeciesData[i].M_gmol;
}

}  // namespace Globals
