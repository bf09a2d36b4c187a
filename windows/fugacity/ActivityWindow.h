#pragma once
// The activity window: activity and activity coefficient of every species
// present, against one of three standard states.

#include "app/Window.h"

class ActivityWindow : public Window {
    Q_OBJECT
public:
    ActivityWindow();

private:
    void Event_Activate() override;
};
