#include "windows/equilibrium/BubbleDewPoint.h"

BubbleDewPoint::BubbleDewPoint()
    : Window({.title = "Bubble-Dew point",
              .width = 635,
              .height = 700,
              .resizable = true,
              .minWidth = 635,
              .minHeight = 400,
              .maxWidth = 635,
              .maxHeight = 925,
              .placement = Placement::Centred})
{
}
