#pragma once
// The title window: program and package lines, logo, literature and the
// equation of state; "continue" leads on to the mixing-rule sheet.

#include "app/Window.h"

class Start1Window : public Window {
    Q_OBJECT
public:
    Start1Window();

private:
    void continue1_Action();
};
