#pragma once
// The procedure chooser: fifteen calculation procedures as radio buttons;
// "continue" opens the window of the one selected, or brings it to the front.

#include "app/Window.h"

class Start3Window : public Window {
    Q_OBJECT
public:
    Start3Window();

private:
    void PushButton1_Action();
};
