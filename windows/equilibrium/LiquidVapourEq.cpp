#include "windows/equilibrium/LiquidVapourEq.h"

LiquidVapourEq::LiquidVapourEq()
    : Window({.title = "Liquid-Vapour Equilibrium",
              .width = 615,
              .height = 700,
              .resizable = true,
              .minWidth = 615,
              .minHeight = 64,
              .maxWidth = 615,
              .maxHeight = 835,
              .placement = Placement::Centred})
{
}
