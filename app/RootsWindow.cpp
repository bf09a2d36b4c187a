#include "app/RootsWindow.h"

RootsWindow::RootsWindow(const WindowProps& props, RootsBlock::FollowUpRule rule)
    : Window(props),
      roots_(*this, {.emptyResults = [this] { EmptyResults(); },
                     .followUp = [this](std::optional<double> V) { FollowUp(V); },
                     .rule = rule})
{
}

void RootsWindow::BindRootsBlock()
{
    OnAction("calculate", &RootsWindow::calculate_Action);
    OnAction("Kelvin", &RootsWindow::Kelvin_Action);
    OnAction("Celsius", &RootsWindow::Celsius_Action);
    OnAction("Choice0", &RootsWindow::Choice0_Action);
    OnAction("Choice2", &RootsWindow::Choice2_Action);
    OnAction("Choice1", &RootsWindow::Choice1_Action);
    OnAction("Clear", &RootsWindow::Clear_Action);
}

void RootsWindow::Clear_Action()
{
    roots_.Clear();
    EmptyResults();
}
