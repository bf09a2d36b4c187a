#pragma once
// The critical-point window: pseudo-critical conditions of the composition on
// every activation, and the critical point by a secant search.

#include "app/Window.h"

class CriticalPointWindow : public Window {
    Q_OBJECT
public:
    CriticalPointWindow();

private:
    void calculate_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void Analysis_Action();
    void pseudo_Action();
    void Event_Activate() override;
};
