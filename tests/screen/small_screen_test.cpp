// Every window of the program on a screen of the size the platform gives
// (tests/CMakeLists.txt: 1920 × 1200 at scale factors 2 and 1, 1280 × 800 at
// 2), opened as the program opens it: its frame inside the screen's available
// area; its own size where that area holds it, else its content scrolling
// inside it at its own size; every control brought into view by the window's
// scroll bars as a user drags them; and the keyboard at work inside a window
// whose content scrolls.
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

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

using testing_support::WindowTest;

namespace {

const WindowAccessor kEveryWindow[] = {
    Accessor<Start1Window>,   Accessor<Start1aWindow>,  Accessor<Start2Window>,      Accessor<Start3Window>,
    Accessor<PressureWindow>, Accessor<Isochore>,       Accessor<TemperatureWindow>, Accessor<VolumeWindow>,
    Accessor<FugacityWindow>, Accessor<ActivityWindow>, Accessor<EntropyWindow>,     Accessor<HelmholtzWindow>,
    Accessor<EnergyWindow>,   Accessor<EnthalpyWindow>, Accessor<GibbsWindow>,       Accessor<ChemPotWindow>,
    Accessor<BubbleDewPoint>, Accessor<LiquidVapourEq>, Accessor<SpinodalWindow>,    Accessor<CriticalPointWindow>,
    Accessor<MathAnal>,       Accessor<Explain>,
};

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

/// Opens a window as the program does, and waits until the window system has
/// shown and framed it (one without frames never reports any) and the window
/// has settled where it stays.
Window* Opened(WindowAccessor open)
{
    Window* window = open();
    window->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    (void)QTest::qWaitFor([window] { return !window->windowHandle()->frameMargins().isNull(); }, 5000);
    (void)QTest::qWaitFor([window] { return Area().contains(window->frameGeometry()); }, 5000);
    return window;
}

/// The part of a control that its window shows [px, window coordinates]: its
/// place cut by every widget it lies in, the window's own edges included.
QRect ShownPart(const QWidget* control, const Window* window)
{
    QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
    for (const QWidget* outer = control->parentWidget(); outer && outer != window; outer = outer->parentWidget())
        shown &= QRect(outer->mapTo(window, QPoint(0, 0)), outer->size());
    return shown & window->rect();
}

/// Drags a bar, as a user does, to where the span [from, from + length) of
/// what it scrolls stands in the middle of the `page` pixels in view.
void DragToShow(QScrollBar* bar, int from, int length, int page)
{
    bar->setValue(std::clamp(from - std::max(0, (page - length) / 2), bar->minimum(), bar->maximum()));
}

/// Brings a control into view with the window's bars: first the bar of the
/// window's own scrolling panel, where the control lies on it, then those of
/// the area the whole content scrolls in, where the window has one.
void ScrollTo(Window* window, const QWidget* control)
{
    auto* panelBar = window->Content()->findChild<QScrollBar*>("ScrollBar1", Qt::FindDirectChildrenOnly);
    auto* panel = window->Content()->findChild<QWidget*>("Rectangle1", Qt::FindDirectChildrenOnly);
    if (panelBar && panel && panel->isAncestorOf(control))
        DragToShow(panelBar, control->mapTo(panel, QPoint(0, 0)).y(), control->height(), window->ContentHeight());
    if (QScrollArea* area = window->Scroller()) {
        const QPoint place = control->mapTo(window->Content(), QPoint(0, 0));
        DragToShow(area->verticalScrollBar(), place.y(), control->height(), area->viewport()->height());
        DragToShow(area->horizontalScrollBar(), place.x(), control->width(), area->viewport()->width());
    }
    QCoreApplication::processEvents();
}

bool IsContainer(ControlKind kind)
{
    return kind == ControlKind::GroupBox || kind == ControlKind::RoundRectangle || kind == ControlKind::Rectangle;
}

using OnTheScreen = WindowTest;

TEST_F(OnTheScreen, EveryWindowOpensWithItsFrameInsideTheAvailableAreaAndItsOwnSizeWhereTheAreaHoldsIt)
{
    for (WindowAccessor open : kEveryWindow) {
        Window* window = Opened(open);
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_TRUE(Area().contains(window->frameGeometry()))
            << "frame at " << window->frameGeometry().y() << ", " << window->frameGeometry().height() << " high";
        const WindowProps& props = window->Props();
        const QSize menus(0, window->menuBar()->height());
        const QSize opening = QSize(props.width, props.height) + menus;
        const QSize room = Area().size().shrunkBy(window->windowHandle()->frameMargins());
        const auto holds = [&room](QSize size) { return size.width() <= room.width() && size.height() <= room.height(); };
        if (holds(opening)) {
            EXPECT_EQ(window->Scroller(), nullptr);
            EXPECT_EQ(window->size(), opening);
        } else if (holds(window->Content()->minimumSize() + menus)) {
            // A window that scrolls its own panel shows less of it at once.
            EXPECT_TRUE(props.resizable);
            EXPECT_EQ(window->Scroller(), nullptr);
            EXPECT_EQ(window->size(), opening.boundedTo(room));
        } else {
            // The content keeps its size and layout, and scrolls.
            EXPECT_NE(window->Scroller(), nullptr);
            if (!props.resizable) {
                EXPECT_EQ(window->Content()->size(), QSize(props.width, props.height));
            }
        }
        testing_support::CloseByUser(window);
    }
}

TEST_F(OnTheScreen, EveryControlComesIntoViewByTheWindowsScrollBars)
{
    for (WindowAccessor open : kEveryWindow) {
        Window* window = Opened(open);
        SCOPED_TRACE(window->windowTitle().toStdString());
        for (const Control& row : window->ControlTable()) {
            // A container is reached through the controls on it.
            if (IsContainer(row.kind) || !row.visible) continue;
            SCOPED_TRACE(row.name);
            const QWidget* control = window->Find<QWidget>(row.name);
            ScrollTo(window, control);
            // All of it, or as much as the view holds of a control larger than the view.
            const QWidget* view = window->Scroller() ? window->Scroller()->viewport() : window->Content();
            EXPECT_EQ(ShownPart(control, window).size(), control->size().boundedTo(view->size()));
        }
        EXPECT_TRUE(Area().contains(window->frameGeometry()));
        testing_support::CloseByUser(window);
    }
}

TEST_F(OnTheScreen, TheKeyboardReachesTheControlsOfAScrollingWindow)
{
    // The critical-point window is taller than the screen: its button to the
    // mathematical analysis lies below the view.
    Window* window = Opened(Accessor<CriticalPointWindow>);
    if (!window->Scroller()) GTEST_SKIP() << "the screen holds the critical-point window";
    QPushButton* analysis = window->Button("Analysis");
    ASSERT_NE(ShownPart(analysis, window).size(), analysis->size());

    // Return in a field presses the default button through the scrolling area.
    QSignalSpy calculated(window->DefaultButton(), &QPushButton::clicked);
    window->Field("dataEntry1")->setFocus();
    QTest::keyClick(window->Field("dataEntry1"), Qt::Key_Return);
    EXPECT_EQ(calculated.count(), 1);

    // Tab goes on from the last field to the controls below, and the view
    // follows it down to the button, which the space bar presses.
    window->Field("dataEntry2")->setFocus();
    for (int press = 0; press < 20 && !analysis->hasFocus(); ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(analysis->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownPart(analysis, window).size(), analysis->size());
    QTest::keyClick(analysis, Qt::Key_Space);
    EXPECT_TRUE(Instance<MathAnal>()->isVisible());
}

}  // namespace
