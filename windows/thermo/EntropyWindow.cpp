/*
 * Picks the family's Entropy row: title, layout, captions and state function.
 */
#include "windows/thermo/EntropyWindow.h"

EntropyWindow::EntropyWindow() : ThermoFunctionWindow(Member::Entropy) {}
