#pragma once
// The fugacity window: fugacity and fugacity coefficient of every species
// present, for a chosen root of the cubic.

#include <optional>

#include "app/RootsBlock.h"
#include "app/Window.h"

class FugacityWindow : public Window {
    Q_OBJECT
public:
    FugacityWindow();

private:
    void calculate_Action() { roots_.Calculate(); }
    void Kelvin_Action() { roots_.Kelvin(); }
    void Celsius_Action() { roots_.Celsius(); }
    void Choice0_Action() { roots_.Choose(0); }
    void Choice2_Action() { roots_.Choose(2); }
    void Choice1_Action() { roots_.Choose(1); }
    void Clear_Action();
    void Event_Activate() override;

    void EmptyResults();
    void FollowUp(std::optional<double> V);

    RootsBlock roots_{*this, {.emptyResults = [this] { EmptyResults(); },
                              .followUp = [this](std::optional<double> V) { FollowUp(V); }}};
};
