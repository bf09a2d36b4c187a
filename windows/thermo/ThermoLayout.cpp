#include "windows/thermo/ThermoLayout.h"

#include "app/RootsBlock.h"

namespace {

// The works behind the formulas and the data are described, not named.
const char* const kReference = "see textbook et al. (1986)";
const char* const kStandardStateNote =
    "Standard state conditions: 298.15 K and 0.1 MPa\n"
    "Ideal Gas Mixture between 298.15 and T (at 0.1 MPa)\n"
    "Thermodynamic data: tables et al. (1979), tables (1974)";

RootsBlock::Places RootsPlaces(const ThermoGrid& g)
{
    return {.calculateText = "calculate molar volume", .calculateLeft = g.xc, .calculateTop = g.y0 + 105,
            .calculateWidth = 230, .top = g.y0, .unitLeft = 280, .pairLeft = 365, .pairTop = g.y0 + 35 + g.d,
            .clearLeft = 380, .rootsLeft = g.x1, .rootsTop = g.y1, .choiceLeft = g.x1 + 13,
            .footnoteName = g.footnoteName, .footnoteLeft = 240};
}

/// The rows the six windows share besides the Roots block's run, in no particular order.
std::vector<Control> SharedThermoRows(const ThermoGrid& g)
{
    const auto inFrame = [](Control row) { return row.Size(16).In("RoundRectangle1"); };
    return {
        RootsBlock::ClearButton(RootsPlaces(g)),
        RootsBlock::Footnote(RootsPlaces(g)),
        // Heading, formula and reference.
        StaticText("StaticText10", g.heading, 20, 20, g.headingWidth, 25).Size(18),
        Canvas("Canvas1", g.canvasLeft, 20, g.canvasWidth, g.canvasHeight).Picture(g.picture),
        StaticText("StaticText12", kReference, g.referenceLeft, g.referenceTop, 130, 10).Size(10),
        // Result frame and the molar volume of the chosen root, cm³/mol with
        // the "3" raised into the gap of "cm /mol".
        RoundRectangle("RoundRectangle1", 20, g.frameTop, g.frameWidth, g.frameHeight),
        inFrame(StaticText("Result", "", g.valueLeft, g.row0Top, 120, 25)),
        inFrame(StaticText("StaticText7", "cm /mol", g.unitLeft, g.row0Top, g.unitWidth, 25)),
        inFrame(Superscript("StaticText8", "3", "StaticText7", 16, 20)).Size(12),
        inFrame(StaticText("MolarVolume", "Molar Volume", 30, g.row0Top, g.captionWidth, 25)),
        // Standard state: three lines of 14 px, the last one's parentheses
        // reaching 40 px down.
        StaticText(g.noteName, kStandardStateNote, g.noteLeft, g.noteTop, 270, 42).Size(10).MultiLine(),
    };
}

}  // namespace

std::vector<Control> ThermoTable(const ThermoGrid& grid, const std::vector<Control>& own,
                                 std::initializer_list<const char*> before, std::initializer_list<const char*> after)
{
    std::vector<Control> rows = SharedThermoRows(grid);
    rows.insert(rows.end(), own.begin(), own.end());
    std::vector<Control> table = InCreationOrder(rows, before);
    for (const Control& row : RootsBlock::Rows(RootsPlaces(grid))) table.push_back(row);
    for (const Control& row : InCreationOrder(rows, after)) table.push_back(row);
    return table;
}
