#include "windows/equilibrium/BubbleDewPoint.h"

#include "app/ComputedTemperature.h"
#include "app/ScrollPanel.h"
#include "engine/core/Constants.h"
#include "engine/core/State.h"
#include "windows/equilibrium/PhaseLists.h"

namespace {

constexpr int kPanelWidth = 620;
constexpr int kPanelHeight = 925;
constexpr int kOpeningHeight = 700;

using PhaseLists::SpeciesList;
using PhaseLists::ValueList;

}  // namespace

BubbleDewPoint::BubbleDewPoint()
    : Window(ScrollingWindowProps("Bubble-Dew point", kPanelWidth, kPanelHeight, kOpeningHeight, 400))
{
    const char* panel = "Rectangle1";
    Build({
        ScrollPanelRow(kPanelWidth, kPanelHeight),
        GroupBox("GroupBox6", "Select", 20, 15, 480, 130).Size(16).Italic().In(panel),
        RadioButton("RadioButtonTh", "Homogenization Temperature", 35, 45, 260, 25).Size(16).On().In("GroupBox6"),
        EditField("dataEntryTh", 305, 45, 100, 25).Size(16).In("GroupBox6"),
        StaticText("StaticText3", "Kelvin", 415, 45, 70, 25).Size(16).In("GroupBox6"),
        RadioButton("RadioButtonPh", "Homogenization Pressure", 35, 105, 260, 25).Size(16).In("GroupBox6"),
        EditField("dataEntryPh", 305, 105, 100, 25).Size(16).In("GroupBox6"),
        StaticText("StaticText4", "MPa", 415, 105, 70, 25).Size(16).In("GroupBox6"),
        PushButton("calculate", "calculate", 250, 500, 100, 30).Size(18).Default().In(panel),
        RadioButton("Kelvin", "in K", 527, 72, 56, 20).Size(12).On().In(panel),
        RadioButton("Celsius", "in ˚C", 527, 93, 56, 20).Size(12).In(panel),
        GroupBox("GroupBox1", "", 520, 65, 70, 54).In(panel),
        GroupBox("GroupBox7", "Mode", 20, 155, 270, 85).Size(16).Italic().In(panel),
        RadioButton("Vapour1", " Vapour", 28, 183, 110, 25).Size(16).In("GroupBox7"),
        RadioButton("Liquid1", " Liquid", 28, 206, 110, 25).Size(16).In("GroupBox7"),
        ImageWell("ImageWell3", 155, 185, 120, 45).Hidden().In("GroupBox7"),
        ImageWell("ImageWell4", 156, 185, 120, 45).Picture(PictureCatalogue::Vapour).Hidden().In("GroupBox7"),
        StaticText("MolarVolume", "Molar Volume", 20, 605, 120, 25).Size(16).In(panel),
        StaticText("Compositions", "Composition", 20, 685, 110, 25).Size(16).In(panel),
        StaticText("PhaseX1", "Phase X", 165, 580, 190, 20).Size(14).In(panel),
        StaticText("PhaseY1", "Phase Y", 390, 580, 190, 20).Size(14).In(panel),
        GroupBox("GroupBox5", "First Approach", 20, 280, 560, 190).Size(16).Italic().In(panel),
        StaticText("Homogen", "Homogenization Pressure", 30, 315, 210, 20).Size(14).In("GroupBox5"),
        EditField("dataEntry2", 250, 315, 120, 20).Size(14).In("GroupBox5"),
        StaticText("Composition", "Composition", 30, 355, 90, 20).Size(14).In("GroupBox5"),
        StaticText("PhaseX", "Phase X", 150, 355, 60, 20).Size(14).In("GroupBox5"),
        StaticText("PhaseY", "Phase Y", 370, 355, 60, 20).Size(14).In("GroupBox5"),
        SpeciesList("ListBoxPhaseX", 150, 375, "GroupBox5"),
        SpeciesList("ListBoxPhaseY", 370, 375, "GroupBox5"),
        StaticText("Dimension", "MPa", 380, 315, 50, 20).Size(14).In("GroupBox5"),
        StaticText("Homogen2", "Homogenization Pressure", 20, 545, 240, 25).Size(16).In(panel),
        StaticText("Answer", "", 270, 545, 120, 25).Size(16).In(panel),
        StaticText("Dimension2", "MPa", 400, 545, 70, 25).Size(16).In(panel),
        ValueList("ListBoxVmX", 165, 605),
        ValueList("ListBoxVmY", 390, 605),
        SpeciesList("ListBoxPhaseX1", 165, 685, panel),
        SpeciesList("ListBoxPhaseY1", 390, 685, panel),
        StaticText("Fugacity", "Fugacity (MPa)", 20, 775, 125, 25).Size(16).In(panel),
        SpeciesList("ListBoxPhaseX2", 165, 775, panel),
        SpeciesList("ListBoxPhaseY2", 390, 775, panel),
        PushButton("FirstApproach", "calculate first approach", 205, 255, 170, 25).Size(12).In(panel),
        RoundRectangle("RoundRectangle1", 20, 875, 560, 25).In(panel),
        StaticText("ResultText", "", 30, 878, 540, 19).Size(14).In("RoundRectangle1"),
        StaticText("Density", "Density", 20, 645, 120, 25).Size(16).In(panel),
        ValueList("ListBoxDX", 165, 645),
        ValueList("ListBoxDY", 390, 645),
        StaticText("StaticText5", "* The values in \"First Approach\" can be manually changed", 290, 470, 290, 15)
            .Size(10)
            .MultiLine()
            .In(panel),
        PushButton("Clear", "clear", 550, 20, 50, 20).Size(10).In(panel),
        ScrollBarRow(kPanelWidth, kPanelHeight, kOpeningHeight),
    });
    OnAction("RadioButtonTh", &BubbleDewPoint::RadioButtonTh_Action);
    OnAction("RadioButtonPh", &BubbleDewPoint::RadioButtonPh_Action);
    OnAction("calculate", &BubbleDewPoint::calculate_Action);
    OnAction("Kelvin", &BubbleDewPoint::Kelvin_Action);
    OnAction("Celsius", &BubbleDewPoint::Celsius_Action);
    OnAction("Vapour1", &BubbleDewPoint::Vapour1_Action);
    OnAction("Liquid1", &BubbleDewPoint::Liquid1_Action);
    OnCellClick("ListBoxPhaseX", &BubbleDewPoint::ListBoxPhaseX_CellClick);
    OnCellTextChange("ListBoxPhaseX", &BubbleDewPoint::ListBoxPhaseX_CellTextChange);
    OnCellClick("ListBoxPhaseY", &BubbleDewPoint::ListBoxPhaseY_CellClick);
    OnCellTextChange("ListBoxPhaseY", &BubbleDewPoint::ListBoxPhaseY_CellTextChange);
    OnAction("FirstApproach", &BubbleDewPoint::FirstApproach_Action);
    OnAction("Clear", &BubbleDewPoint::Clear_Action);
    BindScrollPanel(*this, kPanelHeight);
}

Globals::BulkPhase BubbleDewPoint::Bulk() const
{
    if (IsOn("Vapour1")) return Globals::BulkPhase::Vapour;
    if (IsOn("Liquid1")) return Globals::BulkPhase::Liquid;
    return Globals::BulkPhase::Unset;
}

Globals::Sought BubbleDewPoint::SoughtQuantity() const
{
    return IsOn("RadioButtonTh") ? Globals::Sought::Pressure : Globals::Sought::Temperature;
}

void BubbleDewPoint::RadioButtonTh_Action()
{
    if (!IsOn("RadioButtonTh")) return;
    SetText("dataEntryPh", QString());
    SetText("Homogen", "Homogenization Pressure");
    SetText("Dimension", "MPa");
    SetText("Homogen2", "Homogenization Pressure");
    SetText("Dimension2", "MPa");
}

void BubbleDewPoint::RadioButtonPh_Action()
{
    if (!IsOn("RadioButtonPh")) return;
    SetText("dataEntryTh", QString());
    SetText("Homogen", "Homogenization Temperature");
    SetText("Dimension", "Kelvin");
    SetText("Homogen2", "Homogenization Temperature");
    SetText("Dimension2", "Kelvin");
}

void BubbleDewPoint::Kelvin_Action() { ShowTypedTemperatureUnit(*this, "Kelvin", "StaticText3"); }

void BubbleDewPoint::Celsius_Action() { ShowTypedTemperatureUnit(*this, "Celsius", "StaticText3"); }

void BubbleDewPoint::Vapour1_Action()
{
    if (IsOn("Vapour1")) {
        Picture("ImageWell4")->show();
        Picture("ImageWell3")->hide();
    } else {
        Picture("ImageWell4")->hide();
    }
}

void BubbleDewPoint::Liquid1_Action()
{
    if (IsOn("Liquid1")) {
        Picture("ImageWell3")->show();
        Picture("ImageWell4")->hide();
    } else {
        Picture("ImageWell3")->hide();
    }
}

void BubbleDewPoint::ShowNoSolution()
{
    PhaseLists::ShowResults(*this, Globals::EquilibriumResult{});
    SetText("PhaseX1", "Phase X");
    SetText("PhaseY1", "Phase Y");
}

void BubbleDewPoint::FirstApproach_Action()
{
    const double T = ReadTypedKelvin(*this, "dataEntryTh");
    const Globals::EquilibriumStart s =
        Globals::BubbleDewFirstApproach(Globals::fraction, SoughtQuantity(), Bulk(), T, Number("dataEntryPh"));
    firstApproachRefused_ = !s.accepted;
    if (firstApproachRefused_) {
        ShowNoSolution();
        return;
    }
    SetText("ResultText", QString());
    SetText("PhaseX1", "Phase X");
    SetText("PhaseY1", "Phase Y");
    SetNumber("dataEntry2", s.start);
    PhaseLists::FillFirstApproach(*this, Globals::fraction, s.x, s.y);
    PhaseLists::ClearResults(*this);
    SetText("ResultText", QString());
    SetText("Answer", QString());
}

void BubbleDewPoint::calculate_Action()
{
    // The fixed temperature or pressure stored is that of an earlier first
    // approach, not of the fields beside it.
    if (firstApproachRefused_) {
        ShowNoSolution();
        return;
    }
    const Globals::Sought sought = SoughtQuantity();
    const double fixed = sought == Globals::Sought::Pressure ? Globals::TempKelvin : Globals::PresMPa;
    const Globals::EquilibriumResult r =
        Globals::Homogenisation(Globals::fraction, sought, Bulk(), Number("dataEntry2"), fixed);
    PhaseLists::ShowResults(*this, r);
    SetText("PhaseX1", r.solutionX ? "Phase X, solution" : "Phase X");
    SetText("PhaseY1", r.solutionY ? "Phase Y, solution" : "Phase Y");
}

bool BubbleDewPoint::ListBoxPhaseX_CellClick(int row, int, int, int)
{
    return PhaseLists::OpenValueCell(*this, "ListBoxPhaseX", row);
}

void BubbleDewPoint::ListBoxPhaseX_CellTextChange(int row, int)
{
    PhaseLists::StoreValueCell(*this, "ListBoxPhaseX", row, Globals::xgas);
}

bool BubbleDewPoint::ListBoxPhaseY_CellClick(int row, int, int, int)
{
    return PhaseLists::OpenValueCell(*this, "ListBoxPhaseY", row);
}

void BubbleDewPoint::ListBoxPhaseY_CellTextChange(int row, int)
{
    PhaseLists::StoreValueCell(*this, "ListBoxPhaseY", row, Globals::ygas);
}

void BubbleDewPoint::Clear_Action()
{
    SetText("dataEntryTh", QString());
    SetText("dataEntryPh", QString());
    SetText("dataEntry2", QString());
    SetText("Answer", QString());
    SetText("ResultText", QString());
    SetOn("Liquid1", false);
    SetOn("Vapour1", false);
    Picture("ImageWell3")->hide();
    Picture("ImageWell4")->hide();
    for (const char* list : {"ListBoxVmX", "ListBoxDX", "ListBoxPhaseX", "ListBoxPhaseX1", "ListBoxPhaseX2",
                             "ListBoxVmY", "ListBoxDY", "ListBoxPhaseY", "ListBoxPhaseY1", "ListBoxPhaseY2"})
        List(list)->DeleteAllRows();
}
