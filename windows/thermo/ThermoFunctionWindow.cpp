#include "windows/thermo/ThermoFunctionWindow.h"

#include "engine/engine.h"
#include "windows/thermo/ThermoLayout.h"

namespace {

using namespace PictureCatalogue;

/// One member of the family.
struct MemberRow {
    const char* title;
    int width, height;
    int kind;  ///< the state function, as Excess numbers it
    ThermoGrid grid;
    const char* unit;  ///< of rows 1 to 3
    // Captions of rows 1 to 3 and the names of their labels; the "∆" label
    // before the total's caption, when there is one.
    const char* totalCaption;
    const char* totalName;
    const char* deltaName;
    const char* idealCaption;
    const char* idealName;
    const char* excessCaption;
    const char* excessName;
    const char* idealUnitName;
    const char* excessUnitName;
    // Places of rows 1 to 3.
    int rowTop[3];
    int totalLeft, totalWidth;  ///< caption of row 1
    int partsWidth;             ///< captions of rows 2 and 3
    int unitWidth;              ///< units of rows 1 to 3
    int partsHeight;            ///< Result2 and the units of rows 2 and 3
};

// Each row: title, width, height, state function;
//   {y0, d, xc, x1, y1, heading, its width, picture, its left, width, height,
//    reference left, top, frame top, width, height, row-0 top, "Molar Volume"
//    width, value left, unit left, row-0 unit width, footnote, note, its left, top};
//   unit; total caption, name; "∆" name; ideal caption, name; excess caption,
//   name; unit names of rows 2 and 3; tops of rows 1 to 3; total caption left,
//   width; part captions' width; unit width; height of Result2 and its units.
// The Gibbs-energy window stands on the enthalpy window's grid, with room for
// its longer captions.
const MemberRow kMembers[] = {
    {"Entropy", 455, 650, Globals::kExcessEntropy,
     {120, 0, 115, 100, 275, "Maxwell Relations", 170, Entropy_148, 220, 148, 55, 240, 85,
      435, 415, 155, 443, 130, 175, 310, 75, "StaticText1", "StaticText15", 165, 595},
     "J /mol·K", "Entropy", "EntropyText", nullptr, "Ideal Entropy", "IdealEntropyText",
     "Excess Entropy", "ExcessEntropyText", "StaticText13", "StaticText14",
     {483, 518, 553}, 30, 130, 130, 75, 25},
    {"Helmholtz Energy", 460, 650, Globals::kExcessHelmholtz,
     {120, 0, 110, 95, 275, "Differential Form", 160, Helmholtz_127, 205, 127, 55, 205, 85,
      430, 420, 155, 438, 130, 235, 365, 70, "StaticText2", "StaticText16", 170, 590},
     "J /mol", "Helmholtz Energy", "EntropyText", "StaticText1", "Ideal Helmholtz Energy", "IdealHelmholtzText",
     "Excess Helmholtz Energy", "ExcessHelmholtzText", "StaticText14", "StaticText15",
     {478, 513, 548}, 55, 160, 200, 70, 20},
    {"Internal Energy", 455, 650, Globals::kExcessEnergy,
     {120, 5, 105, 90, 275, "Differential Form", 155, Energy_215, 195, 215, 55, 280, 84,
      435, 415, 155, 443, 150, 220, 350, 80, "StaticText2", "StaticText15", 170, 595},
     "J /mol", "Internal Energy", "IntEnergyText", "StaticText1", "Ideal Internal Energy", "IdealInternalText",
     "Excess Internal Energy", "ExcessInternalText", "StaticText13", "StaticText14",
     {483, 518, 553}, 55, 140, 180, 70, 25},
    {"Enthalpy", 455, 620, Globals::kExcessEnthalpy,
     {90, 0, 105, 90, 245, "Definition", 100, Enthalpy_161, 155, 161, 25, 188, 50,
      405, 415, 155, 412, 140, 190, 325, 75, "StaticText2", "StaticText15", 170, 565},
     "J /mol", "Enthalpy", "EnthalpyText", "StaticText1", "Ideal Enthalpy", "IdealEnthalpyText",
     "Excess Enthalpy", "ExcessEnthalpyText", "StaticText13", "StaticText14",
     {452, 487, 522}, 55, 100, 140, 75, 25},
    {"Gibbs Free Energy", 470, 610, Globals::kExcessGibbs,
     {90, 0, 105, 90, 245, "Definition", 100, Gibbs_214, 150, 214, 25, 192, 50,
      405, 430, 155, 412, 140, 205, 340, 75, "StaticText2", "StaticText15", 170, 565},
     "J /mol", "Gibbs Energy", "GibbsText", "StaticText1", "Ideal Gibbs Energy", "GibbsExcessText",
     "Excess Gibbs Energy", "GibbsExcessText1", "StaticText13", "StaticText14",
     {452, 487, 522}, 55, 110, 165, 75, 25},
};

const MemberRow& RowOf(ThermoFunctionWindow::Member member) { return kMembers[int(member)]; }

std::vector<Control> MemberTable(const MemberRow& m)
{
    const ThermoGrid& g = m.grid;
    const auto inFrame = [](Control row) { return row.Size(16).In("RoundRectangle1"); };
    std::vector<Control> rows;
    if (m.deltaName) rows.push_back(inFrame(StaticText(m.deltaName, "∆", 30, m.rowTop[0] - 4, 20, 30)).Size(24));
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
    return ThermoTable(g, rows,
                       {"RoundRectangle1", "Result", "StaticText7", "StaticText8", "MolarVolume", "Result1",
                        "StaticText9", m.totalName, m.deltaName, m.idealUnitName, m.excessUnitName, "Result2",
                        m.idealName, "Result3", m.excessName},
                       {"StaticText10", "StaticText12", "Clear", g.footnoteName, g.noteName, "Canvas1"});
}

}  // namespace

ThermoFunctionWindow::ThermoFunctionWindow(Member member)
    : ThermoRootsWindow({.title = RowOf(member).title, .width = RowOf(member).width,
                         .height = RowOf(member).height, .placement = Placement::Centred},
                        MemberTable(RowOf(member))),
      kind_(RowOf(member).kind)
{
}

void ThermoFunctionWindow::EmptyValues()
{
    for (const char* name : {"Result1", "Result2", "Result3"}) SetText(name, QString());
}

bool ThermoFunctionWindow::ShowAt(double V)
{
    using namespace Globals;
    const StateFunctionParts parts = StateFunctionAtRoot(kind_, fraction, TempKelvin, PresMPa, V);
    if (!parts.state) return false;
    SetNumber("Result1", parts.total);
    if (parts.split) {
        SetNumber("Result2", parts.ideal);
        SetNumber("Result3", parts.excess);
    } else {
        // A species present has no state of its own at (T, P): the total
        // stands, its split into ideal and excess part does not.
        SetText("Result2", QStringLiteral("no solution"));
        SetText("Result3", QStringLiteral("no solution"));
    }
    return true;
}
