#pragma once
// The internal-energy window: relative internal energy for a chosen root, total, ideal and excess.
// One member of the state-function family (windows/thermo/ThermoFunctionWindow.h).

#include "windows/thermo/ThermoFunctionWindow.h"

class EnergyWindow : public ThermoFunctionWindow {
    Q_OBJECT
public:
    EnergyWindow();
};
