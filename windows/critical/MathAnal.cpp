#include "windows/critical/MathAnal.h"

MathAnal::MathAnal()
    : Window({.title = "Mathematical Analysis", .width = 460, .height = 315})
{
}
