#pragma once
// The temperature window: temperature of the mixture at a typed molar volume
// and pressure, shown in kelvin or degrees Celsius.

#include "app/Window.h"

class TemperatureWindow : public Window {
    Q_OBJECT
public:
    TemperatureWindow();

private:
    void Kelvin_Action();
    void Celsius_Action();
    void calculate_Action();
    void Clear_Action();
};
