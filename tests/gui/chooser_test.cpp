// The procedure chooser: its layout, and "continue" opening the window of the
// selected procedure, as a user picks one after the other.
#include <QTest>
#include <gtest/gtest.h>

#include "app/Registry.h"
#include "app/Start3Window.h"
#include "support/WindowTesting.h"
#include "windows/critical/SpinodalWindow.h"
#include "windows/fugacity/ActivityWindow.h"
#include "windows/fugacity/FugacityWindow.h"
#include "windows/thermo/ChemPotWindow.h"
#include "windows/volumetric/PressureWindow.h"
#include "windows/volumetric/TemperatureWindow.h"

using testing_support::CloseByUser;
using testing_support::VisibleWindows;
using testing_support::WindowTest;

namespace {

struct Procedure {
    const char* radio;
    const char* caption;
    int top;
    int width;
    const char* windowClass;
    const char* windowTitle;
};

// Top to bottom, as on the screen.
const Procedure kProcedures[] = {
    {"MolarVolumes", "Molar Volumes", 60, 130, "VolumeWindow", "Molar Volumes"},
    {"Pressures", "Pressures", 90, 100, "PressureWindow", "Pressures"},
    {"Temperatures", "Temperatures", 120, 125, "TemperatureWindow", "Temperatures"},
    {"Fugacities", "Fugacities", 148, 100, "FugacityWindow", "Fugacities"},
    {"Activities", "Activities", 180, 90, "ActivityWindow", "Activities"},
    {"Homogenisation", "Homogenization", 210, 145, "BubbleDewPoint", "Bubble-Dew point"},
    {"LiquidVapour", "Liquid-Vapour equilibria", 240, 200, "LiquidVapourEq", "Liquid-Vapour Equilibrium"},
    {"Spinodal", "Spinodal", 270, 90, "SpinodalWindow", "Untitled"},
    {"CriticalPoint", "Critical Point", 300, 115, "CriticalPointWindow", "Critical Point"},
    {"InternalEnergy", "Relative internal energy (U)", 330, 210, "EnergyWindow", "Internal Energy"},
    {"Enthalpy", "Relative enthalpy (H)", 360, 170, "EnthalpyWindow", "Enthalpy"},
    {"Entropy", "Entropy (S)", 390, 105, "EntropyWindow", "Entropy"},
    {"HelmholtzEnergy", "Relative Helmholtz energy (A)", 420, 230, "HelmholtzWindow", "Helmholtz Energy"},
    {"GibbsEnergy", "Relative Gibbs energy (G)", 450, 230, "GibbsWindow", "Gibbs Free Energy"},
    {"ChemicalPotentials", "Chemical potentials", 480, 160, "ChemPotWindow", "Chemical Potentials"},
};

class Chooser : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        chooser = Instance<Start3Window>();
        chooser->Show();
    }
    void Choose(const char* radio) { QTest::mouseClick(chooser->Radio(radio), Qt::LeftButton); }
    void Continue() { QTest::mouseClick(chooser->Button("PushButton1"), Qt::LeftButton); }

    Start3Window* chooser = nullptr;
};

TEST_F(Chooser, IsLaidOutWithFifteenProceduresAllOff)
{
    EXPECT_EQ(chooser->windowTitle(), "Procedures");
    EXPECT_EQ(chooser->Content()->size(), QSize(300, 570));
    EXPECT_EQ(chooser->minimumSize(), chooser->maximumSize());

    QLabel* heading = chooser->Label("StaticText1");
    EXPECT_EQ(heading->text(), "Calculation procedure");
    EXPECT_EQ(heading->geometry(), QRect(20, 20, 200, 22));
    EXPECT_EQ(heading->font().pixelSize(), 18);
    QPushButton* next = chooser->Button("PushButton1");
    EXPECT_EQ(next->text(), "continue");
    EXPECT_EQ(next->geometry(), QRect(205, 525, 75, 25));
    EXPECT_EQ(next->font().pixelSize(), 12);
    EXPECT_EQ(chooser->DefaultButton(), next);

    for (const Procedure& p : kProcedures) {
        SCOPED_TRACE(p.radio);
        QRadioButton* radio = chooser->Radio(p.radio);
        EXPECT_EQ(radio->text(), p.caption);
        EXPECT_EQ(radio->geometry(), QRect(40, p.top, p.width, 20));
        EXPECT_EQ(radio->font().pixelSize(), 14);
        EXPECT_FALSE(radio->isChecked());
    }

    // Created with the critical point and the spinodal last.
    QStringList order;
    for (const Control& row : chooser->ControlTable()) order << row.name;
    EXPECT_EQ(order, QStringList({"StaticText1", "PushButton1", "MolarVolumes", "Pressures", "Temperatures",
                                  "Fugacities", "Activities", "Homogenisation", "LiquidVapour", "InternalEnergy",
                                  "Enthalpy", "Entropy", "HelmholtzEnergy", "GibbsEnergy", "ChemicalPotentials",
                                  "CriticalPoint", "Spinodal"}));
}

TEST_F(Chooser, ContinueWithNoProcedureSelectedOpensNothing)
{
    Continue();
    QTest::keyClick(chooser, Qt::Key_Return);
    const QWidgetList all = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](QWidget* w) { return qobject_cast<Window*>(w) != nullptr; }),
              1);
}

TEST_F(Chooser, OpensTheWindowOfEachProcedureBesideTheOthers)
{
    std::size_t open = VisibleWindows().size();
    for (const Procedure& p : kProcedures) {
        SCOPED_TRACE(p.radio);
        Choose(p.radio);
        // One set: the procedure chosen is the only one on.
        for (const Procedure& other : kProcedures) EXPECT_EQ(chooser->IsOn(other.radio), &other == &p);
        Continue();
        const std::vector<Window*> shown = VisibleWindows();
        ASSERT_EQ(shown.size(), ++open) << "one new window per procedure";
        const auto opened = std::find_if(shown.begin(), shown.end(), [&](Window* w) {
            return QLatin1String(w->metaObject()->className()) == p.windowClass;
        });
        ASSERT_NE(opened, shown.end());
        EXPECT_EQ((*opened)->windowTitle(), p.windowTitle);
    }
    // The chooser stays as it was.
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(chooser->IsOn("ChemicalPotentials"));
}

TEST_F(Chooser, PressingAgainShowsTheSameWindowAndReturnPressesContinue)
{
    Window* temperatures = Instance<TemperatureWindow>();
    EXPECT_FALSE(temperatures->isVisible());
    Choose("Temperatures");
    QTest::keyClick(chooser, Qt::Key_Return);
    EXPECT_TRUE(temperatures->isVisible());
    Continue();
    EXPECT_EQ(Instance<TemperatureWindow>(), temperatures);
    EXPECT_EQ(VisibleWindows().size(), 2u);
}

TEST_F(Chooser, ProcedureWindowsStayOpenTogether)
{
    Choose("Pressures");
    Continue();
    Choose("Spinodal");
    Continue();
    EXPECT_TRUE(Instance<PressureWindow>()->isVisible());
    EXPECT_TRUE(Instance<SpinodalWindow>()->isVisible());
    EXPECT_EQ(VisibleWindows().size(), 3u);
}

TEST_F(Chooser, AClosedProcedureWindowComesBackNew)
{
    Choose("Fugacities");
    Continue();
    FugacityWindow* first = Instance<FugacityWindow>();
    first->List("ListBox1")->AddRow({"CO2", "1", "1"});
    CloseByUser(first);
    Continue();
    ListBoxWidget* list = Instance<FugacityWindow>()->List("ListBox1");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->Heading(1), "fugacity (in MPa)");
}

struct Headings {
    const char* radio;
    WindowAccessor window;
    QStringList headings;
};

TEST_F(Chooser, ShowingAListWindowSetsItsHeadingsAndSoDoesEveryActivation)
{
    const Headings cases[] = {
        {"Fugacities", Accessor<FugacityWindow>, {"gas", "fugacity (in MPa)", "coefficient"}},
        {"Activities", Accessor<ActivityWindow>, {"gas", "activity", "coefficient"}},
        {"ChemicalPotentials", Accessor<ChemPotWindow>, {"gas", "J/mol"}},
    };
    for (const Headings& c : cases) {
        SCOPED_TRACE(c.radio);
        ListBoxWidget* list = c.window()->List("ListBox1");
        auto headings = [list] {
            QStringList texts;
            for (int column = 0; column < list->columnCount(); ++column) texts << list->Heading(column);
            return texts;
        };
        EXPECT_EQ(headings(), QStringList(c.headings.size(), QString()));  // built, not yet activated

        Choose(c.radio);
        Continue();
        EXPECT_EQ(headings(), c.headings);

        // Changed meanwhile, then brought to the front again after another window.
        list->SetHeading(0, "x");
        list->AddRow({"CO2"});
        chooser->Show();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(c.window(), &activate);
        EXPECT_EQ(headings(), c.headings);
        EXPECT_EQ(list->RowCount(), 1);
    }
}

}  // namespace
