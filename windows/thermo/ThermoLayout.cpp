#include "windows/thermo/ThermoLayout.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The works behind the formulas and the data are described, not named.
const char* const kReference = "see textbook et al. (1986)";
const char* const kStandardStateNote =
    "Standard state conditions: 298.15 K and 0.1 MPa\n"
    "Ideal Gas Mixture between 298.15 and T (at 0.1 MPa)\n"
    "Thermodynamic data: tables et al. (1979), tables (1974)";
const char* const kFootnote = "* cubic equatons have three solutions, of which two may be complex numbers";

}  // namespace

std::vector<Control> SharedThermoRows(const ThermoGrid& g)
{
    const int y0 = g.y0, x1 = g.x1, y1 = g.y1;
    const auto inFrame = [](Control row) { return row.Size(16).In("RoundRectangle1"); };
    return {
        // Input block.
        StaticText("Pressure", "Pressure", 20, y0, 130, 25).Size(16),
        EditField("dataEntry", 155, y0, 120, 25).Size(16),
        StaticText("StaticText4", "MPa", 280, y0, 80, 25).Size(16),
        PushButton("Clear", "clear", 380, y0, 50, 20).Size(10),
        StaticText("Temperature", "Temperature", 20, y0 + 40, 130, 25).Size(16),
        EditField("dataEntry1", 155, y0 + 40, 120, 25).Size(16),
        StaticText("StaticText3", "Kelvin", 280, y0 + 40, 80, 25).Size(16),
        GroupBox("GroupBox1", "", 365, y0 + 35 + g.d, 70, 54),
        RadioButton("Kelvin", "in K", 372, y0 + 42 + g.d, 56, 20).Size(12).Set("units").On(),
        RadioButton("Celsius", "in ˚C", 372, y0 + 63 + g.d, 56, 20).Size(12).Set("units"),
        PushButton("calculate", "calculate molar volume", g.xc, y0 + 105, 230, 30).Size(18).Default(),
        // Roots: the radios lie on the window, the frame is drawn around them.
        GroupBox("GroupBox2", "select mathematical solution*", x1, y1, 260, 110).Size(16).Italic(),
        RadioButton("Choice0", "", x1 + 13, y1 + 30, 20, 20).Set("roots"),
        RadioButton("Choice1", "", x1 + 13, y1 + 55, 20, 20).Set("roots"),
        RadioButton("Choice2", "", x1 + 13, y1 + 80, 20, 20).Set("roots"),
        StaticText("TextChoice0", "", x1 + 38, y1 + 30, 200, 20).Size(14).Italic(),
        StaticText("TextChoice1", "", x1 + 38, y1 + 55, 200, 20).Size(14).Italic().In("GroupBox2"),
        StaticText("TextChoice2", "", x1 + 38, y1 + 80, 200, 20).Size(14).Italic().In("GroupBox2"),
        StaticText(g.footnoteName, kFootnote, 240, y1 + 115, 195, 30).Size(10).Italic().MultiLine(),
        // Heading, formula and reference.
        StaticText("StaticText10", g.heading, 20, 20, g.headingWidth, 25).Size(18),
        Canvas("Canvas1", g.canvasLeft, 20, g.canvasWidth, g.canvasHeight).Picture(g.picture),
        StaticText("StaticText12", kReference, g.referenceLeft, g.referenceTop, 130, 10).Size(10),
        // Result frame and the molar volume of the chosen root, cm³/mol with
        // the "3" raised into the gap of "cm /mol".
        RoundRectangle("RoundRectangle1", 20, g.frameTop, g.frameWidth, g.frameHeight),
        inFrame(StaticText("Result", "", g.valueLeft, g.row0Top, 120, 25)),
        inFrame(StaticText("StaticText7", "cm /mol", g.unitLeft, g.row0Top, g.unitWidth, 25)),
        inFrame(Superscript("StaticText8", "3", "StaticText7", g.row0Top - 1, 16, 20)).Size(12),
        inFrame(StaticText("MolarVolume", "Molar Volume", 30, g.row0Top, g.captionWidth, 25)),
        // Standard state: three lines of 14 px, the last one's parentheses
        // reaching 40 px down.
        StaticText(g.noteName, kStandardStateNote, g.noteLeft, g.noteTop, 270, 42).Size(10).MultiLine(),
    };
}

std::vector<Control> InCreationOrder(const std::vector<Control>& rows, std::initializer_list<const char*> order)
{
    std::vector<Control> table;
    for (const char* name : order) {
        if (!name) continue;
        const Control* found = nullptr;
        for (const Control& row : rows) {
            if (std::strcmp(row.name, name) == 0) found = &row;
        }
        if (!found) {
            std::fprintf(stderr, "thermodynamic-function window: no control %s\n", name);
            std::abort();
        }
        table.push_back(*found);
    }
    return table;
}
