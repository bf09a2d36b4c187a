#pragma once
// The fugacity window: fugacity and fugacity coefficient of every species
// present, for a chosen root of the cubic.

#include "app/RootsWindow.h"

class FugacityWindow : public RootsWindow {
    Q_OBJECT
public:
    FugacityWindow();

private:
    void Event_Activate() override;
    void EmptyResults() override;
    void FollowUp(std::optional<double> V) override;
};
