#pragma once
// The chemical-potential window: the chemical potential of every species
// present, for a chosen root of the cubic. It carries the Roots block, the
// heading with its formula, the notes and the result frame of the
// thermodynamic-function windows (windows/thermo/ThermoRootsWindow.h):
//
//   Result    cm³/mol   the chosen root ("no solution" when it is no state)
//   ListBox1  "gas" | "J/mol"   one row per species with fraction > 0, in
//             species order: μ_i = ChemicalPotential(i, fraction, TempKelvin, V)
//
// Event_Activate sets the list's headings on every activation; the rows stay.

#include "windows/thermo/ThermoRootsWindow.h"

class ChemPotWindow : public ThermoRootsWindow {
    Q_OBJECT
public:
    ChemPotWindow();

private:
    void EmptyValues() override;
    bool ShowAt(double V) override;
    void Event_Activate() override;
};
