// The three scrolling windows as a user scrolls them: the wheel turned over
// any of their controls moves the panel by three lines of text a notch, as it
// does over the bar itself; the bar's arrows move a line and its page the
// height in view.
#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

#include "app/Registry.h"
#include "app/ScrollPanel.h"
#include "support/WindowTesting.h"
#include "windows/equilibrium/BubbleDewPoint.h"
#include "windows/equilibrium/LiquidVapourEq.h"
#include "windows/fugacity/ActivityWindow.h"

using testing_support::WindowTest;

namespace {

struct ScrollingWindow {
    WindowAccessor open;
    int panelHeight;                 // H [px]
    std::vector<const char*> under;  // controls the wheel is turned over
    const char* valueList;           // a one-row list without a bar of its own, or none
};

const ScrollingWindow kWindows[] = {
    {Accessor<ActivityWindow>, 800, {"dataEntry", "MolarVolume", "calculate", "GroupBox4", "ListBox1", "Choice1"},
     nullptr},
    {Accessor<BubbleDewPoint>, 925, {"dataEntryTh", "StaticText3", "GroupBox5", "ListBoxPhaseX", "MolarVolume"},
     "ListBoxVmX"},
    {Accessor<LiquidVapourEq>, 835, {"dataEntry1", "StaticText1", "FirstApproach", "ListBoxPhaseY", "Kelvin"},
     "ListBoxFracY"},
};

void ResizeContent(Window* w, int h)
{
    w->resize(w->width(), w->height() + h - w->ContentHeight());
    QCoreApplication::processEvents();
}

/// Where a control shows in the content area, or nothing when out of view.
std::optional<QPoint> InView(Window* w, QWidget* control)
{
    const QRect shown = QRect(control->mapTo(w->Content(), QPoint(0, 0)), control->size()) & w->Content()->rect();
    if (shown.isEmpty()) return std::nullopt;
    return shown.topLeft() + QPoint(std::min(shown.width() / 2, 10), std::min(shown.height() / 2, 10));
}

/// One notch of the wheel (towards the user: down the page, or up) at a point
/// of the content area, given to the window as the window system gives it:
/// the window hands it to the control under the pointer, and on to its
/// parents while none takes it.
void TurnWheel(Window* w, QPoint at, bool down)
{
    const QPoint inWindow = w->Content()->mapTo(w, at);
    QWheelEvent wheel(inWindow, w->mapToGlobal(inWindow), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(w->windowHandle(), &wheel);  // as QTest's key clicks: sendEvent would not keep it spontaneous
}

using ScrollingWindows = WindowTest;

TEST_F(ScrollingWindows, TheWheelMovesThePanelByThreeLinesANotchOverEveryControl)
{
    // A line step is a line of the windows' 16-pixel text.
    QFont text = QApplication::font();
    text.setPixelSize(16);
    EXPECT_NEAR(kScrollLineStep, QFontMetrics(text).lineSpacing(), 3);
    const int notch = QApplication::wheelScrollLines() * kScrollLineStep;

    for (const ScrollingWindow& s : kWindows) {
        Window* w = s.open();
        w->Show();
        ResizeContent(w, 400);
        SCOPED_TRACE(w->windowTitle().toStdString());
        QScrollBar* bar = w->Scroll("ScrollBar1");
        QWidget* panel = w->Find<QWidget>("Rectangle1");
        if (s.valueList) w->List(s.valueList)->AddRow({"0.5"});  // as after a calculation
        std::vector<const char*> under = s.under;
        if (s.valueList) under.push_back(s.valueList);
        for (const char* name : under) {
            SCOPED_TRACE(name);
            QWidget* control = w->Find<QWidget>(name);
            const int top = control->mapTo(panel, QPoint(0, 0)).y();
            const int from = std::clamp(top - 150, 0, bar->maximum() - notch);
            bar->setValue(from);
            const std::optional<QPoint> at = InView(w, control);
            ASSERT_TRUE(at);
            TurnWheel(w, *at, true);
            EXPECT_EQ(bar->value(), from + notch);
            EXPECT_EQ(panel->y(), -(from + notch));
            if (const std::optional<QPoint> back = InView(w, control)) {
                TurnWheel(w, *back, false);
                EXPECT_EQ(bar->value(), from);
            }
        }
        // Over the bar itself, the same step.
        bar->setValue(0);
        TurnWheel(w, *InView(w, bar), true);
        EXPECT_EQ(bar->value(), notch);
        EXPECT_EQ(panel->y(), -notch);
    }
}

TEST_F(ScrollingWindows, ArrowsMoveALineAndAPageIsTheHeightInView)
{
    for (const ScrollingWindow& s : kWindows) {
        Window* w = s.open();
        w->Show();
        SCOPED_TRACE(w->windowTitle().toStdString());
        QScrollBar* bar = w->Scroll("ScrollBar1");
        QWidget* panel = w->Find<QWidget>("Rectangle1");
        EXPECT_EQ(bar->pageStep(), 700);  // the opening height
        ResizeContent(w, 400);
        EXPECT_EQ(bar->pageStep(), 400);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(bar->value(), kScrollLineStep);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        const int paged = std::min(kScrollLineStep + 400, s.panelHeight - 400);
        EXPECT_EQ(bar->value(), paged);
        EXPECT_EQ(panel->y(), -paged);
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(bar->value(), std::max(0, paged - 400));
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(panel->y() + s.panelHeight, 400);  // the panel's bottom meets the window's
    }
}

}  // namespace
