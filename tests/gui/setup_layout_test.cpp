// The set-up windows as laid out: every control of a window's table where the
// table puts it, with its text, size and picture, and every text inside its
// control; and the facts of the layouts that the tables alone do not show.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <climits>

#include "app/Registry.h"
#include "app/Start1Window.h"
#include "app/Start1aWindow.h"
#include "app/Start2Window.h"
#include "app/Start3Window.h"
#include "support/WindowTesting.h"

using testing_support::WindowTest;

namespace {

struct SetUpWindow {
    const char* className;
    WindowAccessor open;
    const char* title;
    QSize content;
    int controls;
};

const SetUpWindow kWindows[] = {
    {"Start1Window", Accessor<Start1Window>, "Start", {540, 595}, 12},
    {"Start1aWindow", Accessor<Start1aWindow>, "van der Waals constants a and b", {520, 410}, 10},
    {"Start2Window", Accessor<Start2Window>, "Fluid", {545, 585}, 52},
    {"Start3Window", Accessor<Start3Window>, "Procedures", {300, 570}, 17},
};

QRect InContent(const Window& window, const QWidget* control)
{
    return QRect(control->mapTo(window.Content(), QPoint(0, 0)), control->size());
}

/// Where the text of a control needs more room than the control has. Heights
/// are those of the ink: a font's line height includes room above its
/// capitals that the layouts, drawn for tighter fonts, do not have.
QString Clipped(const Control& row, QWidget* control)
{
    const QString text = QString::fromUtf8(row.text).trimmed();
    if (text.isEmpty()) return {};
    const QFontMetrics metrics(control->font());
    const QRect ink = metrics.tightBoundingRect(text);  // about the baseline
    QSize needed;
    if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        needed = QSize(radio->sizeHint().width(), ink.height());
    } else if (qobject_cast<QAbstractButton*>(control)) {
        // A caption needs a few pixels of frame on either side.
        needed = QSize(metrics.horizontalAdvance(text) + 8, ink.height());
    } else if (row.multiLine) {
        needed = metrics.boundingRect(QRect(0, 0, row.width, INT_MAX), Qt::TextWordWrap, text).size();
    } else {
        // A label's baseline lies one ascent below the top of its contents,
        // and no capital may rise above the label.
        const auto* label = qobject_cast<TextLabel*>(control);
        const int baseline = control->contentsRect().top() - (label ? label->Rise() : 0) + metrics.ascent();
        if (baseline + ink.top() < 0) return QStringLiteral("\"%1\" rises above its label").arg(text);
        needed = QSize(metrics.horizontalAdvance(text), baseline + ink.bottom() + 1);
    }
    if (needed.width() <= row.width && needed.height() <= row.height) return {};
    return QStringLiteral("\"%1\" needs %2 × %3").arg(text).arg(needed.width()).arg(needed.height());
}

using SetUpLayout = WindowTest;

TEST_F(SetUpLayout, EveryControlStandsAsItsTableSaysWithItsTextInside)
{
    for (const SetUpWindow& w : kWindows) {
        SCOPED_TRACE(w.className);
        Window* window = w.open();
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(w.title));
        EXPECT_EQ(window->Content()->size(), w.content);
        EXPECT_TRUE(window->isVisible());
        ASSERT_EQ(int(window->ControlTable().size()), w.controls);

        for (const Control& row : window->ControlTable()) {
            SCOPED_TRACE(row.name);
            const QList<QWidget*> named = window->Content()->findChildren<QWidget*>(row.name);
            ASSERT_EQ(named.size(), 1);
            QWidget* control = named.front();
            EXPECT_TRUE(control->isVisible());
            EXPECT_TRUE(control->isEnabled());

            QRect place(row.left, row.top, row.width, row.height);
            if (row.kind == ControlKind::Line)
                place = QRect(QPoint(row.left, row.top), QPoint(row.left + row.width, row.top + row.height));
            EXPECT_EQ(InContent(*window, control), place);
            if (row.parent) {
                EXPECT_EQ(control->parentWidget()->objectName(), row.parent);
            }

            if (row.textSize > 0) {
                EXPECT_EQ(control->font().pixelSize(), row.textSize);
            }
            EXPECT_FALSE(control->font().bold() || control->font().italic() || control->font().underline());
            if (auto* label = qobject_cast<QLabel*>(control)) {
                EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
                EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, row.alignment);
                EXPECT_EQ(label->wordWrap(), row.multiLine);
            }
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                EXPECT_EQ(button->text(), QString::fromUtf8(row.text));
            }
            if (auto* field = qobject_cast<QLineEdit*>(control)) {
                EXPECT_EQ(field->text(), "");
            }
            EXPECT_EQ(window->DefaultButton() == control, row.defaultButton);
            if (auto* area = qobject_cast<PictureArea*>(control)) {
                ASSERT_NE(area->Picture(), nullptr);
                EXPECT_EQ(area->Picture()->defaultSize(), control->size());
                EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
            }
            const QString clipped = Clipped(row, control);
            EXPECT_TRUE(clipped.isEmpty()) << clipped.toStdString();
        }
    }
}

TEST_F(SetUpLayout, TheTextsAndPlacesThatTheWindowsAreKnownBy)
{
    Window* title = Instance<Start1Window>();
    EXPECT_EQ(title->Text("StaticText2"), "Tirvel PR");
    EXPECT_EQ(title->Text("StaticText1"), "Software Package Quandor, v.2");
    EXPECT_EQ(title->Text("continue1"), "continue");
    // Two references, each followed by an empty line.
    const QStringList literature = title->Text("StaticText3").split('\n');
    ASSERT_EQ(literature.size(), 4);
    EXPECT_TRUE(literature[0].contains("1976") && literature[0].contains("Peng"));
    EXPECT_TRUE(literature[2].contains("1977") && literature[2].contains("Applications"));
    EXPECT_TRUE(literature[1].isEmpty() && literature[3].isEmpty());

    Window* sheet = Instance<Start1aWindow>();
    EXPECT_EQ(sheet->Text("PushButton1"), "Continue");
    EXPECT_EQ(sheet->Text("StaticText6"), "geometric average\nwith random mixing rule");
    EXPECT_TRUE(sheet->Text("StaticText5").startsWith("Binary interaction parameters:\n\n"));

    // Species rows 35 pixels apart, each field at the height of its formula.
    Window* fluid = Instance<Start2Window>();
    const struct {
        const char* field;
        const char* formula;
        QPoint fieldAt;
    } rows[] = {
        {"H2Onumber", "Canvas1", {105, 100}},   {"Arnumber", "Canvas9", {105, 380}},
        {"CH4number", "Canvas10", {375, 100}},  {"nC9H20number", "Canvas20", {375, 450}},
        {"nC10H22number", "Canvas21", {375, 485}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(InContent(*fluid, fluid->Field(row.field)), QRect(row.fieldAt, QSize(150, 25)));
        EXPECT_EQ(InContent(*fluid, fluid->Picture(row.formula)).top(), row.fieldAt.y());
        EXPECT_EQ(InContent(*fluid, fluid->Picture(row.formula)).left(), row.fieldAt.x() == 105 ? 40 : 290);
    }
    EXPECT_EQ(fluid->Text("Sum"), "0");
    EXPECT_EQ(fluid->Find<QWidget>("Sum")->parentWidget()->objectName(), "RoundRectangle1");
    // The message that replaces the sum fits its box.
    const QFontMetrics sum(fluid->Label("Sum")->font());
    EXPECT_LE(sum.horizontalAdvance("adjust fractions!"), fluid->Label("Sum")->width());
}

}  // namespace
