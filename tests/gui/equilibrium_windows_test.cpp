// The bubble-dew and liquid-vapour windows as a user drives them: reached
// through the composition window and the chooser, typed into, pressed, and
// read back against the engine's own calculation.
#include <limits>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/NumberText.h"
#include "app/Registry.h"
#include "app/Start2Window.h"
#include "app/Start3Window.h"
#include "support/EngineFixtures.h"
#include "support/WindowTesting.h"
#include "windows/equilibrium/BubbleDewPoint.h"
#include "windows/equilibrium/LiquidVapourEq.h"
#include "windows/equilibrium/PhaseLists.h"

using testing_support::CloseByUser;
using testing_support::WindowTest;
using namespace Globals;

namespace {

const QString kNoSolution = "No solution, adjust First Approach and try again";

void Press(Window* w, const char* button) { QTest::mouseClick(w->Button(button), Qt::LeftButton); }

void Type(Window* w, const char* field, const char* text)
{
    QLineEdit* edit = w->Field(field);
    edit->setFocus();
    edit->selectAll();
    if (*text == '\0') QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

void Click(Window* w, const char* radio) { QTest::mouseClick(w->Radio(radio), Qt::LeftButton); }

/// Types a composition into the composition window and opens a procedure
/// from the chooser; returns the procedure's window.
template <class W>
W* OpenThroughChooser(std::initializer_list<std::pair<const char*, const char*>> fractions, const char* procedure)
{
    Window* fluid = Instance<Start2Window>();
    fluid->Show();
    for (auto [field, text] : fractions) Type(fluid, field, text);
    Press(fluid, "continue2");
    Window* chooser = Instance<Start3Window>();
    Click(chooser, procedure);
    Press(chooser, "PushButton1");
    return Instance<W>();
}

/// The shared arrays and scalars a press may change.
struct Shared {
    Composition x = xgas, y = ygas, z = fraction;
    SpeciesTable K = K_liq_vap, phi = Coefficient;
    double T = TempKelvin, P = PresMPa;
    std::array<std::int64_t, kSpeciesCount> counts = IntegerFraction;
    bool operator==(const Shared&) const = default;
    void Restore() const
    {
        xgas = x, ygas = y, fraction = z, K_liq_vap = K, Coefficient = phi, TempKelvin = T, PresMPa = P;
        IntegerFraction = counts;
    }
};

/// What the window writes for v in a label or field.
QString Fitted(Window* w, const char* name, double v)
{
    QWidget* control = w->Find<QWidget>(name);
    return QString::fromStdString(FittedNumberText(v, TextFits(control->font(), TextRoom(control))));
}

QStringList Column(ListBoxWidget* list, int column)
{
    QStringList cells;
    for (int row = 0; row < list->RowCount(); ++row) cells << list->Cell(row, column);
    return cells;
}

/// The result block shows exactly what the engine computed.
void ExpectShows(Window* w, const EquilibriumResult& r)
{
    EXPECT_EQ(w->Text("Answer"), Fitted(w, "Answer", r.answer));
    auto one = [&](const char* list, double v) {
        SCOPED_TRACE(list);
        EXPECT_EQ(Column(w->List(list), 0), QStringList{w->List(list)->NumberCell(0, v)});
    };
    one("ListBoxVmX", r.VmX);
    one("ListBoxVmY", r.VmY);
    one("ListBoxDX", r.densityX);
    one("ListBoxDY", r.densityY);
    QStringList names, x, y, fx, fy;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (fraction[i] == 0.0) continue;
        names << QString::fromUtf8(SpeciesName(i).data(), qsizetype(SpeciesName(i).size()));
        x << w->List("ListBoxPhaseX1")->NumberCell(1, r.x[i]);
        y << w->List("ListBoxPhaseY1")->NumberCell(1, r.y[i]);
        fx << w->List("ListBoxPhaseX2")->NumberCell(1, r.FugacityX(i));
        fy << w->List("ListBoxPhaseY2")->NumberCell(1, r.FugacityY(i));
    }
    for (const char* list : {"ListBoxPhaseX1", "ListBoxPhaseY1", "ListBoxPhaseX2", "ListBoxPhaseY2"})
        EXPECT_EQ(Column(w->List(list), 0), names);
    EXPECT_EQ(Column(w->List("ListBoxPhaseX1"), 1), x);
    EXPECT_EQ(Column(w->List("ListBoxPhaseY1"), 1), y);
    EXPECT_EQ(Column(w->List("ListBoxPhaseX2"), 1), fx);
    EXPECT_EQ(Column(w->List("ListBoxPhaseY2"), 1), fy);
}

/// No number anywhere in the result block, and the message in the status line.
void ExpectNoNumbers(Window* w, const QString& message)
{
    EXPECT_EQ(w->Text("ResultText"), message);
    EXPECT_EQ(w->Text("Answer"), "");
    for (const char* list : {"ListBoxVmX", "ListBoxDX", "ListBoxPhaseX1", "ListBoxPhaseX2", "ListBoxVmY", "ListBoxDY",
                             "ListBoxPhaseY1", "ListBoxPhaseY2"})
        EXPECT_EQ(w->List(list)->RowCount(), 0) << list;
}

/// The status line names the co-volume b [cm³/mol] that the typed molar
/// volume must exceed, to more digits than a user types, and fits its line.
void ExpectNamesCoVolume(Window* w, double b)
{
    const QString text = w->Text("ResultText");
    const QString head = "Molar Volume must exceed the co-volume, ", unit = " cm³/mol";
    ASSERT_TRUE(text.startsWith(head) && text.endsWith(unit)) << text.toStdString();
    const QString value = text.mid(head.size(), text.size() - head.size() - unit.size());
    EXPECT_NEAR(ReadNumber(value.toStdString()), b, 1e-9 * b) << text.toStdString();
    const QLabel* line = w->Label("ResultText");
    EXPECT_TRUE(TextFits(line->font(), TextRoom(line))(text.toStdString())) << text.toStdString();
}

/// The engine's result for the next press, computed on the state as it stands
/// and then undone, so that the press starts from the same state.
template <class Calculation>
EquilibriumResult Expected(Calculation calculation)
{
    const Shared before;
    const EquilibriumResult r = calculation();
    before.Restore();
    return r;
}

/// A user's bubble point at a typed temperature: the window opened on the
/// composition, " Liquid", the first approach, then "calculate"; with the
/// engine's result for that press.
struct ShownBubble {
    BubbleDewPoint* window;
    EquilibriumResult r;
};
ShownBubble BubblePressureAsTyped(std::initializer_list<std::pair<const char*, const char*>> fractions,
                                  const char* temperature)
{
    auto* bubble = OpenThroughChooser<BubbleDewPoint>(fractions, "Homogenisation");
    Type(bubble, "dataEntryTh", temperature);
    Click(bubble, "Liquid1");
    Press(bubble, "FirstApproach");
    const EquilibriumResult r = Expected([&] {
        return Homogenisation(fraction, Sought::Pressure, BulkPhase::Liquid, bubble->Number("dataEntry2"), TempKelvin);
    });
    Press(bubble, "calculate");
    return {bubble, r};
}

/// Opens the value cell of a row by clicking its name, and pastes a value
/// over its text (an empty value deletes the text).
void EditCell(ListBoxWidget* list, int row, const char* text)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QLineEdit* editor = nullptr;  // the open one; a closed editor may linger until deleted
    for (auto* field : list->viewport()->findChildren<QLineEdit*>())
        if (field->isVisible()) editor = field;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(list->visualRect(list->model()->index(row, 1)).contains(editor->geometry().center()));
    editor->selectAll();
    if (*text == '\0')
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        editor->insert(QString::fromUtf8(text));
    QTest::keyClick(editor, Qt::Key_Return);
}

int RowOf(ListBoxWidget* list, const char* name) { return int(Column(list, 0).indexOf(QString::fromUtf8(name))); }

/// Resizes the window so that its content is h high.
void ResizeContent(Window* w, int h)
{
    w->resize(w->width(), w->height() + h - w->ContentHeight());
    QCoreApplication::processEvents();
}

using EquilibriumWindows = WindowTest;

}  // namespace

TEST_F(EquilibriumWindows, BubblePointAsTheUserComputesIt)
{
    auto* w = OpenThroughChooser<BubbleDewPoint>({{"CH4number", "0.5"}, {"C2H6number", "0.5"}}, "Homogenisation");
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Bubble-Dew point");
    const Composition z = fixtures::Mix({{fixtures::CH4, 0.5}, {fixtures::C2H6, 0.5}});
    ASSERT_EQ(fraction, z);
    const auto counts = IntegerFraction;

    Click(w, "Celsius");
    EXPECT_EQ(w->Text("StaticText3"), "˚Celsius");
    Type(w, "dataEntryTh", "-123.15");
    Click(w, "Liquid1");
    Press(w, "FirstApproach");
    EXPECT_EQ(TempKelvin, -123.15 + 273.15);
    EXPECT_EQ(w->Text("dataEntry2"), Fitted(w, "dataEntry2", RaoultPressure(z, TempKelvin, 0)));
    EXPECT_EQ(Column(w->List("ListBoxPhaseX"), 0), (QStringList{"CH4", "C2H6"}));
    EXPECT_EQ(Column(w->List("ListBoxPhaseY"), 1),
              (QStringList{w->List("ListBoxPhaseY")->NumberCell(1, ygas[fixtures::CH4]),
                           w->List("ListBoxPhaseY")->NumberCell(1, ygas[fixtures::C2H6])}));

    // The user overwrites the start pressure and presses Return.
    Type(w, "dataEntry2", "0.5");
    const EquilibriumResult bubble = Expected(
        [&] { return Homogenisation(fraction, Sought::Pressure, BulkPhase::Liquid, 0.5, TempKelvin); });
    ASSERT_EQ(bubble.outcome, EquilibriumOutcome::Solution);
    QTest::keyClick(w->Field("dataEntry2"), Qt::Key_Return);
    ExpectShows(w, bubble);
    // At the point shown each species has one fugacity in both phases, to
    // the 1e-9 the search is held to.
    for (int row = 0; row < w->List("ListBoxPhaseX2")->RowCount(); ++row) {
        const double fX = ReadNumber(w->List("ListBoxPhaseX2")->Cell(row, 1).toStdString());
        const double fY = ReadNumber(w->List("ListBoxPhaseY2")->Cell(row, 1).toStdString());
        EXPECT_NEAR(fX, fY, 2e-9 * fY) << w->List("ListBoxPhaseX2")->Cell(row, 0).toStdString();
    }
    EXPECT_EQ(w->Text("ResultText"), QString("Solution after %1 iterations").arg(bubble.lastIteration));
    EXPECT_EQ(w->Text("PhaseX1"), "Phase X, solution");
    EXPECT_EQ(w->Text("PhaseY1"), "Phase Y");
    EXPECT_EQ(xgas, bubble.x);
    EXPECT_EQ(w->Text("dataEntry2"), "0.5");  // the start value stays

    // The dew point: " Vapour" marks phase Y.
    Click(w, "Vapour1");
    Press(w, "FirstApproach");
    EXPECT_EQ(w->Text("PhaseX1"), "Phase X");
    EXPECT_EQ(w->Text("Answer"), "");
    const EquilibriumResult dew = Expected([&] {
        return Homogenisation(fraction, Sought::Pressure, BulkPhase::Vapour, w->Number("dataEntry2"), TempKelvin);
    });
    Press(w, "calculate");
    ExpectShows(w, dew);
    EXPECT_EQ(w->Text("PhaseY1"), "Phase Y, solution");
    EXPECT_EQ(w->Text("PhaseX1"), "Phase X");
    EXPECT_LT(dew.answer, bubble.answer);

    // The temperature at the bubble pressure, started 5 K off.
    Click(w, "Liquid1");
    Click(w, "RadioButtonPh");
    EXPECT_EQ(w->Text("Homogen"), "Homogenization Temperature");
    EXPECT_EQ(w->Text("Dimension2"), "Kelvin");
    Type(w, "dataEntryPh", "0.548903242988");
    Press(w, "FirstApproach");
    EXPECT_EQ(w->Text("dataEntry2"), "298.15");
    EXPECT_EQ(PresMPa, 0.548903242988);
    Type(w, "dataEntry2", "145");
    Press(w, "calculate");
    EXPECT_EQ(w->Text("ResultText").left(15), "Solution after ");
    EXPECT_NEAR(w->Number("Answer"), 150.0, 1e-3);

    // The composition window's counts and fraction are untouched, and it still accepts.
    EXPECT_EQ(fraction, z);
    EXPECT_EQ(IntegerFraction, counts);
    Window* fluid = Instance<Start2Window>();
    Instance<Start3Window>()->hide();
    Press(fluid, "continue2");
    EXPECT_TRUE(Instance<Start3Window>()->isVisible());
    EXPECT_NE(fluid->Text("Sum"), "adjust fractions!");
}

TEST_F(EquilibriumWindows, SplitAsTheUserComputesIt)
{
    auto* w = OpenThroughChooser<LiquidVapourEq>(
        {{"CH4number", "0.6"}, {"C2H6number", "0.3"}, {"C3H8number", "0.1"}}, "LiquidVapour");
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Liquid-Vapour Equilibrium");
    Type(w, "dataEntry1", "180");
    Press(w, "CalFirstApproach");
    EXPECT_EQ(w->Text("dataEntry3"), "0.5");
    const double Pb = RaoultPressure(fraction, 180.0, 0), Pd = RaoultPressure(fraction, 180.0, 1);
    EXPECT_EQ(w->Text("dataEntry2"), Fitted(w, "dataEntry2", 0.5 * (Pb + Pd)));
    EXPECT_EQ(Column(w->List("ListBoxPhaseX"), 0), (QStringList{"CH4", "C2H6", "C3H8"}));

    Type(w, "dataEntry", "150");
    Type(w, "dataEntry2", "1.2");
    const EquilibriumResult split = Expected([&] { return LiquidVapourSplit(fraction, 150.0, 180.0, 1.2, 0.5); });
    ASSERT_EQ(split.outcome, EquilibriumOutcome::Solution);
    QTest::keyClick(w->Field("dataEntry"), Qt::Key_Return);
    ExpectShows(w, split);
    EXPECT_EQ(Column(w->List("ListBoxFracX"), 0), QStringList{w->List("ListBoxFracX")->NumberCell(0, 1.0 - split.alpha)});
    EXPECT_EQ(Column(w->List("ListBoxFracY"), 0), QStringList{w->List("ListBoxFracY")->NumberCell(0, split.alpha)});
    EXPECT_EQ(w->Text("ResultText"), QString("Solution after %1 iterations").arg(split.lastIteration));
    EXPECT_EQ(w->Text("PhaseX1"), "Phase X");  // this window's headings never change

    // A temperature in ˚C: 180 K typed as −93.15 gives the same split.
    Click(w, "Celsius");
    EXPECT_EQ(w->Text("StaticText3"), "˚Celsius");
    EXPECT_EQ(w->Text("dataEntry1"), "180");
    Type(w, "dataEntry1", "-93.15");
    Press(w, "CalFirstApproach");
    EXPECT_NEAR(TempKelvin, 180.0, 1e-12);
    EXPECT_EQ(w->List("ListBoxVmX")->RowCount(), 0);
    EXPECT_EQ(w->List("ListBoxFracY")->RowCount(), 0);
    EXPECT_EQ(w->Text("Answer"), "");
}

TEST_F(EquilibriumWindows, ASplitIsFoundWhateverTheBubbleDewWindowLeftInTheSharedList)
{
    // The split window's first approach, then a bubble pressure in the
    // bubble-dew window, whose search leaves its own K in the shared list,
    // then "calculate" in the split window: the same split as without the
    // bubble pressure between, 2.29196108 MPa.
    auto* split = OpenThroughChooser<LiquidVapourEq>({{"H2Onumber", "0.591075241393"},
                                                      {"CO2number", "0.030122881811"},
                                                      {"NH3number", "0.07750532576"},
                                                      {"COnumber", "0.13494107311"},
                                                      {"nC5H12number", "0.034308505951"},
                                                      {"nC8H18number", "0.026652797823"},
                                                      {"nC9H20number", "0.105394174152"}},
                                                     "LiquidVapour");
    Type(split, "dataEntry1", "388.127718376649");
    Press(split, "CalFirstApproach");
    Type(split, "dataEntry", "401.23485581");
    const EquilibriumResult alone = Expected([&] {
        return LiquidVapourSplit(fraction, 401.23485581, 388.127718376649, split->Number("dataEntry2"), 0.5);
    });
    ASSERT_TRUE(alone.HasNumbers());
    EXPECT_NEAR(alone.answer, 2.29196108, 5e-8);
    const SpeciesTable own = K_liq_vap;

    Window* chooser = Instance<Start3Window>();
    Click(chooser, "Homogenisation");
    Press(chooser, "PushButton1");
    auto* bubble = Instance<BubbleDewPoint>();
    Type(bubble, "dataEntryTh", "343.68141227597653");
    Click(bubble, "Liquid1");
    Press(bubble, "FirstApproach");
    Press(bubble, "calculate");
    ASSERT_NE(K_liq_vap, own) << "the bubble-dew window left the shared list as it was";

    split->Show();
    Press(split, "calculate");
    EXPECT_EQ(split->Text("Answer"), Fitted(split, "Answer", alone.answer));
    EXPECT_EQ(split->Text("ResultText"), QString("Solution after %1 iterations").arg(alone.lastIteration));
}

TEST_F(EquilibriumWindows, ListEditsWriteOneElementFromEitherWindow)
{
    auto* bubble = OpenThroughChooser<BubbleDewPoint>(
        {{"CH4number", "0.7"}, {"iC4H10number", "0.2"}, {"nC10H22number", "0.1"}}, "Homogenisation");
    const Shared start;
    Type(bubble, "dataEntryTh", "250");
    Press(bubble, "FirstApproach");
    ListBoxWidget* bx = bubble->List("ListBoxPhaseX");
    ListBoxWidget* by = bubble->List("ListBoxPhaseY");
    ASSERT_EQ(bx->RowCount(), 3);

    struct Edit {
        ListBoxWidget* list;
        const char* species;
        int index;
        Composition* phase;
    };
    auto* split = OpenThroughChooser<LiquidVapourEq>({}, "LiquidVapour");
    Type(split, "dataEntry1", "250");
    Press(split, "CalFirstApproach");
    ListBoxWidget* lx = split->List("ListBoxPhaseX");
    ListBoxWidget* ly = split->List("ListBoxPhaseY");
    for (const Edit& e : {Edit{bx, "CH4", 9, &xgas}, Edit{by, "i-C4H10", 12, &ygas}, Edit{lx, "n-C10H22", 20, &xgas},
                          Edit{ly, "CH4", 9, &ygas}}) {
        SCOPED_TRACE(e.species);
        const Shared before;
        EditCell(e.list, RowOf(e.list, e.species), "0.25");
        Composition expected = e.phase == &xgas ? before.x : before.y;
        expected[e.index] = 0.25;
        EXPECT_EQ(*e.phase, expected);
        EXPECT_EQ(e.phase == &xgas ? ygas : xgas, e.phase == &xgas ? before.y : before.x);
        EXPECT_EQ(K_liq_vap, before.K);
        EXPECT_EQ(e.list->Cell(RowOf(e.list, e.species), 1), "0.25");
    }

    // A value beyond the double range is not stored; an empty one stores 0.
    const Shared before;
    EditCell(bx, 0, "1e400");
    EXPECT_EQ(xgas, before.x);
    EditCell(bx, 0, "");
    EXPECT_EQ(xgas[fixtures::CH4], 0.0);

    // A click below the last row opens nothing and changes nothing.
    const Shared beforeClick;
    QTest::mouseClick(bx->viewport(), Qt::LeftButton, {}, QPoint(20, bx->viewport()->height() - 2));
    EXPECT_EQ(Shared{}, beforeClick);

    // The split does not read the edited arrays: the same fields give the same result.
    Type(split, "dataEntry", "300");
    const SpeciesTable K = K_liq_vap;
    Press(split, "calculate");
    const QString answer = split->Text("Answer");
    K_liq_vap = K;
    EditCell(lx, 0, "0.9");
    Press(split, "calculate");
    EXPECT_EQ(split->Text("Answer"), answer);

    // Nothing here touched the composition or its counts.
    EXPECT_EQ(fraction, start.z);
    EXPECT_EQ(IntegerFraction, start.counts);
}

TEST_F(EquilibriumWindows, BadInputShowsItsMessageAndNoNumbers)
{
    // "calculate" right after start-up: no first approach has run. The
    // split needs none (the second route splits the fluid at the typed
    // temperature and volume); the homogenisation has no fixed temperature.
    auto* bubble = OpenThroughChooser<BubbleDewPoint>({{"CH4number", "0.5"}, {"C2H6number", "0.5"}}, "Homogenisation");
    auto* split = OpenThroughChooser<LiquidVapourEq>({}, "LiquidVapour");
    Type(split, "dataEntry", "300");
    Type(split, "dataEntry1", "150");
    Type(split, "dataEntry2", "0.5");
    Type(split, "dataEntry3", "0.5");
    const EquilibriumResult startUp = Expected([&] { return LiquidVapourSplit(fraction, 300.0, 150.0, 0.5, 0.5); });
    ASSERT_EQ(startUp.outcome, EquilibriumOutcome::Solution);
    Press(split, "calculate");
    ExpectShows(split, startUp);
    Type(bubble, "dataEntry2", "0.5");
    Press(bubble, "calculate");
    ExpectNoNumbers(bubble, kNoSolution);

    // A start that is no positive number starts no secant: the second route
    // finds the same bubble point as a good start.
    Type(bubble, "dataEntryTh", "150");
    Press(bubble, "FirstApproach");
    Type(bubble, "dataEntry2", "0.5");
    Press(bubble, "calculate");
    const QString good = bubble->Text("Answer");
    ASSERT_NE(good, "");
    for (const char* start : {"", "0", "-0.5", "abc", "1e400"}) {
        SCOPED_TRACE(start);
        Type(bubble, "dataEntry2", start);
        Press(bubble, "calculate");
        EXPECT_EQ(bubble->Text("ResultText").left(15), "Solution after ");
        EXPECT_NEAR(bubble->Number("Answer"), ReadNumber(good.toStdString()), 1e-9 * bubble->Number("Answer"));
    }

    // The split: no molar volume or temperature, or a bad start.
    Type(split, "dataEntry1", "150");
    Press(split, "CalFirstApproach");
    // A molar volume at or below the co-volume is named as the cause with
    // the co-volume's value; a temperature that is no positive number, or a
    // molar volume that is no number, keeps the plain rule.
    const QString noState = "Molar Volume and Temperature must be positive numbers";
    struct Case {
        const char* field;
        const char* text;
        bool belowCoVolume;
    } cases[] = {
        {"dataEntry", "", true},      {"dataEntry", "0", true},      {"dataEntry", "-300", true},
        {"dataEntry", "10", true},    {"dataEntry", "1e-300", true}, {"dataEntry", "1e400", false},
        {"dataEntry1", "", false},    {"dataEntry1", "-150", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text);
        Type(split, "dataEntry", "300");
        Type(split, "dataEntry1", "150");
        Type(split, "dataEntry2", "0.5");
        Type(split, "dataEntry3", "0.5");
        Press(split, "calculate");
        ASSERT_NE(split->Text("Answer"), "");
        const Shared before;
        Type(split, c.field, c.text);
        Press(split, "calculate");
        if (c.belowCoVolume)
            ExpectNamesCoVolume(split, bMixture(fraction));
        else
            EXPECT_EQ(split->Text("ResultText"), noState);
        ExpectNoNumbers(split, split->Text("ResultText"));
        EXPECT_EQ(split->List("ListBoxFracX")->RowCount(), 0);
        EXPECT_EQ(split->List("ListBoxFracY")->RowCount(), 0);
        EXPECT_EQ(Shared{}, before);
    }

    // A cleared composition: nothing to split or to homogenise.
    Window* fluid = Instance<Start2Window>();
    Press(fluid, "Clear");
    Press(fluid, "continue2");
    ASSERT_EQ(fraction, Composition{});
    Type(split, "dataEntry", "300");
    Type(split, "dataEntry1", "150");
    Press(split, "CalFirstApproach");
    EXPECT_EQ(split->List("ListBoxPhaseX")->RowCount(), 0);
    Type(split, "dataEntry2", "0.5");
    Press(split, "calculate");
    ExpectNoNumbers(split, kNoSolution);
    Click(bubble, "RadioButtonTh");
    Type(bubble, "dataEntryTh", "150");
    Press(bubble, "FirstApproach");
    Type(bubble, "dataEntry2", "0.5");
    Press(bubble, "calculate");
    ExpectNoNumbers(bubble, kNoSolution);
}

TEST_F(EquilibriumWindows, ASplitBelowTheCoVolumeNamesIt)
{
    // Methane with a tenth of decane has a co-volume of about 43 cm³/mol:
    // 20 cm³/mol at 350 K is no state, and the molar volume is the cause.
    auto* split = OpenThroughChooser<LiquidVapourEq>({{"CH4number", "0.9"}, {"nC10H22number", "0.1"}}, "LiquidVapour");
    Type(split, "dataEntry", "20");
    Type(split, "dataEntry1", "350");
    Press(split, "CalFirstApproach");
    Press(split, "calculate");
    const double b = bMixture(fraction);
    ASSERT_NEAR(b, 43.06, 0.01);
    ExpectNamesCoVolume(split, b);
    ExpectNoNumbers(split, split->Text("ResultText"));
    // The same temperature typed in degrees Celsius.
    Click(split, "Celsius");
    Type(split, "dataEntry1", "76.85");
    Press(split, "calculate");
    ExpectNamesCoVolume(split, b);
    // Where the temperature is a cause too, the plain rule stands.
    Type(split, "dataEntry1", "-300");
    Press(split, "calculate");
    ExpectNoNumbers(split, "Molar Volume and Temperature must be positive numbers");
}

TEST_F(EquilibriumWindows, PointsTheSecantMissesAreShownAsAnyOther)
{
    // The bubble point of ethane + propane at 280 K: the secant from the
    // window's first approach ends on one phase near 2.84 MPa; the window
    // shows the point the classical route finds, 1.5680 MPa.
    const auto [bubble, r] = BubblePressureAsTyped({{"C2H6number", "0.5"}, {"C3H8number", "0.5"}}, "280");
    ASSERT_EQ(r.outcome, EquilibriumOutcome::Solution);
    ExpectShows(bubble, r);
    EXPECT_NEAR(bubble->Number("Answer"), 1.5680, 1e-4);
    EXPECT_EQ(bubble->Text("ResultText"), QString("Solution after %1 iterations").arg(r.lastIteration));
    EXPECT_EQ(bubble->Text("PhaseX1"), "Phase X, solution");

    // The natural gas at 250 K and 300 cm³/mol splits at about 5.0 MPa;
    // its carbon dioxide is shared between the phases nearly alike.
    auto* split = OpenThroughChooser<LiquidVapourEq>({{"C2H6number", "0.07"}, {"C3H8number", "0.03"},
                                                      {"N2number", "0.01"}, {"CO2number", "0.02"},
                                                      {"CH4number", "0.85"}, {"nC4H10number", "0.02"}},
                                                     "LiquidVapour");
    Type(split, "dataEntry1", "250");
    Press(split, "CalFirstApproach");
    Type(split, "dataEntry", "300");
    const EquilibriumResult s = Expected([&] {
        return LiquidVapourSplit(fraction, 300.0, 250.0, split->Number("dataEntry2"), split->Number("dataEntry3"));
    });
    Press(split, "calculate");
    ASSERT_EQ(s.outcome, EquilibriumOutcome::Solution);
    ExpectShows(split, s);
    EXPECT_NEAR(split->Number("Answer"), 5.0, 0.05);
    EXPECT_EQ(Column(split->List("ListBoxFracY"), 0), QStringList{split->List("ListBoxFracY")->NumberCell(0, s.alpha)});
}

TEST_F(EquilibriumWindows, ABubbleOfSmallerMolarVolumeIsMarked)
{
    // Methane + n-nonane at 243.104 K: the liquid is 100.21 cm³/mol and
    // 0.62 g/cm³, its bubble of nearly pure methane 82.60 cm³/mol and
    // 0.19 g/cm³. In " Liquid" the bubble point is shown, with the phase of
    // smaller molar volume, Y, marked.
    const auto [bubble, r] = BubblePressureAsTyped({{"CH4number", "0.592"}, {"nC9H20number", "0.408"}}, "243.104");
    ASSERT_EQ(r.outcome, EquilibriumOutcome::Solution);
    ExpectShows(bubble, r);
    EXPECT_NEAR(bubble->Number("Answer"), 14.62, 0.01);
    EXPECT_EQ(bubble->Text("PhaseX1"), "Phase X");
    EXPECT_EQ(bubble->Text("PhaseY1"), "Phase Y, solution");
}

TEST_F(EquilibriumWindows, AFirstApproachOfNoStateChangesNothingAndLeavesNoResult)
{
    // A good first approach at 150 K (or 0.5 MPa) and its bubble point,
    // then a temperature or pressure that defines no state, an empty or
    // unreadable one in K (read as 0 K) among them: the window says so in its
    // status line alone, keeps the lists, the start value and the shared
    // state of the good first approach, shows no result beside the message,
    // and "calculate" refuses too until a first approach is accepted.
    auto* bubble = OpenThroughChooser<BubbleDewPoint>({{"CH4number", "0.5"}, {"C2H6number", "0.5"}}, "Homogenisation");
    Click(bubble, "Liquid1");
    struct Case {
        const char* radio;
        const char* unit;
        const char* good;
        std::vector<const char*> refused;
    };
    const Case cases[] = {
        {"RadioButtonTh", "Kelvin", "150", {"1e-310", "1e400", "-5", "0", "", "abc"}},
        {"RadioButtonTh", "Celsius", "-123.15", {"-273.15", "1e400"}},
        {"RadioButtonPh", "Kelvin", "0.5", {"1e-310", "1e400", "-5", "0", ""}},
    };
    for (const Case& c : cases) {
        const char* field = std::string(c.radio) == "RadioButtonTh" ? "dataEntryTh" : "dataEntryPh";
        for (const char* text : c.refused) {
            SCOPED_TRACE(std::string(field) + " in " + c.unit + " = \"" + text + "\"");
            Click(bubble, c.radio);
            Click(bubble, c.unit);
            Type(bubble, field, c.good);
            Press(bubble, "FirstApproach");
            ASSERT_EQ(bubble->Text("ResultText"), "");
            if (std::string(c.radio) == "RadioButtonPh") Type(bubble, "dataEntry2", "145");
            Press(bubble, "calculate");
            ASSERT_EQ(bubble->Text("ResultText").left(15), "Solution after ");
            ASSERT_EQ(bubble->Text("PhaseX1"), "Phase X, solution");
            const QString answer = bubble->Text("Answer");
            const Shared before;
            const QString start = bubble->Text("dataEntry2");
            const QStringList xs = Column(bubble->List("ListBoxPhaseX"), 1);
            const QStringList ys = Column(bubble->List("ListBoxPhaseY"), 1);

            Type(bubble, field, text);
            Press(bubble, "FirstApproach");
            ExpectNoNumbers(bubble, kNoSolution);
            EXPECT_EQ(bubble->Text("PhaseX1"), "Phase X");
            EXPECT_EQ(bubble->Text("PhaseY1"), "Phase Y");
            EXPECT_EQ(Shared{}, before);
            EXPECT_EQ(bubble->Text("dataEntry2"), start);
            EXPECT_EQ(Column(bubble->List("ListBoxPhaseX"), 1), xs);
            EXPECT_EQ(Column(bubble->List("ListBoxPhaseY"), 1), ys);
            // Not the last accepted question answered again beside the field.
            Press(bubble, "calculate");
            ExpectNoNumbers(bubble, kNoSolution);
            EXPECT_EQ(bubble->Text("PhaseX1"), "Phase X");
            EXPECT_EQ(Shared{}, before);

            // An accepted first approach lifts the refusal.
            Type(bubble, field, c.good);
            Press(bubble, "FirstApproach");
            if (std::string(c.radio) == "RadioButtonPh") Type(bubble, "dataEntry2", "145");
            Press(bubble, "calculate");
            EXPECT_EQ(bubble->Text("Answer"), answer);
        }
    }

    // The liquid-vapour first approach refuses alike: no Raoult pressure
    // computed at 0 K, typed or read from an empty field in K, nothing
    // filled, nothing stored.
    auto* split = OpenThroughChooser<LiquidVapourEq>({{"CH4number", "0.5"}, {"C2H6number", "0.5"}}, "LiquidVapour");
    const std::pair<const char*, std::vector<const char*>> units[] = {
        {"Kelvin", {"", "abc", "0", "nan", "inf", "1e400", "-5"}},
        {"Celsius", {"1e400", "-273.15"}},
    };
    for (const auto& [unit, refused] : units) {
        for (const char* text : refused) {
            SCOPED_TRACE(std::string(unit) + " \"" + text + "\"");
            Click(split, unit);
            Type(split, "dataEntry1", std::string(unit) == "Kelvin" ? "223.15" : "-50");
            Press(split, "CalFirstApproach");
            Type(split, "dataEntry", "300");
            Press(split, "calculate");
            ASSERT_EQ(split->Text("ResultText").left(15), "Solution after ");
            const Shared before;
            const QString start = split->Text("dataEntry2"), alpha = split->Text("dataEntry3");
            const QStringList xs = Column(split->List("ListBoxPhaseX"), 1);

            Type(split, "dataEntry1", text);
            Press(split, "CalFirstApproach");
            ExpectNoNumbers(split, kNoSolution);
            EXPECT_EQ(split->List("ListBoxFracX")->RowCount(), 0);
            EXPECT_EQ(split->List("ListBoxFracY")->RowCount(), 0);
            EXPECT_EQ(Shared{}, before);
            EXPECT_EQ(split->Text("dataEntry2"), start);
            EXPECT_EQ(split->Text("dataEntry3"), alpha);
            EXPECT_EQ(Column(split->List("ListBoxPhaseX"), 1), xs);
        }
    }
}

TEST_F(EquilibriumWindows, AnEmptyCelsiusTemperatureIsZeroCelsius)
{
    // "in ˚C" on and the temperature field empty or unreadable: read as 0 ˚C,
    // each window goes on at 273.15 K and shows what a typed "0" shows, from
    // the first approach to the calculation.
    auto* bubble = OpenThroughChooser<BubbleDewPoint>({{"C3H8number", "0.5"}, {"nC4H10number", "0.5"}}, "Homogenisation");
    auto* split = OpenThroughChooser<LiquidVapourEq>({{"C3H8number", "0.5"}, {"nC4H10number", "0.5"}}, "LiquidVapour");
    Click(bubble, "Liquid1");
    Type(split, "dataEntry", "300");
    const struct {
        Window* w;
        const char *field, *firstApproach;
    } windows[] = {{bubble, "dataEntryTh", "FirstApproach"}, {split, "dataEntry1", "CalFirstApproach"}};
    for (const auto& [w, field, firstApproach] : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        Click(w, "Celsius");
        // What the window shows after each press, the typed field aside.
        const auto showing = [&, w = w, field = field] {
            QStringList shown;
            for (auto* label : w->findChildren<QLabel*>()) shown << label->objectName() + ": " + label->text();
            for (auto* edit : w->findChildren<QLineEdit*>())
                if (edit->objectName() != field) shown << edit->objectName() + ": " + edit->text();
            for (auto* list : w->findChildren<ListBoxWidget*>())
                for (int column = 0; column < list->columnCount(); ++column)
                    shown << list->objectName() + ": " + Column(list, column).join(" | ");
            return shown;
        };
        const auto walk = [&](const char* text) {
            Type(w, field, text);
            Press(w, firstApproach);
            EXPECT_EQ(TempKelvin, 273.15);
            const QStringList first = showing();
            Press(w, "calculate");
            return std::pair{first, showing()};
        };
        const auto typedZero = walk("0");
        ASSERT_EQ(w->Text("ResultText").left(15), "Solution after ");
        for (const char* text : {"", "abc"}) {
            SCOPED_TRACE(std::string("\"") + text + "\"");
            EXPECT_EQ(walk(text), typedZero);
        }
    }
}

TEST_F(EquilibriumWindows, RadiosPicturesClearAndReopening)
{
    auto* w = OpenThroughChooser<BubbleDewPoint>({{"CH4number", "0.5"}, {"C2H6number", "0.5"}}, "Homogenisation");
    EXPECT_TRUE(w->IsOn("RadioButtonTh"));
    EXPECT_TRUE(w->IsOn("Kelvin"));
    EXPECT_FALSE(w->IsOn("Vapour1") || w->IsOn("Liquid1"));
    EXPECT_FALSE(w->Picture("ImageWell3")->isVisible() || w->Picture("ImageWell4")->isVisible());
    EXPECT_EQ(w->Picture("ImageWell3")->Picture(), nullptr);
    EXPECT_NE(w->Picture("ImageWell4")->Picture(), nullptr);

    Click(w, "Vapour1");
    EXPECT_TRUE(w->Picture("ImageWell4")->isVisible());
    EXPECT_FALSE(w->Picture("ImageWell3")->isVisible());
    Click(w, "Liquid1");
    EXPECT_TRUE(w->Picture("ImageWell3")->isVisible());
    EXPECT_FALSE(w->Picture("ImageWell4")->isVisible());

    // Choosing the given quantity empties the other field; ˚C relabels only its own unit.
    Type(w, "dataEntryTh", "150");
    Click(w, "RadioButtonPh");
    EXPECT_EQ(w->Text("dataEntryTh"), "");
    EXPECT_EQ(w->Text("Dimension"), "Kelvin");
    Type(w, "dataEntryPh", "1");
    Click(w, "Celsius");
    EXPECT_EQ(w->Text("Dimension"), "Kelvin");
    Click(w, "RadioButtonTh");
    EXPECT_EQ(w->Text("dataEntryPh"), "");
    EXPECT_EQ(w->Text("Homogen2"), "Homogenization Pressure");
    EXPECT_EQ(w->Text("Dimension"), "MPa");
    Click(w, "Kelvin");

    Type(w, "dataEntryTh", "150");
    Press(w, "FirstApproach");
    Press(w, "calculate");
    ASSERT_EQ(w->Text("PhaseX1"), "Phase X, solution");
    const Shared before;
    Press(w, "Clear");
    EXPECT_EQ(Shared{}, before);
    for (const char* field : {"dataEntryTh", "dataEntryPh", "dataEntry2", "Answer", "ResultText"})
        EXPECT_EQ(w->Text(field), "") << field;
    EXPECT_FALSE(w->IsOn("Vapour1") || w->IsOn("Liquid1"));
    EXPECT_FALSE(w->Picture("ImageWell3")->isVisible() || w->Picture("ImageWell4")->isVisible());
    EXPECT_EQ(w->List("ListBoxPhaseX")->RowCount(), 0);
    EXPECT_EQ(w->List("ListBoxPhaseY2")->RowCount(), 0);
    EXPECT_EQ(w->Text("PhaseX1"), "Phase X, solution");  // stays until the next press

    // Closed and reopened: a fresh window over the same shared arrays.
    CloseByUser(w);
    auto* again = OpenThroughChooser<BubbleDewPoint>({}, "Homogenisation");
    EXPECT_NE(again->Text("PhaseX1"), "Phase X, solution");
    EXPECT_EQ(again->List("ListBoxPhaseX")->RowCount(), 0);
    EXPECT_EQ(xgas, before.x);
    EXPECT_EQ(K_liq_vap, before.K);

    auto* split = OpenThroughChooser<LiquidVapourEq>({}, "LiquidVapour");
    Type(split, "dataEntry", "300");
    Type(split, "dataEntry1", "150");
    Press(split, "CalFirstApproach");
    Press(split, "calculate");
    ASSERT_NE(split->Text("Answer"), "");
    Click(split, "Celsius");
    const Shared beforeSplitClear;
    Press(split, "Clear");
    EXPECT_EQ(Shared{}, beforeSplitClear);
    for (const char* field : {"dataEntry", "dataEntry1", "dataEntry2", "dataEntry3", "Answer", "ResultText"})
        EXPECT_EQ(split->Text(field), "") << field;
    EXPECT_EQ(split->List("ListBoxFracX")->RowCount(), 0);
    EXPECT_TRUE(split->IsOn("Celsius"));
    EXPECT_EQ(split->Text("StaticText3"), "˚Celsius");
}

TEST_F(EquilibriumWindows, PanelsScrollByTheRule)
{
    struct Case {
        WindowAccessor open;
        int height, barHeight, maximum;
    } cases[] = {
        {Accessor<BubbleDewPoint>, 400, 385, 525}, {Accessor<BubbleDewPoint>, 925, 910, 0},
        {Accessor<BubbleDewPoint>, 700, 685, 225}, {Accessor<LiquidVapourEq>, 64, 49, 771},
        {Accessor<LiquidVapourEq>, 835, 820, 0},   {Accessor<LiquidVapourEq>, 700, 685, 135},
    };
    for (const Case& c : cases) {
        Window* w = c.open();
        SCOPED_TRACE(w->windowTitle().toStdString() + " at " + std::to_string(c.height));
        const int width = w->Content()->width();
        ResizeContent(w, c.height);
        EXPECT_EQ(w->ContentHeight(), c.height);
        QScrollBar* bar = w->Scroll("ScrollBar1");
        EXPECT_EQ(bar->height(), c.barHeight);
        EXPECT_EQ(bar->maximum(), c.maximum);
        EXPECT_EQ(w->Content()->width(), width);
    }
    // Scrolled to its end at the opening height, the status frame of the
    // liquid-vapour window shows at window y 655 to 680.
    Window* split = Instance<LiquidVapourEq>();
    split->Scroll("ScrollBar1")->setValue(135);
    QWidget* frame = split->Find<QWidget>("RoundRectangle1");
    EXPECT_EQ(frame->mapTo(split->Content(), QPoint(0, 0)).y(), 655);
    EXPECT_EQ(split->Find<QWidget>("Rectangle1")->y(), -135);
}

TEST_F(EquilibriumWindows, PanelsOpenAtTheirTopAndTheTextsTheyAreKnownBy)
{
    // The tables themselves are walked in layout_test.cpp.
    for (WindowAccessor open : {Accessor<BubbleDewPoint>, Accessor<LiquidVapourEq>}) {
        Window* w = open();
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_EQ(w->DefaultButton(), w->Button("calculate"));
        EXPECT_EQ(w->Scroll("ScrollBar1")->pageStep(), 700);
        EXPECT_EQ(w->Scroll("ScrollBar1")->value(), 0);
    }
    Window* bubble = Instance<BubbleDewPoint>();
    EXPECT_EQ(bubble->Text("StaticText5"), "* The values in \"First Approach\" can be manually changed");
    EXPECT_EQ(bubble->Text("Vapour1"), " Vapour");
    EXPECT_EQ(bubble->Text("Liquid1"), " Liquid");
    EXPECT_EQ(bubble->Text("Celsius"), "in ˚C");
    EXPECT_EQ(bubble->Find<QWidget>("ListBoxPhaseX")->parentWidget()->objectName(), "GroupBox5");
    EXPECT_EQ(bubble->Find<QWidget>("RadioButtonTh")->parentWidget()->objectName(), "GroupBox6");
    EXPECT_EQ(bubble->Find<QWidget>("ScrollBar1")->parentWidget(), bubble->Content());
    Window* split = Instance<LiquidVapourEq>();
    EXPECT_EQ(split->Text("StaticText1"), "cm /mol");
    EXPECT_EQ(split->Text("StaticText2"), "3");
    EXPECT_EQ(split->Find<QWidget>("ListBoxPhaseY")->parentWidget()->objectName(), "FirstApproach");
}

TEST_F(EquilibriumWindows, TheStartValueTypedSteersTheSearchToTheDewPointNearIt)
{
    // A gas condensate with two dew points at 250 K: the lower one near
    // 1.87e-4 MPa and the retrograde one near 19.91 MPa. The user types a
    // start near each and finds that one; from the first approach's own
    // start, 3.60 MPa, the half-step secant goes to the retrograde one.
    auto* w = OpenThroughChooser<BubbleDewPoint>({{"CH4number", "0.85"},
                                                  {"C2H6number", "0.07"},
                                                  {"C3H8number", "0.04"},
                                                  {"nC5H12number", "0.02"},
                                                  {"nC10H22number", "0.02"}},
                                                 "Homogenisation");
    Type(w, "dataEntryTh", "250");
    Click(w, "Vapour1");
    const struct {
        const char* start;  // typed over the first approach's; none: left as it stands
        double point;       // [MPa]
    } starts[] = {{"20", 19.9102625}, {"0.01", 0.000187137179}, {"15", 19.9102625}, {nullptr, 19.9102625}};
    for (const auto& s : starts) {
        SCOPED_TRACE(s.start ? s.start : "first approach");
        Press(w, "FirstApproach");
        if (s.start) Type(w, "dataEntry2", s.start);
        const EquilibriumResult dew = Expected([&] {
            return Homogenisation(fraction, Sought::Pressure, BulkPhase::Vapour, w->Number("dataEntry2"), TempKelvin);
        });
        ASSERT_EQ(dew.outcome, EquilibriumOutcome::Solution);
        EXPECT_NEAR(dew.answer, s.point, 1e-8 * s.point);
        Press(w, "calculate");
        ExpectShows(w, dew);
        EXPECT_EQ(w->Text("ResultText"), QString("Solution after %1 iterations").arg(dew.lastIteration));
        EXPECT_EQ(w->Text("PhaseY1"), dew.solutionY ? "Phase Y, solution" : "Phase Y");
    }
}

TEST_F(EquilibriumWindows, TheDewPointShownIsWhereTheFluidFirstCondenses)
{
    // Water, carbon dioxide and octane at 5 MPa: from the first approach the
    // secant ends at 459.98 K, where a CO2-rich vapour forms from a liquid
    // already beside water. Above 524.736 K the feed is one vapour: that is
    // its dew point, shown with its heading marked.
    auto* w = OpenThroughChooser<BubbleDewPoint>(
        {{"H2Onumber", "0.3"}, {"CO2number", "0.3"}, {"nC8H18number", "0.4"}}, "Homogenisation");
    Click(w, "RadioButtonPh");
    Type(w, "dataEntryPh", "5");
    Click(w, "Vapour1");
    Press(w, "FirstApproach");
    const EquilibriumResult dew = Expected([&] {
        return Homogenisation(fraction, Sought::Temperature, BulkPhase::Vapour, w->Number("dataEntry2"), PresMPa);
    });
    Press(w, "calculate");
    ASSERT_EQ(dew.outcome, EquilibriumOutcome::Solution);
    ExpectShows(w, dew);
    EXPECT_NEAR(w->Number("Answer"), 524.7364549, 1e-6);
    EXPECT_EQ(w->Text("ResultText"), QString("Solution after %1 iterations").arg(dew.lastIteration));
    EXPECT_EQ(w->Text("PhaseY1"), "Phase Y, solution");

}

TEST_F(EquilibriumWindows, WithNeitherModeOnPhaseXIsTheFeedWhateverItsDensity)
{
    // Methane and decane from 0.05 MPa at 350 K, neither " Liquid" nor
    // " Vapour" on: the feed is phase X, the lighter, at its dew point, and
    // neither heading is marked.
    auto* w = OpenThroughChooser<BubbleDewPoint>({{"CH4number", "0.9"}, {"nC10H22number", "0.1"}}, "Homogenisation");
    Type(w, "dataEntryTh", "350");
    Press(w, "FirstApproach");
    Type(w, "dataEntry2", "0.05");
    const EquilibriumResult plain = Expected([&] {
        return Homogenisation(fraction, Sought::Pressure, BulkPhase::Unset, 0.05, TempKelvin);
    });
    Press(w, "calculate");
    ASSERT_EQ(plain.outcome, EquilibriumOutcome::Solution);
    ExpectShows(w, plain);
    EXPECT_NEAR(w->Number("Answer"), 0.03679252837, 1e-10);
    EXPECT_LT(plain.densityX, plain.densityY);
    EXPECT_EQ(w->Text("PhaseX1"), "Phase X");
    EXPECT_EQ(w->Text("PhaseY1"), "Phase Y");
}

TEST_F(EquilibriumWindows, AFlaggedDewPointThatIsTrueKeepsItsNumbers)
{
    // Nearly pure CO2: its two phases share the first species to within 1e-4,
    // so the trivial-solution test flags the dew point, but they are a
    // liquid of 35.19 and a vapour of 3981.7 cm³/mol in equilibrium.
    auto* w = OpenThroughChooser<BubbleDewPoint>({{"CO2number", "0.99998"}, {"CH4number", "0.00002"}},
                                                 "Homogenisation");
    Type(w, "dataEntryTh", "211.845");
    Click(w, "Vapour1");
    Press(w, "FirstApproach");
    const EquilibriumResult dew = Expected([&] {
        return Homogenisation(fraction, Sought::Pressure, BulkPhase::Vapour, w->Number("dataEntry2"), TempKelvin);
    });
    ASSERT_TRUE(dew.HasNumbers());
    EXPECT_EQ(dew.outcome, EquilibriumOutcome::TrivialSolution);
    EXPECT_NEAR(dew.answer, 0.414538, 1e-6);
    EXPECT_NEAR(dew.VmX, 35.19, 0.01);
    EXPECT_NEAR(dew.VmY, 3981.7, 0.1);
    Press(w, "calculate");
    ExpectShows(w, dew);
    EXPECT_EQ(w->Text("ResultText"), "Possible trivial solution, optional: adjust First Approach and try again");
    EXPECT_EQ(w->Text("PhaseX1"), "Phase X");
    EXPECT_EQ(w->Text("PhaseY1"), "Phase Y");
}

TEST_F(EquilibriumWindows, APointWhoseFugacitiesNoDoubleHoldsShowsNoNumbers)
{
    // Methane and decane at a typed 20000 MPa: the secant's bubble point at
    // 163.7 K has equal fugacities only in their logarithms, the decane's
    // coefficients beyond 1e308. The window calls it no solution and lists
    // no "inf".
    auto* w = OpenThroughChooser<BubbleDewPoint>({{"CH4number", "0.9"}, {"nC10H22number", "0.1"}}, "Homogenisation");
    Click(w, "RadioButtonPh");
    Type(w, "dataEntryPh", "20000");
    Click(w, "Liquid1");
    Press(w, "FirstApproach");
    Press(w, "calculate");
    EXPECT_FALSE(w->Text("ResultText").startsWith("Solution")) << w->Text("ResultText").toStdString();
    EXPECT_EQ(w->Text("Answer"), "");
    for (const char* list : {"ListBoxPhaseX2", "ListBoxPhaseY2"}) EXPECT_EQ(w->List(list)->RowCount(), 0) << list;
}

TEST_F(EquilibriumWindows, AFugacityNoDoubleHoldsIsListedInTheFugacityWindowsWords)
{
    // Whatever a result holds, a list shows no "inf" and no "nan": the words
    // the fugacity window writes for a value no double holds.
    auto* w = OpenThroughChooser<BubbleDewPoint>({{"CH4number", "0.9"}, {"nC10H22number", "0.1"}}, "Homogenisation");
    EquilibriumResult r;
    r.outcome = EquilibriumOutcome::Solution;
    r.T = 300.0;
    r.P = r.answer = 5.0;
    r.x = r.y = fraction;
    r.VmX = r.VmY = 100.0;
    r.phiX.fill(1.0);
    r.phiY.fill(1.0);
    r.phiX[fixtures::nC10H22] = std::numeric_limits<double>::infinity();
    r.phiY[fixtures::nC10H22] = std::numeric_limits<double>::quiet_NaN();
    PhaseLists::ShowResults(*w, r);
    EXPECT_EQ(Column(w->List("ListBoxPhaseX2"), 1).last(), "out of range");
    EXPECT_EQ(Column(w->List("ListBoxPhaseY2"), 1).last(), "no number");
    EXPECT_EQ(Column(w->List("ListBoxPhaseX2"), 1).first(), w->List("ListBoxPhaseX2")->NumberCell(1, 0.9 * 5.0));
}
