#include "windows/volumetric/PressureWindow.h"

PressureWindow::PressureWindow()
    : Window({.title = "Pressures", .width = 470, .height = 290, .placement = Placement::Centred})
{
}
