#pragma once
// The homogenisation window: the pressure at which the mixture of a given
// temperature becomes homogeneous, or the temperature at a given pressure,
// for a bulk mixture that is liquid (bubble point) or vapour (dew point).
// "calculate first approach" stores the fixed quantity and the start phases
// (Raoult and Wilson) and lists them for editing; "calculate" searches from
// them (Globals::Homogenisation) and shows both phases.

#include "app/Window.h"
#include "engine/equilibrium/Equilibrium.h"

class BubbleDewPoint : public Window {
    Q_OBJECT
public:
    BubbleDewPoint();

private:
    void RadioButtonTh_Action();
    void RadioButtonPh_Action();
    void calculate_Action();
    void Kelvin_Action();
    void Celsius_Action();
    void Vapour1_Action();
    void Liquid1_Action();
    bool ListBoxPhaseX_CellClick(int row, int column, int x, int y);
    void ListBoxPhaseX_CellTextChange(int row, int column);
    bool ListBoxPhaseY_CellClick(int row, int column, int x, int y);
    void ListBoxPhaseY_CellTextChange(int row, int column);
    void FirstApproach_Action();
    void Clear_Action();

    /// The bulk state of the mixture as the "Mode" radios say.
    Globals::BulkPhase Bulk() const;
    /// What is sought: the pressure while "Homogenization Temperature" is on.
    Globals::Sought SoughtQuantity() const;
    /// "No solution, adjust First Approach and try again" alone: no answer,
    /// no result lists, the phase headings without ", solution".
    void ShowNoSolution();

    /// The last "calculate first approach" was refused: "calculate" refuses
    /// too until a first approach is accepted.
    bool firstApproachRefused_ = false;
};
