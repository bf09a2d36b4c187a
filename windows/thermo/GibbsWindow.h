#pragma once
// The Gibbs-energy window: relative Gibbs energy for a chosen root, total, ideal and excess.
// One member of the state-function family (windows/thermo/ThermoFunctionWindow.h).

#include "windows/thermo/ThermoFunctionWindow.h"

class GibbsWindow : public ThermoFunctionWindow {
    Q_OBJECT
public:
    GibbsWindow();
};
