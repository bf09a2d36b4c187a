#include "windows/thermo/EnergyWindow.h"

EnergyWindow::EnergyWindow()
    : Window({.title = "Internal Energy", .width = 455, .height = 650, .placement = Placement::Centred})
{
}
