/*
 * Builds the liquid-vapour window's scrolling panel and routes its events. The First Approach
 * group is both the output of "calculate first approach" and the input of "calculate", so the user
 * can edit the start pressure, the vapour fraction and both start compositions in between.
 * Composition edits go straight into Globals::xgas and Globals::ygas. The pressure and fraction
 * are read from their fields only when "calculate" runs. Results go through the shared PhaseLists
 * helpers, and the two volume-fraction lists, which only this window has, are handled here.
 */
#include "windows/equilibrium/LiquidVapourEq.h"

#include <cmath>

#include "app/ComputedTemperature.h"
#include "app/ScrollPanel.h"
#include "engine/core/Constants.h"
#include "engine/core/State.h"
#include "engine/equilibrium/Equilibrium.h"
#include "windows/equilibrium/PhaseLists.h"

namespace {

// The panel is 600 × 835 px but the window opens 700 px tall, so the status line at top 790 is
// reached by scrolling.
constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 835;
constexpr int kOpeningHeight = 700;

using PhaseLists::SpeciesList;
using PhaseLists::ValueList;

Control Caption(const char* name, const char* text, int left, int top, int width)
{
    return StaticText(name, text, left, top, width, 25).Size(16).In("Rectangle1");
}

}  // namespace

LiquidVapourEq::LiquidVapourEq()
    : Window(ScrollingWindowProps("Liquid-Vapour Equilibrium", kPanelWidth, kPanelHeight, kOpeningHeight, 64))
{
    const char* panel = "Rectangle1";
    const char* group = "FirstApproach";
    Build({
        ScrollPanelRow(kPanelWidth, kPanelHeight),
        PushButton("calculate", "calculate", 250, 395, 100, 30).Size(18).Default().In(panel),
        Caption("MolarVolume", "Molar Volume", 20, 535, 150),
        Caption("Compositions", "Composition", 20, 605, 150),
        StaticText("PhaseX1", "Phase X", 180, 475, 60, 20).Size(14).In(panel),
        StaticText("PhaseY1", "Phase Y", 390, 475, 60, 20).Size(14).In(panel),
        GroupBox(group, "First Approach", 20, 155, 560, 215).Size(16).Italic().In(panel),
        StaticText("Pstart", "Pressure", 30, 190, 190, 20).Size(14).In(group),
        EditField("dataEntry2", 265, 190, 100, 20).Size(14).In(group),
        StaticText("Composition", "Composition", 30, 258, 100, 20).Size(14).In(group),
        StaticText("PhaseX", "Phase X", 150, 258, 60, 20).Size(14).In(group),
        StaticText("PhaseY", "Phase Y", 370, 258, 60, 20).Size(14).In(group),
        SpeciesList("ListBoxPhaseX", 150, 278, group),
        SpeciesList("ListBoxPhaseY", 370, 278, group),
        StaticText("Dimension", "MPa", 375, 190, 50, 20).Size(14).In(group),
        StaticText("FracStart", "Volume fraction of vapour phase", 30, 222, 230, 20).Size(14).In(group),
        EditField("dataEntry3", 265, 222, 100, 20).Size(14).In(group),
        Caption("ResultPressure", "Pressure", 20, 440, 100),
        Caption("Answer", "", 134, 440, 120),
        Caption("Dimension2", "MPa", 264, 440, 70),
        ValueList("ListBoxVmX", 180, 535),
        ValueList("ListBoxVmY", 390, 535),
        SpeciesList("ListBoxPhaseX1", 180, 605, panel),
        SpeciesList("ListBoxPhaseY1", 390, 605, panel),
        Caption("Fugacity", "Fugacity (MPa)", 20, 695, 150),
        SpeciesList("ListBoxPhaseX2", 180, 695, panel),
        SpeciesList("ListBoxPhaseY2", 390, 695, panel),
        Caption("MolarVolume1", "Molar Volume", 20, 20, 130),
        Caption("Temperature", "Temperature", 20, 60, 130),
        RadioButton("Kelvin", "in K", 375, 67, 56, 20).Size(12).On().In(panel),
        RadioButton("Celsius", "in ˚C", 375, 88, 56, 20).Size(12).In(panel),
        GroupBox("GroupBox1", "", 368, 60, 70, 54).In(panel),
        EditField("dataEntry", 155, 20, 120, 25).Size(16).In(panel),
        EditField("dataEntry1", 155, 60, 120, 25).Size(16).In(panel),
        Caption("StaticText1", "cm /mol", 285, 20, 80),
        Superscript("StaticText2", "3", "StaticText1", 16, 20).Size(12).In(panel),
        Caption("StaticText3", "Kelvin", 285, 60, 80),
        Caption("ResultFraction", "Volume Fraction", 20, 500, 150),
        ValueList("ListBoxFracX", 180, 500),
        ValueList("ListBoxFracY", 390, 500),
        PushButton("CalFirstApproach", "calculate first approach", 205, 130, 160, 20).Size(12).In(panel),
        RoundRectangle("RoundRectangle1", 20, 790, 560, 25).In(panel),
        StaticText("ResultText", "", 30, 793, 540, 19).Size(14).In("RoundRectangle1"),
        Caption("Density", "Density", 20, 570, 150),
        ValueList("ListBoxDX", 180, 570),
        ValueList("ListBoxDY", 390, 570),
        StaticText("StaticText4", "* The values in \"First Approach\" can be manually changed", 290, 370, 290, 15)
            .Size(10)
            .MultiLine()
            .In(panel),
        PushButton("Clear", "clear", 530, 20, 50, 20).Size(10).In(panel),
        ScrollBarRow(kPanelWidth, kPanelHeight, kOpeningHeight),
    });
    // Handlers are bound by control name, so a control renamed in the table above must be renamed
    // here too; the scroll panel is bound after Build.
    OnAction("calculate", &LiquidVapourEq::calculate_Action);
    OnCellClick("ListBoxPhaseX", &LiquidVapourEq::ListBoxPhaseX_CellClick);
    OnCellTextChange("ListBoxPhaseX", &LiquidVapourEq::ListBoxPhaseX_CellTextChange);
    OnCellClick("ListBoxPhaseY", &LiquidVapourEq::ListBoxPhaseY_CellClick);
    OnCellTextChange("ListBoxPhaseY", &LiquidVapourEq::ListBoxPhaseY_CellTextChange);
    OnAction("Kelvin", &LiquidVapourEq::Kelvin_Action);
    OnAction("Celsius", &LiquidVapourEq::Celsius_Action);
    OnAction("CalFirstApproach", &LiquidVapourEq::CalFirstApproach_Action);
    OnAction("Clear", &LiquidVapourEq::Clear_Action);
    BindScrollPanel(*this, kPanelHeight);
}

// Both unit radios share ShowTypedTemperatureUnit and the caption StaticText3; the calculate
// actions read the temperature only through ReadTypedKelvin, never Number.
void LiquidVapourEq::Kelvin_Action() { ShowTypedTemperatureUnit(*this, "Kelvin", "StaticText3"); }

void LiquidVapourEq::Celsius_Action() { ShowTypedTemperatureUnit(*this, "Celsius", "StaticText3"); }

// Adds the volume fractions only this window lists to the shared display: phase Y gets r.alpha and
// phase X the rest, so alpha 0.3 shows 0.7 under X and 0.3 under Y. A result without numbers
// empties both lists, like the eight lists PhaseLists empties.
void LiquidVapourEq::ShowResults(const Globals::EquilibriumResult& r)
{
    PhaseLists::ShowResults(*this, r);
    if (r.HasNumbers()) {
        PhaseLists::ShowValue(*this, "ListBoxFracX", 1.0 - r.alpha);
        PhaseLists::ShowValue(*this, "ListBoxFracY", r.alpha);
    } else {
        List("ListBoxFracX")->DeleteAllRows();
        List("ListBoxFracY")->DeleteAllRows();
    }
}

// Start values are computed for the overall composition Globals::fraction at the typed
// temperature; the molar volume field is not read here.
void LiquidVapourEq::CalFirstApproach_Action()
{
    const Globals::EquilibriumStart s =
        Globals::LiquidVapourFirstApproach(Globals::fraction, ReadTypedKelvin(*this, "dataEntry1"));
    if (!s.accepted) {
        // The status line alone says why; the fields and lists keep what
        // the last accepted first approach wrote.
        ShowResults(Globals::EquilibriumResult{});
        return;
    }
    // An accepted first approach clears any earlier status message, then overwrites the vapour
    // fraction, the start pressure and both start lists.
    SetText("ResultText", QString());
    SetNumber("dataEntry3", s.alpha);
    // A start pressure that is infinite or NaN leaves the pressure field empty instead of showing
    // a non-number.
    if (std::isfinite(s.start))
        SetNumber("dataEntry2", s.start);
    else
        SetText("dataEntry2", QString());
    PhaseLists::FillFirstApproach(*this, Globals::fraction, s.x, s.y);
    // Earlier answers, result lists and fractions are emptied so that no result from older start
    // values stands beside the new ones.
    SetText("Answer", QString());
    PhaseLists::ClearResults(*this);
    List("ListBoxFracX")->DeleteAllRows();
    List("ListBoxFracY")->DeleteAllRows();
}

// The start pressure and vapour fraction are taken from the First Approach fields as they stand,
// hand edits included.
void LiquidVapourEq::calculate_Action()
{
    const double Vm = Number("dataEntry"), T = ReadTypedKelvin(*this, "dataEntry1");
    const Globals::EquilibriumResult r =
        Globals::LiquidVapourSplit(Globals::fraction, Vm, T, Number("dataEntry2"), Number("dataEntry3"));
    ShowResults(r);
    // The generic kNoState line written by ShowResults is replaced with NoStateText, which names
    // the co-volume when the molar volume is the cause; this must follow ShowResults or it would
    // be overwritten.
    if (r.outcome == Globals::EquilibriumOutcome::NoState)
        SetText("ResultText", PhaseLists::NoStateText(*this, Globals::fraction, Vm, T));
}

// A click anywhere on a row opens its value cell; the column and coordinates are ignored.
bool LiquidVapourEq::ListBoxPhaseX_CellClick(int row, int, int, int)
{
    return PhaseLists::OpenValueCell(*this, "ListBoxPhaseX", row);
}

// Each edited value goes at once into Globals::xgas, matched by the species name in column 0
// rather than by the row number.
void LiquidVapourEq::ListBoxPhaseX_CellTextChange(int row, int)
{
    PhaseLists::StoreValueCell(*this, "ListBoxPhaseX", row, Globals::xgas);
}

bool LiquidVapourEq::ListBoxPhaseY_CellClick(int row, int, int, int)
{
    return PhaseLists::OpenValueCell(*this, "ListBoxPhaseY", row);
}

void LiquidVapourEq::ListBoxPhaseY_CellTextChange(int row, int)
{
    PhaseLists::StoreValueCell(*this, "ListBoxPhaseY", row, Globals::ygas);
}

// Empties the four entry fields, the answer, the status line and all twelve lists; the unit radios
// and the start-composition globals are left as they are.
void LiquidVapourEq::Clear_Action()
{
    for (const char* field : {"dataEntry", "dataEntry1", "dataEntry2", "dataEntry3"}) SetText(field, QString());
    SetText("Answer", QString());
    SetText("ResultText", QString());
    for (const char* list : {"ListBoxVmX", "ListBoxDX", "ListBoxFracX", "ListBoxPhaseX", "ListBoxPhaseX1",
                             "ListBoxPhaseX2", "ListBoxVmY", "ListBoxDY", "ListBoxFracY", "ListBoxPhaseY",
                             "ListBoxPhaseY1", "ListBoxPhaseY2"})
        List(list)->DeleteAllRows();
}
