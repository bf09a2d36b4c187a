#include "app/Procedures.h"

#include "windows/critical/CriticalPointWindow.h"
#include "windows/critical/SpinodalWindow.h"
#include "windows/equilibrium/BubbleDewPoint.h"
#include "windows/equilibrium/LiquidVapourEq.h"
#include "windows/fugacity/ActivityWindow.h"
#include "windows/fugacity/FugacityWindow.h"
#include "windows/thermo/ChemPotWindow.h"
#include "windows/thermo/EnergyWindow.h"
#include "windows/thermo/EnthalpyWindow.h"
#include "windows/thermo/EntropyWindow.h"
#include "windows/thermo/GibbsWindow.h"
#include "windows/thermo/HelmholtzWindow.h"
#include "windows/volumetric/PressureWindow.h"
#include "windows/volumetric/TemperatureWindow.h"
#include "windows/volumetric/VolumeWindow.h"

std::span<const Procedure> Procedures()
{
    static const Procedure table[] = {
        {"MolarVolumes", Accessor<VolumeWindow>},
        {"Pressures", Accessor<PressureWindow>},
        {"Temperatures", Accessor<TemperatureWindow>},
        {"Fugacities", Accessor<FugacityWindow>},
        {"Activities", Accessor<ActivityWindow>},
        {"Homogenisation", Accessor<BubbleDewPoint>},
        {"LiquidVapour", Accessor<LiquidVapourEq>},
        {"Spinodal", Accessor<SpinodalWindow>},
        {"CriticalPoint", Accessor<CriticalPointWindow>},
        {"InternalEnergy", Accessor<EnergyWindow>},
        {"Enthalpy", Accessor<EnthalpyWindow>},
        {"Entropy", Accessor<EntropyWindow>},
        {"HelmholtzEnergy", Accessor<HelmholtzWindow>},
        {"GibbsEnergy", Accessor<GibbsWindow>},
        {"ChemicalPotentials", Accessor<ChemPotWindow>},
    };
    return table;
}
