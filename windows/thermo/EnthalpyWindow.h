#pragma once
// The enthalpy window: relative enthalpy for a chosen root, total, ideal and excess.
// One member of the state-function family (windows/thermo/ThermoFunctionWindow.h).

#include "windows/thermo/ThermoFunctionWindow.h"

class EnthalpyWindow : public ThermoFunctionWindow {
    Q_OBJECT
public:
    EnthalpyWindow();
};
