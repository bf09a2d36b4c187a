/*
 * Extends the roots window with an activity step. Once a molar volume root is chosen, the user
 * picks a standard state and, for the two reference-pressure states, types P(ref.); then
 * "continue" fills the activity list. The roots block comes from RootsBlock and is wired by
 * BindRootsBlock. This class adds the standard-state group, the list, and a key filter so that
 * Return inside that group presses "continue". Clearing empties the whole activity step, and a
 * root that is no state empties the list.
 */
#include "windows/fugacity/ActivityWindow.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ScrollPanel.h"
#include "engine/engine.h"
#include "windows/fugacity/ComputedText.h"

namespace {

// The panel is 465 × 800 px and opens 700 px tall, so the activity list near the bottom is reached
// by scrolling.
constexpr int kPanelWidth = 465;   // W [px]
constexpr int kPanelHeight = 800;  // H [px]
constexpr int kOpeningHeight = 700;

// Shown in the reference field when real gases at P are chosen, since that state needs no
// reference pressure.
const QString kNoEntry = QStringLiteral("  no entry  ");
// Written into the reference field when Activities refuses the reference pressure; while it
// stands, the field is read as NaN.
const QString kPutNumber = QStringLiteral("put number");

// The activity block: what the user chooses or types after the roots, and
// which "calculate molar volume" would empty again.
const char* const kActivityBlock[] = {"Choice0", "Choice1", "Choice2", "StandardChoice0", "StandardChoice1",
                                      "StandardChoice2", "dataEntry2", "PushButton1"};

}  // namespace

ActivityWindow::ActivityWindow()
    : RootsWindow(ScrollingWindowProps("Activities", kPanelWidth, kPanelHeight, kOpeningHeight, 400))
{
    const RootsBlock::Places roots = {.calculateText = "calculate molar volume", .calculateLeft = 110,
                                      .calculateTop = 120, .calculateWidth = 230, .clearLeft = 390,
                                      .container = "Rectangle1"};
    std::vector<Control> table = {ScrollPanelRow(kPanelWidth, kPanelHeight)};
    for (const Control& row : RootsBlock::Rows(roots)) table.push_back(row);
    const std::initializer_list<Control> own = {
        GroupBox("GroupBox3", "Activities", 20, 610, 420, 170).Size(18).In("Rectangle1"),
        ListBox("ListBox1", 34, 645, 390, 120).In("GroupBox3").Columns("20% 40% 40%").Headings()
            .Size(14).Italic(),
        GroupBox("GroupBox4", "select standard state conditions", 65, 380, 330, 210).Size(16).Italic()
            .In("Rectangle1"),
        RadioButton("StandardChoice0", "", 80, 413, 20, 20).In("GroupBox4").Set("standards"),
        RadioButton("StandardChoice2", "", 80, 464, 20, 20).In("GroupBox4").Set("standards"),
        RadioButton("StandardChoice1", "", 80, 439, 20, 20).In("GroupBox4").Set("standards"),
        StaticText("StandardText1", "Pure real gases at selected T and P(ref.)", 105, 439, 280, 20).Size(14)
            .In("GroupBox4"),
        StaticText("StandardText2", "Pure ideal gases at selected T and P(ref.)", 105, 464, 280, 20).Size(14)
            .In("GroupBox4"),
        StaticText("StandardText0", "Pure real gases at selected T and P", 105, 414, 280, 20).Size(14)
            .In("GroupBox4"),
        StaticText("StaticText9", "MPa", 350, 510, 35, 20).Size(14).In("GroupBox4"),
        StaticText("PressureRef", "Reference Pressure", 80, 510, 140, 20).Size(14).In("GroupBox4"),
        EditField("dataEntry2", 220, 508, 120, 25).Size(14).In("GroupBox4"),
        PushButton("PushButton1", "continue", 190, 550, 75, 25).Size(12).Default().In("GroupBox4"),
        RoundRectangle("RoundRectangle1", 20, 325, 420, 35).In("Rectangle1"),
        StaticText("Result", "", 190, 330, 120, 25).Size(16).In("RoundRectangle1"),
        StaticText("StaticText5", "cm /mol", 330, 330, 75, 25).Size(16).In("RoundRectangle1"),
        Superscript("StaticText10", "3", "StaticText5", 16, 20).Size(12).In("RoundRectangle1"),
        StaticText("MolarVolume", "Molar Volume", 30, 330, 140, 25).Size(16).In("RoundRectangle1"),
        RootsBlock::ClearButton(roots),
        ScrollBarRow(kPanelWidth, kPanelHeight, kOpeningHeight),
        RootsBlock::Footnote(roots),
    };
    // The window's own rows follow the shared roots rows, and Build runs once on the whole table
    // before any handler is bound.
    table.insert(table.end(), own.begin(), own.end());
    Build(table);
    BindRootsBlock();
    OnAction("StandardChoice0", &ActivityWindow::StandardChoice0_Action);
    OnAction("StandardChoice2", &ActivityWindow::StandardChoice2_Action);
    OnAction("StandardChoice1", &ActivityWindow::StandardChoice1_Action);
    OnAction("PushButton1", &ActivityWindow::PushButton1_Action);
    BindScrollPanel(*this, kPanelHeight);
    // Return in the activity block presses "continue", elsewhere "calculate
    // molar volume" (the window's default button).
    for (const char* name : kActivityBlock) Find<QWidget>(name)->installEventFilter(this);
}

bool ActivityWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Also called while the window is being built, before the block exists.
        const bool inBlock = std::ranges::any_of(
            kActivityBlock, [watched](const char* name) { return watched->objectName() == QLatin1String(name); });
        // Return or Enter inside the activity block clicks "continue" and is consumed, so it does
        // not go on to the default button.
        if (enter && inBlock) {
            Button("PushButton1")->click();
            return true;
        }
    }
    // Every other event, and Return outside the block, passes to the base filter.
    return Window::eventFilter(watched, event);
}

// Real gases at P fills the reference field with "no entry"; the two P(ref.) choices empty it for
// a typed value.
void ActivityWindow::StandardChoice0_Action()
{
    if (IsOn("StandardChoice0")) SetText("dataEntry2", kNoEntry);
}

void ActivityWindow::StandardChoice2_Action()
{
    if (IsOn("StandardChoice2")) SetText("dataEntry2", QString());
}

void ActivityWindow::StandardChoice1_Action()
{
    if (IsOn("StandardChoice1")) SetText("dataEntry2", QString());
}

void ActivityWindow::PushButton1_Action()
{
    using namespace Globals;
    ListBoxWidget* list = List("ListBox1");
    // The list is emptied first, so every early return below leaves it empty.
    list->DeleteAllRows();
    // Only a chosen root that is a state of the fluid, at full precision.
    const std::optional<double> V = roots_.ChosenVolume();
    if (!V) return;
    StandardState state;
    if (IsOn("StandardChoice0")) state = StandardState::RealAtP;
    else if (IsOn("StandardChoice1")) state = StandardState::RealAtPref;
    else if (IsOn("StandardChoice2")) state = StandardState::IdealAtPref;
    else return;
    // Pref is NaN when the state needs none or when the field still holds the "put number" prompt,
    // so the prompt is never parsed as a value.
    const double Pref = state == StandardState::RealAtP || Text("dataEntry2") == kPutNumber
                            ? std::numeric_limits<double>::quiet_NaN()
                            : Number("dataEntry2");
    // The rows below read the shared Activity array after this call; NoState leaves the list
    // empty, and ReferencePressure also prompts for a number.
    switch (Activities(fraction, TempKelvin, PresMPa, *V, state, Pref)) {
    case ActivityRefusal::NoState:
        return;
    case ActivityRefusal::ReferencePressure:
        SetText("dataEntry2", kPutNumber);
        return;
    case ActivityRefusal::None:
        break;
    }
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        if (fraction[i] == 0.0) continue;
        const int row = list->AddRow({QString::fromUtf8(SpeciesName(i).data(), qsizetype(SpeciesName(i).size()))});
        // The coefficient is the activity divided by the mole fraction: activity 0.12 at fraction
        // 0.4 gives 0.3. Fraction 0 is skipped above, so there is no division by zero.
        const double coefficient = Activity[i] / fraction[i];
        // isnormal rejects 0, subnormals, infinities and NaN. A NaN activity shows "no number" in
        // both cells, and every other rejection shows "out of range", even a bad coefficient
        // beside a good activity.
        if (std::isnormal(Activity[i]) && std::isnormal(coefficient)) {
            list->SetNumberCell(row, 1, Activity[i]);
            list->SetNumberCell(row, 2, coefficient);
        } else {
            const QString words = OutOfRangeWords(!std::isnan(Activity[i]));
            list->SetCell(row, 1, words);
            list->SetCell(row, 2, words);
        }
    }
}

// Unchecks all three standard states and empties the reference field, the molar volume and the
// list, so the whole activity step starts over.
void ActivityWindow::EmptyResults()
{
    for (const char* name : {"StandardChoice0", "StandardChoice1", "StandardChoice2"}) SetOn(name, false);
    SetText("dataEntry2", QString());
    SetText("Result", QString());
    List("ListBox1")->DeleteAllRows();
}

// A valid root leaves the list untouched; activities are computed only when "continue" is pressed.
void ActivityWindow::FollowUp(std::optional<double> V)
{
    // A root that is no state leaves no activities standing beside "no solution".
    if (!V) List("ListBox1")->DeleteAllRows();
}

void ActivityWindow::Event_Activate()
{
    List("ListBox1")->SetHeadings({"gas", "activity", "coefficient"});
}
