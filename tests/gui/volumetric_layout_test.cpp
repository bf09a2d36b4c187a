// The volumetric, fugacity and activity windows as laid out: every control of
// a window's table where the table puts it, with its text inside it, and the
// texts by which users know these windows.
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <climits>
#include <gtest/gtest.h>

#include "app/Registry.h"
#include "support/WindowTesting.h"
#include "windows/fugacity/ActivityWindow.h"
#include "windows/fugacity/FugacityWindow.h"
#include "windows/volumetric/Isochore.h"
#include "windows/volumetric/PressureWindow.h"
#include "windows/volumetric/TemperatureWindow.h"
#include "windows/volumetric/VolumeWindow.h"

using testing_support::WindowTest;

namespace {

struct Layout {
    const char* className;
    WindowAccessor open;
    const char* title;
    QSize content;
    int controls;
};

const Layout kWindows[] = {
    {"PressureWindow", Accessor<PressureWindow>, "Pressures", {470, 290}, 17},
    {"Isochore", Accessor<Isochore>, "Isochore", {300, 480}, 21},
    {"TemperatureWindow", Accessor<TemperatureWindow>, "Temperatures", {470, 270}, 16},
    {"VolumeWindow", Accessor<VolumeWindow>, "Molar Volumes", {460, 470}, 32},
    {"FugacityWindow", Accessor<FugacityWindow>, "Fugacities", {460, 590}, 26},
    {"ActivityWindow", Accessor<ActivityWindow>, "Activities", {480, 700}, 39},
};

/// The room a control's text needs beyond the control's own, or nothing.
QString Clipped(const Control& row, QWidget* control)
{
    const QString text = QString::fromUtf8(row.text).trimmed();
    if (text.isEmpty() || qobject_cast<QGroupBox*>(control)) return {};
    const QFontMetrics metrics(control->font());
    int width = metrics.horizontalAdvance(text);
    if (qobject_cast<QRadioButton*>(control)) width = control->sizeHint().width();
    else if (qobject_cast<QAbstractButton*>(control)) width += 8;  // the button's frame
    int height = metrics.tightBoundingRect(text).height();
    if (row.multiLine) {
        const QSize box = metrics.boundingRect(QRect(0, 0, row.width, INT_MAX), Qt::TextWordWrap, text).size();
        width = box.width();
        height = box.height();
    }
    if (width <= row.width && height <= row.height) return {};
    return QStringLiteral("\"%1\" needs %2 × %3").arg(text).arg(width).arg(height);
}

using VolumetricLayout = WindowTest;

TEST_F(VolumetricLayout, EveryControlStandsAsItsTableSaysWithItsTextInside)
{
    for (const Layout& w : kWindows) {
        SCOPED_TRACE(w.className);
        Window* window = w.open();
        window->Show();
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(w.title));
        EXPECT_EQ(window->Content()->size(), w.content);
        ASSERT_EQ(int(window->ControlTable().size()), w.controls);
        for (const Control& row : window->ControlTable()) {
            SCOPED_TRACE(row.name);
            const QList<QWidget*> named = window->Content()->findChildren<QWidget*>(row.name);
            ASSERT_EQ(named.size(), 1);
            QWidget* control = named.front();
            EXPECT_TRUE(control->isVisible());
            EXPECT_EQ(QRect(control->mapTo(window->Content(), QPoint(0, 0)), control->size()),
                      QRect(row.left, row.top, row.width, row.height));
            if (row.parent) {
                EXPECT_EQ(control->parentWidget()->objectName(), row.parent);
            }
            if (row.textSize > 0) {
                EXPECT_EQ(control->font().pixelSize(), row.textSize);
            }
            EXPECT_EQ(control->font().italic(), row.italic);
            // Result labels (empty in the table) may already show the shared state.
            if (auto* label = qobject_cast<QLabel*>(control); label && *row.text) {
                EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
            }
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                EXPECT_EQ(button->text(), QString::fromUtf8(row.text));
            }
            if (auto* field = qobject_cast<QLineEdit*>(control)) {
                EXPECT_EQ(field->text(), "");
            }
            if (row.defaultButton) {
                EXPECT_TRUE(qobject_cast<QPushButton*>(control)->isDefault());
            }
            const QString clipped = Clipped(row, control);
            EXPECT_TRUE(clipped.isEmpty()) << clipped.toStdString();
        }
    }
}

TEST_F(VolumetricLayout, TheTextsTheWindowsAreKnownBy)
{
    struct Text {
        WindowAccessor open;
        const char* control;
        const char* text;
    };
    const Text texts[] = {
        {Accessor<PressureWindow>, "PushButton1", "Isochore calculation"},
        {Accessor<PressureWindow>, "StaticText1", "cm /mol"},
        {Accessor<PressureWindow>, "Celsius", "in \u02DAC"},
        {Accessor<Isochore>, "StaticText4", "\u02DAC"},
        {Accessor<Isochore>, "StaticText6", "degree"},
        {Accessor<Isochore>, "Export", "export"},
        {Accessor<TemperatureWindow>, "StaticText4", "Kelvin"},
        {Accessor<VolumeWindow>, "StaticText1", "* cubic equatons have three solutions, of which two may be complex numbers"},
        {Accessor<VolumeWindow>, "GroupBox2", "select mathematical solution*"},
        {Accessor<VolumeWindow>, "ExcessMolarVolume", "Excess Molar Volume"},
        {Accessor<FugacityWindow>, "calculate", "calculate molar volume"},
        {Accessor<ActivityWindow>, "StandardText1", "Pure real gases at selected T and P(ref.)"},
        {Accessor<ActivityWindow>, "StandardText2", "Pure ideal gases at selected T and P(ref.)"},
        {Accessor<ActivityWindow>, "StandardText0", "Pure real gases at selected T and P"},
        {Accessor<ActivityWindow>, "GroupBox4", "select standard state conditions"},
        {Accessor<ActivityWindow>, "PushButton1", "continue"},
    };
    for (const Text& t : texts) {
        Window* window = t.open();
        SCOPED_TRACE(t.control);
        EXPECT_EQ(window->Text(t.control), QString::fromUtf8(t.text));
    }
    // The activity window: panel, bar on the window, Return's two buttons.
    Window* activities = Instance<ActivityWindow>();
    EXPECT_EQ(activities->Find<QWidget>("ScrollBar1")->parentWidget(), activities->Content());
    EXPECT_EQ(activities->Find<QWidget>("calculate")->parentWidget()->objectName(), "Rectangle1");
    EXPECT_EQ(activities->DefaultButton(), activities->Button("calculate"));
    EXPECT_TRUE(activities->Button("PushButton1")->isDefault());
    // Only the temperature window is built hidden.
    EXPECT_FALSE(Instance<TemperatureWindow>()->Props().visible);
    EXPECT_EQ(Instance<Isochore>()->Props().placement, Placement::Default);
}

}  // namespace
