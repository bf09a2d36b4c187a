#pragma once
// The molar-volume window: the three roots of the cubic, and the density and
// excess molar volume of the root the user chooses.

#include "app/RootsWindow.h"

class VolumeWindow : public RootsWindow {
    Q_OBJECT
public:
    VolumeWindow();

private:
    void EmptyResults() override;
    void FollowUp(std::optional<double> V) override;
};
