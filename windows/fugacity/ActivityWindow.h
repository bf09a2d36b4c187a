#pragma once
// The activity window: activity and activity coefficient of every species
// present, against one of three standard states, on a scrolling panel.

#include "app/RootsWindow.h"

class ActivityWindow : public RootsWindow {
    Q_OBJECT
public:
    ActivityWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StandardChoice0_Action();
    void StandardChoice2_Action();
    void StandardChoice1_Action();
    void PushButton1_Action();
    void Event_Activate() override;
    void EmptyResults() override;
    void FollowUp(std::optional<double> V) override;
};
