/*
 * Shows the chemical potential of each species at a chosen root, one list row per species. The
 * control table adds a group box and list to the family's shared layout, on the entropy window's
 * grid. The base window solves the cubic and calls EmptyValues and ShowAt, which read the global
 * composition and temperature. Activation only resets the list headings.
 */
#include "windows/thermo/ChemPotWindow.h"

#include "engine/engine.h"
#include "windows/thermo/ThermoLayout.h"

namespace {

// On the entropy window's grid, with the list below a one-row result frame.
const ThermoGrid kGrid = {
    .y0 = 120, .d = 0, .xc = 115, .x1 = 100, .y1 = 275,
    .heading = "Partial Derivative", .headingWidth = 170,
    .picture = PictureCatalogue::chem_129, .canvasLeft = 200, .canvasWidth = 129, .canvasHeight = 60,
    .referenceLeft = 200, .referenceTop = 85,
    .frameTop = 435, .frameWidth = 410, .frameHeight = 40,
    .row0Top = 443, .captionWidth = 130, .valueLeft = 175, .unitLeft = 310, .unitWidth = 75,
    .footnoteName = "StaticText1", .noteName = "StaticText11", .noteLeft = 165, .noteTop = 670,
};

// Creation order: the result frame's rows come before the Roots block, and the heading, notes,
// list and canvas come after it.
std::vector<Control> Table()
{
    const std::vector<Control> list = {
        GroupBox("GroupBox3", "Chemical Potentials", 20, 485, 410, 180).Size(18),
        ListBox("ListBox1", 30, 515, 390, 140).In("GroupBox3").Columns("30% 70%").Headings().Size(14).Italic(),
    };
    return ThermoTable(kGrid, list, {"RoundRectangle1", "Result", "StaticText7", "StaticText8", "MolarVolume"},
                       {"StaticText10", "StaticText11", "StaticText12", "GroupBox3", "ListBox1", "Clear",
                        "StaticText1", "Canvas1"});
}

}  // namespace

ChemPotWindow::ChemPotWindow()
    : ThermoRootsWindow({.title = "Chemical Potentials", .width = 450, .height = 715,
                         .placement = Placement::Centred},
                        Table())
{
}

void ChemPotWindow::EmptyValues() { List("ListBox1")->DeleteAllRows(); }

bool ChemPotWindow::ShowAt(double V)
{
    using namespace Globals;
    const auto potentials = ChemicalPotentialsAtRoot(fraction, TempKelvin, V);
    // No potentials means V is no state of the fluid, so no rows are added and the base window
    // shows no solution in Result.
    if (!potentials) return false;
    ListBoxWidget* list = List("ListBox1");
    for (const SpeciesPotential& p : *potentials) {
        const std::string_view name = SpeciesName(p.species);
        // Each row pairs the species name with its potential in column 1.
        list->AddRow({QString::fromUtf8(name.data(), qsizetype(name.size())), list->NumberCell(1, p.mu)});
    }
    return true;
}

void ChemPotWindow::Event_Activate()
{
    List("ListBox1")->SetHeadings({"gas", "J/mol"});
}
