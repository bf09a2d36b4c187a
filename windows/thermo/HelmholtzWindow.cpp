#include "windows/thermo/HelmholtzWindow.h"

HelmholtzWindow::HelmholtzWindow()
    : Window({.title = "Helmholtz Energy", .width = 460, .height = 650, .placement = Placement::Centred})
{
}
