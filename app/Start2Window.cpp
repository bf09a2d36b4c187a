#include "app/Start2Window.h"

Start2Window::Start2Window()
    : Window({.title = "Fluid", .width = 545, .height = 585})
{
}
