#pragma once
// Base of the six thermodynamic-function windows: a window that solves the
// cubic at a typed pressure and temperature with the Roots block and, when
// the user chooses a root, shows a property of the mixture at that root.
//
//     calculate_Action   Roots block: TempKelvin, PresMPa, roots, MolarVolumes;
//                        the results emptied before the root radios go off
//     Kelvin_Action, Celsius_Action   relabel the temperature unit only
//     Choice0/2/1_Action  Result := the stored root, then ShowAt(V) with
//                        fraction, TempKelvin and PresMPa as they are now
//     Clear_Action       fields, roots and results emptied; shared state kept
//
// A root is followed up only when it is a state of the fluid (T > 0, some
// species present, V finite and above the co-volume); otherwise `Result`
// reads "no solution" and the results stay empty. The pressure plays no part
// in that test: a root above the co-volume at P ≤ 0 has its properties. The
// derived window names its results (EmptyValues) and computes them (ShowAt);
// its control table has the Roots block's names and a label `Result`.

#include <optional>
#include <span>

#include "app/RootsWindow.h"

class ThermoRootsWindow : public RootsWindow {
    Q_OBJECT
protected:
    ThermoRootsWindow(const WindowProps& props, std::span<const Control> table);

    /// Empties the window's results but `Result`.
    virtual void EmptyValues() = 0;
    /// Shows the results at the chosen root V [cm³/mol], read with
    /// `fraction`, TempKelvin and PresMPa; false when V is no state of the
    /// fluid, with nothing shown.
    virtual bool ShowAt(double V) = 0;

private:
    void EmptyResults() final;
    void FollowUp(std::optional<double> V) final;
};
