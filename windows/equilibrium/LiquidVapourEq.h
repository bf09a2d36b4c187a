#pragma once
// The liquid-vapour window: the split of the mixture at a given temperature and overall molar volume.

#include "app/Window.h"

class LiquidVapourEq : public Window {
    Q_OBJECT
public:
    LiquidVapourEq();
};
