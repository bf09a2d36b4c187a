#include "windows/thermo/ChemPotWindow.h"

#include "engine/engine.h"
#include "windows/thermo/ThermoLayout.h"

namespace {

// On the entropy window's grid, with the list below a one-row result frame.
const ThermoGrid kGrid = {120, 0, 115, 100, 275, "Partial Derivative", 170, PictureCatalogue::chem_129,
                          200, 129, 60, 200, 85, 435, 410, 40, 443, 130, 175, 310, 75,
                          "StaticText1", "StaticText11", 165, 670};

std::vector<Control> Table()
{
    std::vector<Control> rows = SharedThermoRows(kGrid);
    rows.push_back(GroupBox("GroupBox3", "Chemical Potentials", 20, 485, 410, 180).Size(18));
    rows.push_back(ListBox("ListBox1", 30, 515, 390, 140).In("GroupBox3").Columns("30% 70%").Headings()
                       .Size(14).Italic());
    return InCreationOrder(rows, {"RoundRectangle1", "Result", "StaticText7", "StaticText8", "MolarVolume",
                                  "Pressure", "Temperature", "dataEntry", "dataEntry1", "calculate",
                                  "TextChoice0", "StaticText3", "StaticText4", "Kelvin", "Celsius", "Choice0",
                                  "Choice2", "Choice1", "GroupBox1", "GroupBox2", "TextChoice1", "TextChoice2",
                                  "StaticText10", "StaticText11", "StaticText12", "GroupBox3", "ListBox1",
                                  "Clear", "StaticText1", "Canvas1"});
}

}  // namespace

ChemPotWindow::ChemPotWindow()
    : ThermoRootsWindow({.title = "Chemical Potentials", .width = 450, .height = 715,
                         .placement = Placement::Centred},
                        Table())
{
}

void ChemPotWindow::EmptyResults() { List("ListBox1")->DeleteAllRows(); }

bool ChemPotWindow::ShowAt(double V)
{
    using namespace Globals;
    const auto potentials = ChemicalPotentialsAtRoot(fraction, TempKelvin, V);
    if (!potentials) return false;
    ListBoxWidget* list = List("ListBox1");
    for (const SpeciesPotential& p : *potentials) {
        const std::string_view name = SpeciesName(p.species);
        list->AddRow({QString::fromUtf8(name.data(), qsizetype(name.size())), list->NumberCell(1, p.mu)});
    }
    return true;
}

void ChemPotWindow::Event_Activate()
{
    List("ListBox1")->SetHeadings({"gas", "J/mol"});
}
