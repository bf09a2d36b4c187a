/*
 * Picks the family's Helmholtz row: title, layout, captions and state function.
 */
#include "windows/thermo/HelmholtzWindow.h"

HelmholtzWindow::HelmholtzWindow() : ThermoFunctionWindow(Member::Helmholtz) {}
