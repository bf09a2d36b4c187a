#pragma once
// Everything the windows may call of the calculation engine.

#include "engine/core/Constants.h"
#include "engine/core/Counts.h"
#include "engine/core/Cubic.h"
#include "engine/core/FirstEstimates.h"
#include "engine/core/Fugacity.h"
#include "engine/core/Mixture.h"
#include "engine/core/Species.h"
#include "engine/core/State.h"
#include "engine/core/VapourPressure.h"
#include "engine/thermo/ChemicalPotential.h"
#include "engine/thermo/Excess.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/SpeciesCount.h"
#include "engine/thermo/StateFunctions.h"
