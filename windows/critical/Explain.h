#pragma once
// The explanation sheet of the pseudo-critical conditions.

#include "app/Window.h"

class Explain : public Window {
    Q_OBJECT
public:
    Explain();
};
