#pragma once
// The Gibbs-energy window: relative Gibbs energy for a chosen root, total, ideal and excess.

#include "app/Window.h"

class GibbsWindow : public Window {
    Q_OBJECT
public:
    GibbsWindow();
};
