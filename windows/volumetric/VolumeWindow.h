#pragma once
// The molar-volume window: the three roots of the cubic, and the density and
// excess molar volume of the root the user chooses.

#include <optional>

#include "app/RootsBlock.h"
#include "app/Window.h"

class VolumeWindow : public Window {
    Q_OBJECT
public:
    VolumeWindow();

private:
    void calculate_Action() { roots_.Calculate(); }
    void Kelvin_Action() { roots_.Kelvin(); }
    void Celsius_Action() { roots_.Celsius(); }
    void Choice0_Action() { roots_.Choose(0); }
    void Choice2_Action() { roots_.Choose(2); }
    void Choice1_Action() { roots_.Choose(1); }
    void Clear_Action();

    void EmptyResults();
    void FollowUp(std::optional<double> V);

    RootsBlock roots_{*this, {.emptyResults = [this] { EmptyResults(); },
                              .followUp = [this](std::optional<double> V) { FollowUp(V); }}};
};
