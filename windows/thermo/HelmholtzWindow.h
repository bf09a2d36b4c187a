#pragma once
// The Helmholtz-energy window: relative Helmholtz energy for a chosen root, total, ideal and excess.
// One member of the state-function family (windows/thermo/ThermoFunctionWindow.h).

#include "windows/thermo/ThermoFunctionWindow.h"

class HelmholtzWindow : public ThermoFunctionWindow {
    Q_OBJECT
public:
    HelmholtzWindow();
};
