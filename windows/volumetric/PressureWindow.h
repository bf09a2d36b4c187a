#pragma once
// The pressure window: pressure of the mixture at a typed molar volume and temperature.

#include "app/Window.h"

class PressureWindow : public Window {
    Q_OBJECT
public:
    PressureWindow();
};
