/*
 * Gives the thermodynamic windows the roots window's emptying and follow-up, leaving each only
 * EmptyValues and ShowAt.
 */
#include "windows/thermo/ThermoRootsWindow.h"

#include "app/FailureTexts.h"

ThermoRootsWindow::ThermoRootsWindow(const WindowProps& props, std::span<const Control> table)
    : RootsWindow(props, {.emptyBeforeChoicesOff = true, .readsPressure = false})
{
    Build(table);
    BindRootsBlock();
}

void ThermoRootsWindow::EmptyResults()
{
    SetText("Result", QString());
    EmptyValues();
}

void ThermoRootsWindow::FollowUp(std::optional<double> V)
{
    EmptyValues();
    // A missing root or a refused ShowAt both end as no solution.
    if (!V || !ShowAt(*V)) SetText("Result", kNoSolutionText);
}
