/*
 * Builds the molar-volume window on RootsWindow, whose roots block supplies the root rows, the
 * clear button and the footnote; this file adds the result panel. The window fills that panel
 * through two overrides. FollowUp turns the chosen root into a density and an excess molar volume,
 * and keeps the latter in Globals::Vexcess. EmptyResults blanks all three results.
 */
#include "windows/volumetric/VolumeWindow.h"

#include "engine/engine.h"

VolumeWindow::VolumeWindow()
    : RootsWindow({.title = "Molar Volumes", .width = 460, .height = 470, .placement = Placement::Centred})
{
    std::vector<Control> table = {
        RoundRectangle("RoundRectangle1", 20, 330, 420, 120),
        StaticText("Result", "", 220, 337, 120, 25).Size(16).In("RoundRectangle1"),
        StaticText("StaticText7", "cm /mol", 350, 337, 75, 25).Size(16).In("RoundRectangle1"),
        Superscript("StaticText8", "3", "StaticText7", 16, 20).Size(12).In("RoundRectangle1"),
        StaticText("ExcessMolarVolume", "Excess Molar Volume", 30, 377, 180, 25).Size(16).In("RoundRectangle1"),
        StaticText("ExcessVol", "", 220, 377, 120, 25).Size(16).In("RoundRectangle1"),
        StaticText("StaticText10", "cm /mol", 350, 377, 75, 25).Size(16).In("RoundRectangle1"),
        Superscript("StaticText11", "3", "StaticText10", 16, 20).Size(12).In("RoundRectangle1"),
        StaticText("MolarVolume", "Molar Volume", 30, 337, 180, 25).Size(16).In("RoundRectangle1"),
        StaticText("Density", "Density", 30, 417, 180, 25).Size(16).In("RoundRectangle1"),
        StaticText("DensityResult", "", 220, 417, 120, 25).Size(16).In("RoundRectangle1"),
        StaticText("StaticText12", "g/cm", 350, 417, 55, 25).Size(16).In("RoundRectangle1"),
        Superscript("StaticText13", "3", "StaticText12", 16, 20).Size(12).In("RoundRectangle1"),
    };
    // Rows, ClearButton and Footnote all take these places, so the whole block is laid out from
    // one description.
    const RootsBlock::Places roots = {.calculateText = "calculate", .calculateLeft = 180, .calculateTop = 120,
                                      .calculateWidth = 100};
    for (const Control& row : RootsBlock::Rows(roots)) table.push_back(row);
    table.push_back(RootsBlock::ClearButton(roots));
    table.push_back(RootsBlock::Footnote(roots));
    Build(table);
    // Comes after Build, once the roots block's controls exist.
    BindRootsBlock();
}

void VolumeWindow::EmptyResults()
{
    SetText("Result", QString());
    SetText("ExcessVol", QString());
    SetText("DensityResult", QString());
}

void VolumeWindow::FollowUp(std::optional<double> V)
{
    using namespace Globals;
    // Result itself is not touched here. Vexcess is reset so that no earlier excess volume stays
    // in Globals.
    if (!V) {
        // No state of the fluid: no density, no excess volume to show.
        Vexcess = 0.0;
        SetText("ExcessVol", QString());
        SetText("DensityResult", QString());
        return;
    }
    // The excess volume uses the shared temperature and pressure with the chosen root, while the
    // density needs only the composition and the root.
    Vexcess = Excess(kExcessVolume, fraction, TempKelvin, PresMPa, *V);
    SetNumber("DensityResult", Density(fraction, *V));
    SetNumber("ExcessVol", Vexcess);
}
