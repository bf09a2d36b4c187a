#pragma once
// The entropy window: entropy of the mixture for a chosen root, total, ideal and excess.

#include "app/Window.h"

class EntropyWindow : public Window {
    Q_OBJECT
public:
    EntropyWindow();
};
