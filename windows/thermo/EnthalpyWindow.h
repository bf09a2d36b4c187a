#pragma once
// The enthalpy window: relative enthalpy for a chosen root, total, ideal and excess.

#include "app/Window.h"

class EnthalpyWindow : public Window {
    Q_OBJECT
public:
    EnthalpyWindow();
};
