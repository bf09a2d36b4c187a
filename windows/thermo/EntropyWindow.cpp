#include "windows/thermo/EntropyWindow.h"

EntropyWindow::EntropyWindow()
    : Window({.title = "Entropy", .width = 455, .height = 650, .placement = Placement::Centred})
{
}
