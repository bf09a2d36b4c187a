#pragma once
// The critical-point window: pseudo-critical conditions of the composition on
// every activation, and the critical point by a secant search.

#include "app/Window.h"

class CriticalPointWindow : public Window {
    Q_OBJECT
public:
    CriticalPointWindow();

private:
    void Event_Activate() override;
};
