#pragma once
// The activity window: activity and activity coefficient of every species
// present, against one of three standard states, on a scrolling panel.

#include <optional>

#include "app/RootsBlock.h"
#include "app/Window.h"

class ActivityWindow : public Window {
    Q_OBJECT
public:
    ActivityWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void calculate_Action() { roots_.Calculate(); }
    void Kelvin_Action() { roots_.Kelvin(); }
    void Celsius_Action() { roots_.Celsius(); }
    void Choice0_Action() { roots_.Choose(0); }
    void Choice2_Action() { roots_.Choose(2); }
    void Choice1_Action() { roots_.Choose(1); }
    void StandardChoice0_Action();
    void StandardChoice2_Action();
    void StandardChoice1_Action();
    void PushButton1_Action();
    void Clear_Action();
    void ScrollBar1_ValueChanged();
    void Event_Activate() override;
    void Event_Resizing() override;

    void EmptyResults();
    void FollowUp(std::optional<double> V);

    RootsBlock roots_{*this, {.emptyResults = [this] { EmptyResults(); },
                              .followUp = [this](std::optional<double> V) { FollowUp(V); }}};
};
