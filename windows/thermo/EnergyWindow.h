#pragma once
// The internal-energy window: relative internal energy for a chosen root, total, ideal and excess.

#include "app/Window.h"

class EnergyWindow : public Window {
    Q_OBJECT
public:
    EnergyWindow();
};
