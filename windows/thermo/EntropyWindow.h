#pragma once
// The entropy window: entropy of the mixture for a chosen root, total, ideal and excess.
// One member of the state-function family (windows/thermo/ThermoFunctionWindow.h).

#include "windows/thermo/ThermoFunctionWindow.h"

class EntropyWindow : public ThermoFunctionWindow {
    Q_OBJECT
public:
    EntropyWindow();
};
