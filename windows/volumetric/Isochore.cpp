#include "windows/volumetric/Isochore.h"

Isochore::Isochore()
    : Window({.title = "Isochore", .width = 300, .height = 480})
{
}
