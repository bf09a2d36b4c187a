// The set-up windows as laid out: the texts and places by which users know
// them, that their control tables alone do not show (the tables themselves
// are walked in layout_test.cpp).
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

#include "app/Registry.h"
#include "app/Start1Window.h"
#include "app/Start1aWindow.h"
#include "app/Start2Window.h"
#include "app/Start3Window.h"
#include "support/LayoutChecks.h"
#include "support/WindowTesting.h"

using testing_support::InContent;
using testing_support::WindowTest;

namespace {

using SetUpLayout = WindowTest;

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
