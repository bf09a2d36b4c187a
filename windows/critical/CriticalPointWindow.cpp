#include "windows/critical/CriticalPointWindow.h"

CriticalPointWindow::CriticalPointWindow()
    : Window({.title = "Critical Point", .width = 450, .height = 670})
{
}

void CriticalPointWindow::Event_Activate()
{
    // Runs on every activation and on every Show(). The pseudo-critical
    // molar volume, temperature and pressure of `fraction`, and the two first
    // guesses derived from them, are computed here once the window has its
    // controls and the engine its stability mathematics.
}
