/*
 * Picks the family's Energy row: title, layout, captions and state function.
 */
#include "windows/thermo/EnergyWindow.h"

EnergyWindow::EnergyWindow() : ThermoFunctionWindow(Member::Energy) {}
