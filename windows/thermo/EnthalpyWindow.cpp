/*
 * Picks the family's Enthalpy row: title, layout, captions and state function.
 */
#include "windows/thermo/EnthalpyWindow.h"

EnthalpyWindow::EnthalpyWindow() : ThermoFunctionWindow(Member::Enthalpy) {}
