/*
 * Builds the five state-function windows from one table of member rows, and fills their total,
 * ideal and excess results at a chosen root. The constructor looks up the member's row, turns it
 * into a control table on the family's shared layout, and keeps the row's state-function number
 * for later. After a root is chosen, the base window calls EmptyValues and then ShowAt. ShowAt
 * asks the engine for the parts at the global composition, temperature and pressure. The total is
 * always shown when V is a state. The ideal and excess parts are shown only when the engine could
 * split them.
 */
#include "windows/thermo/ThermoFunctionWindow.h"

#include "app/FailureTexts.h"
#include "engine/engine.h"
#include "windows/thermo/ThermoLayout.h"

namespace {

using namespace PictureCatalogue;

/// One member of the family.
struct MemberRow {
    // Window title, handed to the base window with the size below.
    const char* title;
    int width, height;
    int kind;  ///< the state function, as Excess numbers it
    // Places of the blocks every thermodynamic window shares: the Roots block, heading, picture,
    // result frame and notes.
    ThermoGrid grid;
    const char* unit;  ///< of rows 1 to 3
    // Captions of rows 1 to 3 and the names of their labels; the "∆" label
    // before the total's caption, when there is one.
    const char* totalCaption;
    // Name of the total's caption label, given per member so each window keeps its own control
    // names.
    const char* totalName;
    // Null when the row has no ∆ label, as in the entropy row.
    const char* deltaName;
    const char* idealCaption;
    const char* idealName;
    const char* excessCaption;
    const char* excessName;
    // Names of the unit labels of rows 2 and 3; row 1's unit label is always StaticText9.
    const char* idealUnitName;
    const char* excessUnitName;
    // Places of rows 1 to 3.
    int rowTop[3];
    int totalLeft, totalWidth;  ///< caption of row 1
    int partsWidth;             ///< captions of rows 2 and 3
    int unitWidth;              ///< units of rows 1 to 3
    int partsHeight;            ///< Result2 and the units of rows 2 and 3
};

// The Gibbs-energy window stands on the enthalpy window's grid, with room for
// its longer captions.
const MemberRow kMembers[] = {
    {.title = "Entropy", .width = 455, .height = 650, .kind = Globals::kExcessEntropy,
     .grid = {.y0 = 120, .d = 0, .xc = 115, .x1 = 100, .y1 = 275,
              .heading = "Maxwell Relations", .headingWidth = 170,
              .picture = Entropy_148, .canvasLeft = 220, .canvasWidth = 148, .canvasHeight = 55,
              .referenceLeft = 240, .referenceTop = 85,
              .frameTop = 435, .frameWidth = 415, .frameHeight = 155,
              .row0Top = 443, .captionWidth = 130, .valueLeft = 175, .unitLeft = 310, .unitWidth = 75,
              .footnoteName = "StaticText1", .noteName = "StaticText15", .noteLeft = 165, .noteTop = 595},
     .unit = "J /mol·K",
     .totalCaption = "Entropy", .totalName = "EntropyText", .deltaName = nullptr,
     .idealCaption = "Ideal Entropy", .idealName = "IdealEntropyText",
     .excessCaption = "Excess Entropy", .excessName = "ExcessEntropyText",
     .idealUnitName = "StaticText13", .excessUnitName = "StaticText14",
     .rowTop = {483, 518, 553}, .totalLeft = 30, .totalWidth = 130, .partsWidth = 130,
     .unitWidth = 75, .partsHeight = 25},
    {.title = "Helmholtz Energy", .width = 460, .height = 650, .kind = Globals::kExcessHelmholtz,
     .grid = {.y0 = 120, .d = 0, .xc = 110, .x1 = 95, .y1 = 275,
              .heading = "Differential Form", .headingWidth = 160,
              .picture = Helmholtz_127, .canvasLeft = 205, .canvasWidth = 127, .canvasHeight = 55,
              .referenceLeft = 205, .referenceTop = 85,
              .frameTop = 430, .frameWidth = 420, .frameHeight = 155,
              .row0Top = 438, .captionWidth = 130, .valueLeft = 235, .unitLeft = 365, .unitWidth = 70,
              .footnoteName = "StaticText2", .noteName = "StaticText16", .noteLeft = 170, .noteTop = 590},
     .unit = "J /mol",
     .totalCaption = "Helmholtz Energy", .totalName = "EntropyText", .deltaName = "StaticText1",
     .idealCaption = "Ideal Helmholtz Energy", .idealName = "IdealHelmholtzText",
     .excessCaption = "Excess Helmholtz Energy", .excessName = "ExcessHelmholtzText",
     .idealUnitName = "StaticText14", .excessUnitName = "StaticText15",
     .rowTop = {478, 513, 548}, .totalLeft = 55, .totalWidth = 160, .partsWidth = 200,
     .unitWidth = 70, .partsHeight = 20},
    {.title = "Internal Energy", .width = 455, .height = 650, .kind = Globals::kExcessEnergy,
     .grid = {.y0 = 120, .d = 5, .xc = 105, .x1 = 90, .y1 = 275,
              .heading = "Differential Form", .headingWidth = 155,
              .picture = Energy_215, .canvasLeft = 195, .canvasWidth = 215, .canvasHeight = 55,
              .referenceLeft = 280, .referenceTop = 84,
              .frameTop = 435, .frameWidth = 415, .frameHeight = 155,
              .row0Top = 443, .captionWidth = 150, .valueLeft = 220, .unitLeft = 350, .unitWidth = 80,
              .footnoteName = "StaticText2", .noteName = "StaticText15", .noteLeft = 170, .noteTop = 595},
     .unit = "J /mol",
     .totalCaption = "Internal Energy", .totalName = "IntEnergyText", .deltaName = "StaticText1",
     .idealCaption = "Ideal Internal Energy", .idealName = "IdealInternalText",
     .excessCaption = "Excess Internal Energy", .excessName = "ExcessInternalText",
     .idealUnitName = "StaticText13", .excessUnitName = "StaticText14",
     .rowTop = {483, 518, 553}, .totalLeft = 55, .totalWidth = 140, .partsWidth = 180,
     .unitWidth = 70, .partsHeight = 25},
    {.title = "Enthalpy", .width = 455, .height = 620, .kind = Globals::kExcessEnthalpy,
     .grid = {.y0 = 90, .d = 0, .xc = 105, .x1 = 90, .y1 = 245,
              .heading = "Definition", .headingWidth = 100,
              .picture = Enthalpy_161, .canvasLeft = 155, .canvasWidth = 161, .canvasHeight = 25,
              .referenceLeft = 188, .referenceTop = 50,
              .frameTop = 405, .frameWidth = 415, .frameHeight = 155,
              .row0Top = 412, .captionWidth = 140, .valueLeft = 190, .unitLeft = 325, .unitWidth = 75,
              .footnoteName = "StaticText2", .noteName = "StaticText15", .noteLeft = 170, .noteTop = 565},
     .unit = "J /mol",
     .totalCaption = "Enthalpy", .totalName = "EnthalpyText", .deltaName = "StaticText1",
     .idealCaption = "Ideal Enthalpy", .idealName = "IdealEnthalpyText",
     .excessCaption = "Excess Enthalpy", .excessName = "ExcessEnthalpyText",
     .idealUnitName = "StaticText13", .excessUnitName = "StaticText14",
     .rowTop = {452, 487, 522}, .totalLeft = 55, .totalWidth = 100, .partsWidth = 140,
     .unitWidth = 75, .partsHeight = 25},
    {.title = "Gibbs Free Energy", .width = 470, .height = 610, .kind = Globals::kExcessGibbs,
     .grid = {.y0 = 90, .d = 0, .xc = 105, .x1 = 90, .y1 = 245,
              .heading = "Definition", .headingWidth = 100,
              .picture = Gibbs_214, .canvasLeft = 150, .canvasWidth = 214, .canvasHeight = 25,
              .referenceLeft = 192, .referenceTop = 50,
              .frameTop = 405, .frameWidth = 430, .frameHeight = 155,
              .row0Top = 412, .captionWidth = 140, .valueLeft = 205, .unitLeft = 340, .unitWidth = 75,
              .footnoteName = "StaticText2", .noteName = "StaticText15", .noteLeft = 170, .noteTop = 565},
     .unit = "J /mol",
     .totalCaption = "Gibbs Energy", .totalName = "GibbsText", .deltaName = "StaticText1",
     .idealCaption = "Ideal Gibbs Energy", .idealName = "GibbsExcessText",
     .excessCaption = "Excess Gibbs Energy", .excessName = "GibbsExcessText1",
     .idealUnitName = "StaticText13", .excessUnitName = "StaticText14",
     .rowTop = {452, 487, 522}, .totalLeft = 55, .totalWidth = 110, .partsWidth = 165,
     .unitWidth = 75, .partsHeight = 25},
};

// Indexes by the enum's value, so kMembers must list its rows in the order Entropy, Helmholtz,
// Energy, Enthalpy, Gibbs.
const MemberRow& RowOf(ThermoFunctionWindow::Member member) { return kMembers[int(member)]; }

// Lays out rows 1 to 3 in the result frame. Each value label is 120 wide at the grid's valueLeft,
// each caption starts at 30, and each unit sits at unitLeft. For Helmholtz the rows are 478, 513
// and 548, which is 35 px apart.
std::vector<Control> MemberTable(const MemberRow& m)
{
    const ThermoGrid& g = m.grid;
    // Every result row is placed in the rounded frame in size 16.
    const auto inFrame = [](Control row) { return row.Size(16).In("RoundRectangle1"); };
    std::vector<Control> rows;
    // The ∆ spans 30 to 50 px, which is why rows with a ∆ start the total's caption at 55 while
    // entropy, which has none, starts it at 30. It sits 4 px above row 1, in a larger size.
    if (m.deltaName) rows.push_back(inFrame(StaticText(m.deltaName, "∆", 30, m.rowTop[0] - 4, 20, 30)).Size(24));
    // Row 1's value and caption are always 25 tall; Result2 and the units of rows 2 and 3 take the
    // member's partsHeight, 20 for Helmholtz.
    const std::vector<Control> results = {
        inFrame(StaticText("Result1", "", g.valueLeft, m.rowTop[0], 120, 25)),
        inFrame(StaticText("StaticText9", m.unit, g.unitLeft, m.rowTop[0], m.unitWidth, 25)),
        inFrame(StaticText(m.totalName, m.totalCaption, m.totalLeft, m.rowTop[0], m.totalWidth, 25)),
        inFrame(StaticText(m.idealUnitName, m.unit, g.unitLeft, m.rowTop[1], m.unitWidth, m.partsHeight)),
        inFrame(StaticText(m.excessUnitName, m.unit, g.unitLeft, m.rowTop[2], m.unitWidth, m.partsHeight)),
        inFrame(StaticText("Result2", "", g.valueLeft, m.rowTop[1], 120, m.partsHeight)),
        inFrame(StaticText(m.idealName, m.idealCaption, 30, m.rowTop[1], m.partsWidth, 25)),
        inFrame(StaticText("Result3", "", g.valueLeft, m.rowTop[2], 120, 25)),
        inFrame(StaticText(m.excessName, m.excessCaption, 30, m.rowTop[2], m.partsWidth, 25)),
    };
    rows.insert(rows.end(), results.begin(), results.end());
    // The before list puts the frame, the molar-volume row and all result rows ahead of the Roots
    // block. The after list puts the heading, reference, Clear, both notes and the canvas behind
    // it.
    return ThermoTable(g, rows,
                       {"RoundRectangle1", "Result", "StaticText7", "StaticText8", "MolarVolume", "Result1",
                        "StaticText9", m.totalName, m.deltaName, m.idealUnitName, m.excessUnitName, "Result2",
                        m.idealName, "Result3", m.excessName},
                       {"StaticText10", "StaticText12", "Clear", g.footnoteName, g.noteName, "Canvas1"});
}

}  // namespace

// RowOf is called once for each field it supplies. kind_ keeps the row's state-function number for
// ShowAt.
ThermoFunctionWindow::ThermoFunctionWindow(Member member)
    : ThermoRootsWindow({.title = RowOf(member).title, .width = RowOf(member).width,
                         .height = RowOf(member).height, .placement = Placement::Centred},
                        MemberTable(RowOf(member))),
      kind_(RowOf(member).kind)
{
}

void ThermoFunctionWindow::EmptyValues()
{
    // Only the three member values are emptied here; Result belongs to the base window.
    for (const char* name : {"Result1", "Result2", "Result3"}) SetText(name, QString());
}

bool ThermoFunctionWindow::ShowAt(double V)
{
    using namespace Globals;
    // One engine call returns the total, the ideal and excess parts, and flags for whether V is a
    // state and whether the split exists.
    const StateFunctionParts parts = StateFunctionAtRoot(kind_, fraction, TempKelvin, PresMPa, V);
    // When V is not a state, nothing is written and false is returned, so the base window writes
    // no solution into Result.
    if (!parts.state) return false;
    SetNumber("Result1", parts.total);
    if (parts.split) {
        SetNumber("Result2", parts.ideal);
        SetNumber("Result3", parts.excess);
    } else {
        // A species present has no state of its own at (T, P): the total
        // stands, its split into ideal and excess part does not.
        SetText("Result2", kNoSolutionText);
        SetText("Result3", kNoSolutionText);
    }
    return true;
}
