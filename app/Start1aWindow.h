#pragma once
// The mixing-rule sheet: how the parameters a and b of pure gases and mixtures are formed.

#include "app/Window.h"

class Start1aWindow : public Window {
    Q_OBJECT
public:
    Start1aWindow();

private:
    void PushButton1_Action();
};
