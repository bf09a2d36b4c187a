// Start-up, the registry of the 22 window classes, and the end of the program
// when its last window closes.
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Registry.h"
#include "app/Start1Window.h"
#include "app/Start1aWindow.h"
#include "app/Start2Window.h"
#include "app/Start3Window.h"
#include "support/WindowTesting.h"
#include "windows/critical/CriticalPointWindow.h"
#include "windows/critical/Explain.h"
#include "windows/critical/MathAnal.h"
#include "windows/critical/SpinodalWindow.h"
#include "windows/equilibrium/BubbleDewPoint.h"
#include "windows/equilibrium/LiquidVapourEq.h"
#include "windows/fugacity/ActivityWindow.h"
#include "windows/fugacity/FugacityWindow.h"
#include "windows/thermo/ChemPotWindow.h"
#include "windows/thermo/EnergyWindow.h"
#include "windows/thermo/EnthalpyWindow.h"
#include "windows/thermo/EntropyWindow.h"
#include "windows/thermo/GibbsWindow.h"
#include "windows/thermo/HelmholtzWindow.h"
#include "windows/volumetric/Isochore.h"
#include "windows/volumetric/PressureWindow.h"
#include "windows/volumetric/TemperatureWindow.h"
#include "windows/volumetric/VolumeWindow.h"

using testing_support::CloseByUser;
using testing_support::ExitCodeOfEventLoop;
using testing_support::VisibleWindows;
using testing_support::WindowTest;

namespace {

// One row of the registry table: how a window class must look right after its accessor first
// builds it, as checked by the Registry test.
struct WindowClass {
    const char* className;
    // Expected to hand back the one instance of the class, building it when none exists; the
    // Registry test compares the pointers it returns across repeated calls.
    WindowAccessor open;
    const char* title;
    // Compared with Content()->size(), so this is the content area and not the frame; for example,
    // 540×595 for Start1Window.
    QSize content;  // at opening
    // Only TemperatureWindow's row is false: it is built hidden, which the ProgramEnd test also
    // relies on.
    bool shownWhenBuilt;
};

// Twenty-two rows, walked in order by the Registry test; each row's window is closed by the user
// before the next row starts, so rows do not depend on one another.
const WindowClass kWindowClasses[] = {
    {"Start1Window", Accessor<Start1Window>, "Start", {540, 595}, true},
    {"Start1aWindow", Accessor<Start1aWindow>, "van der Waals constants a and b", {520, 410}, true},
    {"Start2Window", Accessor<Start2Window>, "Fluid", {545, 585}, true},
    {"Start3Window", Accessor<Start3Window>, "Procedures", {300, 570}, true},
    {"PressureWindow", Accessor<PressureWindow>, "Pressures", {470, 290}, true},
    {"Isochore", Accessor<Isochore>, "Isochore", {300, 480}, true},
    {"TemperatureWindow", Accessor<TemperatureWindow>, "Temperatures", {470, 270}, false},
    {"VolumeWindow", Accessor<VolumeWindow>, "Molar Volumes", {460, 470}, true},
    {"FugacityWindow", Accessor<FugacityWindow>, "Fugacities", {460, 590}, true},
    {"ActivityWindow", Accessor<ActivityWindow>, "Activities", {480, 700}, true},
    {"BubbleDewPoint", Accessor<BubbleDewPoint>, "Bubble-Dew point", {635, 700}, true},
    {"LiquidVapourEq", Accessor<LiquidVapourEq>, "Liquid-Vapour Equilibrium", {615, 700}, true},
    {"SpinodalWindow", Accessor<SpinodalWindow>, "Untitled", {460, 510}, true},
    {"CriticalPointWindow", Accessor<CriticalPointWindow>, "Critical Point", {450, 670}, true},
    {"MathAnal", Accessor<MathAnal>, "Mathematical Analysis", {460, 315}, true},
    {"Explain", Accessor<Explain>, "Explanation", {500, 710}, true},
    {"EntropyWindow", Accessor<EntropyWindow>, "Entropy", {455, 650}, true},
    {"HelmholtzWindow", Accessor<HelmholtzWindow>, "Helmholtz Energy", {460, 650}, true},
    {"EnergyWindow", Accessor<EnergyWindow>, "Internal Energy", {455, 650}, true},
    {"EnthalpyWindow", Accessor<EnthalpyWindow>, "Enthalpy", {455, 620}, true},
    {"GibbsWindow", Accessor<GibbsWindow>, "Gibbs Free Energy", {470, 610}, true},
    {"ChemPotWindow", Accessor<ChemPotWindow>, "Chemical Potentials", {450, 715}, true},
};

// Counts the top-level widgets that are Window objects of exactly this most-derived class, so a
// second instance of the class would give 2 and fail the test.
int OpenWindowsOfClass(const char* className)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // qobject_cast skips top-level widgets that are not Window objects. The class name comes
        // from the meta-object, so a subclass counts under its own name.
        if (qobject_cast<Window*>(widget) && QLatin1String(widget->metaObject()->className()) == className) ++count;
    }
    return count;
}

using StartUp = WindowTest;

TEST_F(StartUp, OpensTheTitleWindowAloneWithItsMenuBar)
{
    StartProgram();
    // Lets queued events run before visibility is read, so a window shown late by the start-up
    // still counts.
    QCoreApplication::processEvents();
    const std::vector<Window*> shown = VisibleWindows();
    // ASSERT rather than EXPECT, so shown[0] is never read when no window, or more than one, is
    // visible.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_STREQ(shown[0]->metaObject()->className(), "Start1Window");
    EXPECT_EQ(shown[0]->windowTitle(), "Start");
    EXPECT_EQ(shown[0]->Content()->size(), QSize(540, 595));
    EXPECT_TRUE(shown[0]->menuBar()->isVisible());
    EXPECT_EQ(shown[0]->menuBar()->actions().size(), 2);
}

using Registry = WindowTest;

TEST_F(Registry, EachOfTheTwentyTwoClassesHasOneInstanceUntilTheUserClosesIt)
{
    for (const WindowClass& c : kWindowClasses) {
        SCOPED_TRACE(c.className);
        Window* window = c.open();
        EXPECT_STREQ(window->metaObject()->className(), c.className);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->Content()->size(), c.content);
        // Compared with the row's flag rather than true, because TemperatureWindow is built
        // without being shown.
        EXPECT_EQ(window->isVisible(), c.shownWhenBuilt);

        // Asked again: the same window, not brought to the front by asking.
        EXPECT_EQ(c.open(), window);
        // Shown explicitly, so the next request is checked against a visible window as well as a
        // possibly hidden one.
        window->Show();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(c.open(), window);
        // However many requests were made, no second instance of the class was built.
        EXPECT_EQ(OpenWindowsOfClass(c.className), 1);

        // Closed by the user: gone, and the next request builds a new one.
        QPointer<Window> closed(window);
        CloseByUser(window);
        // QPointer clears itself when its QObject is destroyed, so a null pointer proves the
        // user's close deleted the window rather than hiding it.
        EXPECT_TRUE(closed.isNull());
        Window* fresh = c.open();
        EXPECT_STREQ(fresh->metaObject()->className(), c.className);
        // The rebuilt window starts from the built state, not from the visibility of the window it
        // replaces.
        EXPECT_EQ(fresh->isVisible(), c.shownWhenBuilt);
        EXPECT_EQ(OpenWindowsOfClass(c.className), 1);
    }
}

TEST_F(Registry, AWindowBeingClosedIsNotHandedOutAgain)
{
    Window* chooser = Instance<Start3Window>();
    // Nothing here runs the event loop, so the closed window still exists when the accessor is
    // asked again.
    chooser->close();  // destroyed only when the event loop next runs
    Window* next = Instance<Start3Window>();
    // The pointer comparison is meaningful because chooser is still alive: the accessor must skip
    // a window that is closing and build a replacement.
    EXPECT_NE(next, chooser);
    EXPECT_TRUE(next->isVisible());
}

TEST_F(Registry, ClosingLosesTheContentsButNotTheSharedState)
{
    // Distinct values are written before any window is opened, so the final checks show that
    // closing windows leaves the Globals untouched.
    Globals::TempKelvin = 298.15;
    Globals::fraction[9] = 0.5;
    Globals::MolarVolumes[0] = 22.4;

    Window* chooser = Instance<Start3Window>();
    chooser->SetOn("Pressures", true);
    auto* fugacities = Instance<FugacityWindow>();
    fugacities->Show();
    // A row added straight to the list, not through a calculation, so its absence later can only
    // come from the window being rebuilt.
    fugacities->List("ListBox1")->AddRow({"CH4", "1", "0.99"});

    CloseByUser(chooser);
    CloseByUser(fugacities);

    // The rebuilt chooser starts with the Pressures option off, even though it was switched on
    // before the close.
    EXPECT_FALSE(Instance<Start3Window>()->IsOn("Pressures"));
    ListBoxWidget* list = Instance<FugacityWindow>()->List("ListBox1");
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->Heading(0), "");  // until its first activation
    EXPECT_EQ(Globals::TempKelvin, 298.15);
    EXPECT_EQ(Globals::fraction[9], 0.5);
    EXPECT_EQ(Globals::MolarVolumes[0], 22.4);
}

using ProgramEnd = WindowTest;

TEST_F(ProgramEnd, ClosingTheLastWindowEndsTheProgram)
{
    StartProgram();
    // Built but hidden, so it is not a visible window, and closing Start1Window alone must still
    // end the event loop.
    Instance<TemperatureWindow>();  // built, never shown: keeps nothing alive
    const std::optional<int> code = ExitCodeOfEventLoop([] { Instance<Start1Window>()->close(); });
    // An empty optional means the event loop never finished.
    ASSERT_TRUE(code.has_value()) << "the program runs on without a window";
    EXPECT_EQ(*code, 0);
}

TEST_F(ProgramEnd, ClosingAWindowWhileAnotherIsOpenDoesNotEndIt)
{
    StartProgram();
    Instance<Start3Window>()->Show();
    bool runningAfterFirstClose = false;
    const std::optional<int> code = ExitCodeOfEventLoop([&] {
        Instance<Start1Window>()->close();
        // If the first close had ended the loop, this 100 ms timer would never fire and the flag
        // would stay false.
        QTimer::singleShot(100, [&] {
            runningAfterFirstClose = true;
            Instance<Start3Window>()->close();
        });
    });
    // Shows that the loop was still running after Start1Window closed, because Start3Window was
    // still open.
    EXPECT_TRUE(runningAfterFirstClose);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

}  // namespace
