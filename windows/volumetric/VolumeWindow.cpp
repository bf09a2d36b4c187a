#include "windows/volumetric/VolumeWindow.h"

VolumeWindow::VolumeWindow()
    : Window({.title = "Molar Volumes", .width = 460, .height = 470, .placement = Placement::Centred})
{
}
