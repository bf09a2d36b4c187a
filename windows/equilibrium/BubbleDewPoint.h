#pragma once
// The homogenisation window: bubble and dew point at a given temperature or pressure.

#include "app/Window.h"

class BubbleDewPoint : public Window {
    Q_OBJECT
public:
    BubbleDewPoint();
};
