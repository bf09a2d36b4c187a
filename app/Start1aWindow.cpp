#include "app/Start1aWindow.h"

Start1aWindow::Start1aWindow()
    : Window({.title = "van der Waals constants a and b", .width = 520, .height = 410})
{
}
