#include "windows/thermo/ThermoRootsWindow.h"

ThermoRootsWindow::ThermoRootsWindow(const WindowProps& props, std::span<const Control> table) : Window(props)
{
    Build(table);
    // The pressure plays no part in whether a root is a state: a root above
    // the co-volume at P ≤ 0 has its properties, and ShowAt tests the rest.
    roots_.emplace(*this, RootsBlock::Hooks{.emptyResults = [this] {
                                                SetText("Result", QString());
                                                EmptyResults();
                                            },
                                            .followUp = [this](std::optional<double> V) { FollowUp(V); },
                                            .emptyBeforeChoicesOff = true,
                                            .onlyFluidStates = false});
    OnAction("calculate", &ThermoRootsWindow::calculate_Action);
    OnAction("Kelvin", &ThermoRootsWindow::Kelvin_Action);
    OnAction("Celsius", &ThermoRootsWindow::Celsius_Action);
    OnAction("Choice0", &ThermoRootsWindow::Choice0_Action);
    OnAction("Choice2", &ThermoRootsWindow::Choice2_Action);
    OnAction("Choice1", &ThermoRootsWindow::Choice1_Action);
    OnAction("Clear", &ThermoRootsWindow::Clear_Action);
}

void ThermoRootsWindow::calculate_Action() { roots_->Calculate(); }

void ThermoRootsWindow::Kelvin_Action() { roots_->Kelvin(); }

void ThermoRootsWindow::Celsius_Action() { roots_->Celsius(); }

void ThermoRootsWindow::Choice0_Action() { roots_->Choose(0); }

void ThermoRootsWindow::Choice2_Action() { roots_->Choose(2); }

void ThermoRootsWindow::Choice1_Action() { roots_->Choose(1); }

void ThermoRootsWindow::Clear_Action()
{
    roots_->Clear();
    SetText("Result", QString());
    EmptyResults();
}

void ThermoRootsWindow::FollowUp(std::optional<double> V)
{
    EmptyResults();
    if (!V || !ShowAt(*V)) SetText("Result", QStringLiteral("no solution"));
}
