// The set-up windows as a user goes through them: the title page, the
// mixing-rule sheet, the composition entry with its exact sum check, and on
// to the procedure chooser.
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "app/Registry.h"
#include "app/Start1Window.h"
#include "app/Start1aWindow.h"
#include "app/Start2Window.h"
#include "app/Start3Window.h"
#include "support/WindowTesting.h"

using testing_support::CloseByUser;
using testing_support::VisibleWindows;
using testing_support::WindowTest;

namespace {

// The fields by SpeciesIndex.
const char* const kFields[Globals::kSpeciesCount] = {
    "H2Onumber",    "CO2number",    "N2number",     "H2Snumber",    "NH3number",     "H2number",
    "O2number",     "COnumber",     "Arnumber",     "CH4number",    "C2H6number",    "C3H8number",
    "iC4H10number", "nC4H10number", "iC5H12number", "nC5H12number", "nC6H14number",  "nC7H16number",
    "nC8H18number", "nC9H20number", "nC10H22number",
};

bool Shown(const char* title)
{
    for (Window* window : VisibleWindows())
        if (window->windowTitle() == QString::fromUtf8(title)) return true;
    return false;
}

void Press(Window* window, const char* button) { QTest::mouseClick(window->Button(button), Qt::LeftButton); }

/// Replaces the text of a field by typing, one key at a time.
void Type(Window* window, const char* field, const char* text)
{
    QLineEdit* edit = window->Field(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

Globals::Composition Only(std::initializer_list<std::pair<int, double>> parts)
{
    Globals::Composition x{};
    for (auto [i, value] : parts) x[i] = value;
    return x;
}

using SetUpWindows = WindowTest;

TEST_F(SetUpWindows, TheUserWalksFromTheTitlePageToTheProcedureChooser)
{
    StartProgram();
    ASSERT_EQ(VisibleWindows().size(), 1u);
    Window* title = Instance<Start1Window>();
    EXPECT_TRUE(Shown("Start"));

    Press(title, "continue1");
    Window* sheet = Instance<Start1aWindow>();
    EXPECT_TRUE(Shown("van der Waals constants a and b"));

    Press(sheet, "PushButton1");
    Window* fluid = Instance<Start2Window>();
    EXPECT_TRUE(Shown("Fluid"));
    EXPECT_EQ(fluid->Text("Sum"), "0");

    Type(fluid, "N2number", "0.79");
    EXPECT_EQ(fluid->Text("Sum"), "0.79");
    Type(fluid, "O2number", "0.21");
    EXPECT_EQ(fluid->Text("Sum"), "1");
    EXPECT_FALSE(Shown("Procedures"));

    // Return in a field presses "continue".
    QTest::keyClick(fluid->Field("O2number"), Qt::Key_Return);
    EXPECT_TRUE(Shown("Procedures"));
    EXPECT_EQ(Globals::fraction, Only({{2, 0.79}, {6, 0.21}}));
    // Every window of the way stays open as it was.
    EXPECT_TRUE(Shown("Start") && Shown("van der Waals constants a and b") && Shown("Fluid"));
    EXPECT_EQ(fluid->Text("N2number"), "0.79");
    EXPECT_EQ(fluid->Text("Sum"), "1");
}

struct SumCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;  // field, text
    const char* sum;                                         // shown after typing
    bool accepted;
    Globals::Composition fraction;                           // when accepted
};

const Globals::Composition kTenths = Only({{0, 0.1}, {1, 0.1}, {2, 0.1}, {3, 0.1}, {4, 0.1}, {5, 0.1}, {6, 0.1},
                                           {7, 0.1}, {8, 0.1}, {9, 0.1}});

const SumCase kSumCases[] = {
    {"halves", {{"H2Onumber", "0.5"}, {"CH4number", "0.5"}}, "1", true, Only({{0, 0.5}, {9, 0.5}})},
    // A decimal comma counts as the point, in the sum and in the fractions.
    {"halves with a decimal comma", {{"H2Onumber", "0,5"}, {"CH4number", "0,5"}}, "1", true,
     Only({{0, 0.5}, {9, 0.5}})},
    {"a comma and a point", {{"CO2number", "0,25"}, {"CH4number", "0.7"}}, "0.95", false, {}},
    {"ten tenths",
     {{"H2Onumber", "0.1"}, {"CO2number", "0.1"}, {"N2number", "0.1"}, {"H2Snumber", "0.1"}, {"NH3number", "0.1"},
      {"H2number", "0.1"}, {"O2number", "0.1"}, {"COnumber", "0.1"}, {"Arnumber", "0.1"}, {"CH4number", "0.1"}},
     "1", true, kTenths},
    // One count short of the whole.
    {"three thirds", {{"CO2number", "0.333333333333"}, {"N2number", "0.333333333333"},
                      {"CH4number", "0.333333333333"}}, "0.999999999999", false, {}},
    // 0.0021 · 10¹² is 2099999999.9999998 as a double: truncated, one count short.
    {"more than three decimals", {{"H2Snumber", "0.0021"}, {"CH4number", "0.9979"}}, "1", true,
     Only({{3, 0.0021}, {9, 0.9979}})},
    {"no mole fractions", {{"H2Onumber", "1.5"}, {"CH4number", "-0.5"}}, "1", false, {}},
    {"text that is no number", {{"H2Onumber", "water"}, {"CH4number", "1"}}, "1", true, Only({{9, 1.0}})},
    {"a count beyond 64 bits", {{"CH4number", "1e7"}}, "adjust fractions!", false, {}},
    {"an infinite count", {{"CH4number", "1e400"}}, "adjust fractions!", false, {}},
    {"negative and beyond 64 bits", {{"H2Onumber", "-1e7"}, {"CH4number", "1e7"}}, "adjust fractions!", false, {}},
    // Two counts of 9·10¹⁸ each: their sum leaves the 64-bit range.
    {"a sum beyond 64 bits", {{"H2Onumber", "9e6"}, {"CH4number", "9e6"}}, "adjust fractions!", false, {}},
};

TEST_F(SetUpWindows, ContinueAcceptsExactlyTheCompositionsOfMoleFractionsThatAddUpToOne)
{
    const Globals::Composition before = Only({{2, 1.0}});
    for (const SumCase& c : kSumCases) {
        SCOPED_TRACE(c.name);
        EndProgram();
        Globals::fraction = before;
        Window* fluid = Instance<Start2Window>();
        for (const auto& [field, text] : c.typed) Type(fluid, field, text);
        EXPECT_EQ(fluid->Text("Sum"), c.sum);

        Press(fluid, "continue2");
        EXPECT_EQ(Shown("Procedures"), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(Globals::fraction, c.fraction);
            EXPECT_EQ(fluid->Text("Sum"), c.sum);
        } else {
            EXPECT_EQ(fluid->Text("Sum"), "adjust fractions!");
            EXPECT_EQ(Globals::fraction, before);
            // Refused again without an edit; the next edit shows the sum again.
            Press(fluid, "continue2");
            EXPECT_FALSE(Shown("Procedures"));
            EXPECT_EQ(fluid->Text("Sum"), "adjust fractions!");
            Type(fluid, "H2number", "0");
            EXPECT_EQ(fluid->Text("Sum"), c.sum);
        }
    }
}

TEST_F(SetUpWindows, EachFieldCountsItsOwnSpeciesAndTheSumFollowsEveryKey)
{
    Window* fluid = Instance<Start2Window>();
    QStringList sums;
    QLineEdit* field = fluid->Field("nC9H20number");
    for (const char key : std::string("0.25")) {
        QTest::keyClick(field, key);
        sums << fluid->Text("Sum");
    }
    EXPECT_EQ(sums, QStringList({"0", "0", "0.2", "0.25"}));
    EXPECT_EQ(Globals::IntegerFraction[19], 250000000000);
    EXPECT_EQ(Globals::IntegerFraction[20], 0);

    // Field k holds (k + 1)·10⁻⁶: each lands in the count of its own species.
    for (int k = 0; k < Globals::kSpeciesCount; ++k)
        Type(fluid, kFields[k], QByteArray::number(k + 1).append("e-6").constData());
    for (int k = 0; k < Globals::kSpeciesCount; ++k) {
        SCOPED_TRACE(kFields[k]);
        EXPECT_EQ(Globals::IntegerFraction[k], (k + 1) * 1000000);
    }
    EXPECT_EQ(fluid->Text("Sum"), "0.000231");
}

TEST_F(SetUpWindows, TheCountsAreAlwaysThoseOfTheFieldsOnTheScreen)
{
    Window* fluid = Instance<Start2Window>();
    Type(fluid, "H2Onumber", "0.5");
    Type(fluid, "CH4number", "0.5");
    Press(fluid, "continue2");
    ASSERT_EQ(Globals::fraction, Only({{0, 0.5}, {9, 0.5}}));

    // Closed and built again: empty fields, and nothing unseen is accepted.
    CloseByUser(fluid);
    fluid = Instance<Start2Window>();
    EXPECT_EQ(fluid->Text("H2Onumber"), "");
    EXPECT_EQ(fluid->Text("Sum"), "0");
    EXPECT_EQ(Globals::IntegerFraction, decltype(Globals::IntegerFraction){});
    Press(fluid, "continue2");
    EXPECT_EQ(fluid->Text("Sum"), "adjust fractions!");
    EXPECT_EQ(Globals::fraction, Only({{0, 0.5}, {9, 0.5}}));  // the last accepted stays in force

    // "clear" drops every count, also one that no field shows.
    Type(fluid, "CO2number", "1");
    Press(fluid, "continue2");
    ASSERT_EQ(Globals::fraction, Only({{1, 1.0}}));
    Globals::IntegerFraction[4] = 123;
    Type(fluid, "N2number", "water");
    Press(fluid, "Clear");
    for (const char* field : kFields) EXPECT_EQ(fluid->Text(field), "") << field;
    EXPECT_EQ(Globals::IntegerFraction, decltype(Globals::IntegerFraction){});
    EXPECT_EQ(Globals::fraction, Globals::Composition{});
    EXPECT_EQ(fluid->Text("Sum"), "0");
    Press(fluid, "continue2");
    EXPECT_EQ(fluid->Text("Sum"), "adjust fractions!");

    // An entry without a count goes with "clear" as well.
    Type(fluid, "CO2number", "1e400");
    Press(fluid, "Clear");
    Type(fluid, "N2number", "1");
    Press(fluid, "continue2");
    EXPECT_EQ(Globals::fraction, Only({{2, 1.0}}));

    // Normalising a phase composition (as the bubble-dew window does) leaves
    // the counts of the typed fractions alone.
    Globals::Composition phase = Only({{0, 0.2}, {1, 0.2}});
    Globals::Normaliser(phase);
    Globals::fraction = {};
    Press(fluid, "continue2");
    EXPECT_EQ(fluid->Text("Sum"), "1");
    EXPECT_EQ(Globals::fraction, Only({{2, 1.0}}));
}

TEST_F(SetUpWindows, EachButtonBringsItsOneWindowToTheFrontWithWhatWasTyped)
{
    StartProgram();
    Window* title = Instance<Start1Window>();
    QTest::keyClick(title, Qt::Key_Return);
    Window* sheet = Instance<Start1aWindow>();
    Press(title, "continue1");
    EXPECT_EQ(Instance<Start1aWindow>(), sheet);

    QTest::keyClick(sheet, Qt::Key_Return);
    Window* fluid = Instance<Start2Window>();
    Type(fluid, "N2number", "0.3");
    Press(sheet, "PushButton1");
    EXPECT_EQ(Instance<Start2Window>(), fluid);
    EXPECT_EQ(fluid->Text("N2number"), "0.3");
    EXPECT_EQ(fluid->Text("Sum"), "0.3");

    // A changed composition brings the same chooser back with its choice.
    Type(fluid, "O2number", "0.7");
    Press(fluid, "continue2");
    Window* chooser = Instance<Start3Window>();
    QTest::mouseClick(chooser->Radio("Pressures"), Qt::LeftButton);
    Type(fluid, "N2number", "0.5");
    Type(fluid, "O2number", "0.5");
    Press(fluid, "continue2");
    EXPECT_EQ(Instance<Start3Window>(), chooser);
    EXPECT_TRUE(chooser->IsOn("Pressures"));
    EXPECT_EQ(Globals::fraction, Only({{2, 0.5}, {6, 0.5}}));

    // A sheet the user closed comes back as new, the same to look at.
    const QString heading = sheet->Text("StaticText3");
    QPointer<Window> closed(sheet);
    CloseByUser(sheet);
    ASSERT_TRUE(closed.isNull());
    Press(title, "continue1");
    EXPECT_TRUE(Shown("van der Waals constants a and b"));
    EXPECT_EQ(Instance<Start1aWindow>()->Text("StaticText3"), heading);
}

TEST_F(SetUpWindows, TabVisitsTheFractionFieldsInTheOrderTheyWereMade)
{
    Window* fluid = Instance<Start2Window>();
    QStringList order;
    QWidget* w = fluid->Field("H2Onumber");
    do {
        if (qobject_cast<QLineEdit*>(w) && !w->objectName().isEmpty()) order << w->objectName();
        EXPECT_FALSE(qobject_cast<PictureArea*>(w) && (w->focusPolicy() & Qt::TabFocus));
        w = w->nextInFocusChain();
    } while (w != fluid->Field("H2Onumber"));
    EXPECT_EQ(order, QStringList({"H2Onumber", "CO2number", "CH4number", "N2number", "C2H6number", "H2Snumber",
                                  "NH3number", "H2number", "O2number", "COnumber", "C3H8number", "iC4H10number",
                                  "nC4H10number", "iC5H12number", "nC5H12number", "nC6H14number", "nC7H16number",
                                  "nC8H18number", "nC10H22number", "nC9H20number", "Arnumber"}));
}

}  // namespace
