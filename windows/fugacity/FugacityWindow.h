#pragma once
// The fugacity window: fugacity and fugacity coefficient of every species
// present, for a chosen root of the cubic.

#include "app/Window.h"

class FugacityWindow : public Window {
    Q_OBJECT
public:
    FugacityWindow();

private:
    void Event_Activate() override;
};
