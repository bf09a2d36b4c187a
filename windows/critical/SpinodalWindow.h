#pragma once
// The spinodal window: stability-limit temperature and pressure at a typed molar volume.

#include "app/Window.h"

class SpinodalWindow : public Window {
    Q_OBJECT
public:
    SpinodalWindow();

private:
    void Kelvin_Action();
    void Celsius_Action();
    void calculate_Action();
    void Clear_Action();
};
