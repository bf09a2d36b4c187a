#pragma once
// The composition window: mole fractions of the 21 species and their running sum.

#include "app/Window.h"

class Start2Window : public Window {
    Q_OBJECT
public:
    Start2Window();
};
