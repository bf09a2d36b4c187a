#pragma once
// The liquid-vapour window: the split of the mixture at a given temperature
// and overall molar volume into two coexisting phases. "calculate first
// approach" gives a start pressure and vapour volume fraction (Raoult and
// Wilson); "calculate" searches the pressure from them
// (Globals::LiquidVapourSplit) and shows both phases.

#include "app/Window.h"
#include "engine/equilibrium/Equilibrium.h"

class LiquidVapourEq : public Window {
    Q_OBJECT
public:
    LiquidVapourEq();

private:
    void calculate_Action();
    bool ListBoxPhaseX_CellClick(int row, int column, int x, int y);
    void ListBoxPhaseX_CellTextChange(int row, int column);
    bool ListBoxPhaseY_CellClick(int row, int column, int x, int y);
    void ListBoxPhaseY_CellTextChange(int row, int column);
    void Kelvin_Action();
    void Celsius_Action();
    void CalFirstApproach_Action();
    void Clear_Action();

    /// A result of both phases with the volume fractions, or its status
    /// line alone.
    void ShowResults(const Globals::EquilibriumResult& r);
};
