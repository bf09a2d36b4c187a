/*
 * Picks the family's Gibbs row: title, layout, captions and state function.
 */
#include "windows/thermo/GibbsWindow.h"

GibbsWindow::GibbsWindow() : ThermoFunctionWindow(Member::Gibbs) {}
