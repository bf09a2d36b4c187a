#pragma once
// The Helmholtz-energy window: relative Helmholtz energy for a chosen root, total, ideal and excess.

#include "app/Window.h"

class HelmholtzWindow : public Window {
    Q_OBJECT
public:
    HelmholtzWindow();
};
