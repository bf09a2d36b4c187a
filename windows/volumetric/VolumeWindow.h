#pragma once
// The molar-volume window: the three roots of the cubic, density and excess molar volume.

#include "app/Window.h"

class VolumeWindow : public Window {
    Q_OBJECT
public:
    VolumeWindow();
};
