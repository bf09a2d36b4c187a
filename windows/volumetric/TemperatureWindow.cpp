#include "windows/volumetric/TemperatureWindow.h"

TemperatureWindow::TemperatureWindow()
    // Built hidden: it shows only when its opener calls Show().
    : Window({.title = "Temperatures",
              .width = 470,
              .height = 270,
              .placement = Placement::Centred,
              .visible = false})
{
}
