#pragma once
// The pressure window: pressure of the mixture at a typed molar volume and
// temperature; its molar volume is the one the isochore window tabulates.

#include "app/Window.h"

class PressureWindow : public Window {
    Q_OBJECT
public:
    PressureWindow();

private:
    void calculate_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void Clear_Action();
    void PushButton1_Action();
};
