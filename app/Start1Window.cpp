#include "app/Start1Window.h"

Start1Window::Start1Window()
    : Window({.title = "Start", .width = 540, .height = 595})
{
}
