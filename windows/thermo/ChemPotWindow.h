#pragma once
// The chemical-potential window: chemical potential of every species present,
// for a chosen root of the cubic.

#include "app/Window.h"

class ChemPotWindow : public Window {
    Q_OBJECT
public:
    ChemPotWindow();

private:
    void Event_Activate() override;
};
