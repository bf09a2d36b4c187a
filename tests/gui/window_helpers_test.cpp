// The pieces the calculation windows share: results written in as many
// digits as their label holds, the Roots block on a small window driven as a
// user drives it, and the scrolling-panel rule.
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "app/NumberText.h"
#include "app/RootsBlock.h"
#include "app/ScrollPanel.h"
#include "app/Window.h"
#include "support/EngineFixtures.h"
#include "support/WindowTesting.h"

using testing_support::WindowTest;

namespace {

// The Roots block with a result line and one follow-up result, as the
// molar-volume window lays it out.
class RootsSample : public Window {
public:
    RootsSample() : Window({.title = "Roots", .width = 460, .height = 400})
    {
        std::vector<Control> table = RootsBlock::Rows({});
        table.push_back(RootsBlock::ClearButton({}));
        table.push_back(RootsBlock::Footnote({}));
        table.push_back(StaticText("Result", "", 220, 337, 120, 25).Size(16));
        table.push_back(StaticText("FollowUp", "", 220, 367, 120, 25).Size(16));
        table.push_back(ListBox("ListBox1", 34, 300, 390, 90).Columns("20% 40% 40%"));
        Build(table);
        OnAction("calculate", &RootsSample::calculate_Action);
        OnAction("Kelvin", &RootsSample::Kelvin_Action);
        OnAction("Celsius", &RootsSample::Celsius_Action);
        OnAction("Choice0", &RootsSample::Choice0_Action);
        OnAction("Choice1", &RootsSample::Choice1_Action);
        OnAction("Choice2", &RootsSample::Choice2_Action);
        OnAction("Clear", &RootsSample::Clear_Action);
    }
    RootsBlock roots{*this,
                     {.emptyResults = [this] { SetText("Result", {}), SetText("FollowUp", {}); },
                      .followUp = [this](std::optional<double> V) {
                          followUps.push_back(V);
                          if (V) SetNumber("FollowUp", *V * 2.0);
                          else SetText("FollowUp", {});
                      }}};
    std::vector<std::optional<double>> followUps;

private:
    void calculate_Action() { roots.Calculate(); }
    void Kelvin_Action() { roots.Kelvin(); }
    void Celsius_Action() { roots.Celsius(); }
    void Choice0_Action() { roots.Choose(0); }
    void Choice1_Action() { roots.Choose(1); }
    void Choice2_Action() { roots.Choose(2); }
    void Clear_Action() { roots.Clear(), SetText("Result", {}), SetText("FollowUp", {}); }
};

void Type(Window* w, const char* field, const char* text)
{
    w->Field(field)->clear();
    QTest::keyClicks(w->Field(field), QString::fromUtf8(text));
}

bool FitsLabel(const QLabel* label)
{
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width();
}

using WindowPieces = WindowTest;

TEST_F(WindowPieces, ResultsTakeTheDigitsTheirLabelHolds)
{
    auto* w = new RootsSample;
    w->Show();
    // 120 px at 16 px cannot hold fifteen digits and an exponent.
    for (double v : {9.07301233610269e-5, -27.4961234567891, 24950.1234567891, 1.0 / 3.0, 6.02214076e23}) {
        w->SetNumber("Result", v);
        const QString text = w->Text("Result");
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(FitsLabel(w->Label("Result")));
        EXPECT_NEAR(ReadNumber(text.toStdString()), v, std::abs(v) * 1e-4) << "rounded, not cut";
    }
    w->SetNumber("Result", 298.15);
    EXPECT_EQ(w->Text("Result"), "298.15");

    // A complex root keeps its "·i" in a 200 px italic label.
    w->SetRoot("TextChoice1", 52.1234567891234, -13.9876543210987);
    EXPECT_TRUE(w->Text("TextChoice1").endsWith(QString::fromUtf8("\u00B7i")));
    EXPECT_TRUE(w->Text("TextChoice1").contains(" and -13.9"));
    EXPECT_TRUE(FitsLabel(w->Label("TextChoice1")));

    // List cells fit their column, with room for a scroll bar yet to come.
    ListBoxWidget* list = w->List("ListBox1");
    const QString cell = list->NumberCell(1, 9.07301233610269e-5);
    EXPECT_TRUE(cell.contains("e-5"));
    EXPECT_LT(QFontMetrics(list->font()).horizontalAdvance(cell), list->columnWidth(1));

    // A number cell keeps fitting when rows bring the scroll bar.
    const int first = list->AddRow({"first"});
    list->SetNumberCell(first, 1, 0.900000000000205);
    const QString wide = list->Cell(first, 1);
    for (int r = 0; r < 30; ++r) list->SetNumberCell(list->AddRow({}), 2, -27.4961234567891);
    QCoreApplication::processEvents();
    ASSERT_TRUE(list->verticalScrollBar()->isVisible());
    const int room = list->columnWidth(1) - 6;
    EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->Cell(first, 1)), room);
    EXPECT_LE(list->Cell(first, 1).size(), wide.size());
    EXPECT_NEAR(ReadNumber(list->Cell(first, 1).toStdString()), 0.900000000000205, 1e-6);
    EXPECT_EQ(list->item(first, 1)->text(), "0.900000000000205") << "the item keeps every digit";
}

TEST_F(WindowPieces, RootsBlockSolvesChoosesAndClears)
{
    using namespace Globals;
    fraction = fixtures::Pure(fixtures::CO2);
    auto* w = new RootsSample;
    w->Show();
    Type(w, "dataEntry", "4");
    Type(w, "dataEntry1", "7");
    w->Radio("Celsius")->click();
    EXPECT_EQ(w->Text("StaticText3"), QString::fromUtf8("˚Celsius"));
    QTest::keyClick(w->Field("dataEntry1"), Qt::Key_Return);  // Return presses "calculate"
    EXPECT_DOUBLE_EQ(TempKelvin, 280.15);
    EXPECT_DOUBLE_EQ(PresMPa, 4.0);

    // Three real roots in the order middle, smallest, largest.
    RootTable R = Volume(fraction, 280.15, 4.0);
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(R[1][k], 0.0);
        EXPECT_EQ(MolarVolumes[k], R[0][k]);
    }
    EXPECT_LT(MolarVolumes[1], MolarVolumes[0]);
    EXPECT_LT(MolarVolumes[0], MolarVolumes[2]);

    // The largest root is a state of the gas: shown and followed up.
    w->Radio("Choice2")->click();
    EXPECT_NEAR(ReadNumber(w->Text("Result").toStdString()), MolarVolumes[2], MolarVolumes[2] * 1e-6);
    ASSERT_EQ(w->followUps.size(), 1u);
    EXPECT_EQ(w->followUps[0], MolarVolumes[2]);
    EXPECT_EQ(w->roots.ChosenVolume(), MolarVolumes[2]);

    // Changing the unit only relabels.
    w->Radio("Kelvin")->click();
    EXPECT_EQ(w->Text("StaticText3"), "Kelvin");
    EXPECT_DOUBLE_EQ(TempKelvin, 280.15);
    EXPECT_FALSE(w->Text("Result").isEmpty());

    // "calculate" again: no root chosen, results empty.
    w->Button("calculate")->click();
    EXPECT_DOUBLE_EQ(TempKelvin, 7.0);
    EXPECT_FALSE(w->IsOn("Choice2"));
    EXPECT_TRUE(w->Text("Result").isEmpty());
    EXPECT_TRUE(w->Text("FollowUp").isEmpty());
    EXPECT_FALSE(w->roots.ChosenVolume());

    // Near its critical point: one real root and a complex pair.
    Type(w, "dataEntry", "5");
    Type(w, "dataEntry1", "298.15");
    w->Button("calculate")->click();
    R = Volume(fraction, 298.15, 5.0);
    ASSERT_NE(R[1][1], 0.0);
    EXPECT_EQ(MolarVolumes[1], 0.0);
    EXPECT_EQ(MolarVolumes[2], 0.0);
    EXPECT_TRUE(w->Text("TextChoice1").endsWith(QString::fromUtf8("\u00B7i")));
    EXPECT_TRUE(w->Text("TextChoice1").contains(" and "));

    // A complex root is no state: "no solution", no follow-up value.
    w->Radio("Choice1")->click();
    EXPECT_EQ(w->Text("Result"), "no solution");
    EXPECT_TRUE(w->Text("FollowUp").isEmpty());
    EXPECT_EQ(w->followUps.back(), std::nullopt);

    // "clear": fields and root texts empty, shared state kept.
    w->Button("Clear")->click();
    EXPECT_TRUE(w->Text("dataEntry").isEmpty());
    EXPECT_TRUE(w->Text("TextChoice0").isEmpty());
    EXPECT_FALSE(w->IsOn("Choice1"));
    EXPECT_DOUBLE_EQ(TempKelvin, 298.15);
    EXPECT_NE(MolarVolumes[0], 0.0);
}

TEST(ScrollPanelRule, BarAndPanelFollowTheWindowHeight)
{
    // The activity window: panel 465 × 800.
    constexpr ScrollBarPlace opening = ScrollBarAt(465, 800, 700);
    static_assert(opening.left == 465 && opening.top == 0 && opening.width == 15);
    EXPECT_EQ(opening.height, 685);
    EXPECT_EQ(opening.maximum, 100);
    EXPECT_EQ(ScrollBarAt(465, 800, 400).height, 385);
    EXPECT_EQ(ScrollBarAt(465, 800, 400).maximum, 400);
    EXPECT_EQ(ScrollBarAt(465, 800, 400).pageStep, 400);  // a page is the height in view
    EXPECT_EQ(ScrollBarAt(465, 800, 800).maximum, 0);
    EXPECT_EQ(ScrollBarAt(620, 925, 700).maximum, 225);  // the bubble-dew window
    EXPECT_EQ(PanelTop(400), -400);
    EXPECT_EQ(ScrollingWindowWidth(465), 480);
    const Control bar = ScrollBarRow(465, 800, 700);
    EXPECT_EQ(bar.height, 685);
    EXPECT_EQ(bar.maximum, 100);
    EXPECT_EQ(bar.pageStep, 700);
    EXPECT_EQ(bar.lineStep, kScrollLineStep);
    EXPECT_FALSE(bar.liveScroll);
}

}  // namespace
