#include "windows/thermo/EnthalpyWindow.h"

EnthalpyWindow::EnthalpyWindow()
    : Window({.title = "Enthalpy", .width = 455, .height = 620, .placement = Placement::Centred})
{
}
