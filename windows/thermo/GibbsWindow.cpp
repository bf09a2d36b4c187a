#include "windows/thermo/GibbsWindow.h"

GibbsWindow::GibbsWindow()
    : Window({.title = "Gibbs Free Energy", .width = 470, .height = 610, .placement = Placement::Centred})
{
}
