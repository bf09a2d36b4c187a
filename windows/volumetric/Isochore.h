#pragma once
// The isochore window: pressures along the molar volume of the pressure window, and their export.

#include "app/Window.h"

class Isochore : public Window {
    Q_OBJECT
public:
    Isochore();
};
