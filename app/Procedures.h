#pragma once
// The calculation procedures that the chooser (app/Start3Window.h) offers:
// the radio button that selects each and the accessor of its window. The
// table is defined beside the procedure windows (windows/Procedures.cpp), so
// that the shell names no window class.

#include <span>

#include "app/Registry.h"

struct Procedure {
    const char* radio;      ///< the chooser's radio button
    WindowAccessor window;  ///< the open window of the procedure, or a new one
};

/// The fifteen procedures, top to bottom on the chooser's screen: the order in
/// which its radio buttons are tested.
std::span<const Procedure> Procedures();
