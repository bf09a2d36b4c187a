#pragma once
// The mathematical-analysis window: the critical determinant along the spinodal over molar volume.

#include "app/Window.h"

class MathAnal : public Window {
    Q_OBJECT
public:
    MathAnal();

private:
    void calculate_Action();
    void Event_Activate() override;
};
