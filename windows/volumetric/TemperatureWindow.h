#pragma once
// The temperature window: temperature of the mixture at a typed molar volume and pressure.

#include "app/Window.h"

class TemperatureWindow : public Window {
    Q_OBJECT
public:
    TemperatureWindow();
};
