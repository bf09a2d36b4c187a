#include "windows/critical/SpinodalWindow.h"

SpinodalWindow::SpinodalWindow()
    : Window({.title = "Untitled", .width = 460, .height = 510})
{
}
