// The window layer: a window built from its control table, driven as a user
// drives it (typing, clicking, Return), and the special controls (lists,
// pictures, shapes, scroll bar).
#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QSvgRenderer>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Window.h"
#include "support/WindowTesting.h"

using testing_support::WindowTest;

namespace {

// A window with one of every plain kind, the way the calculation windows lay
// theirs out: a unit pair framed by a group box made after it, root choices
// in a second set on the same parent, labels on a rounded rectangle.
class SampleWindow : public Window {
public:
    SampleWindow() : Window({.title = "Sample", .width = 400, .height = 300})
    {
        Build({
            StaticText("MolarVolume", "Molar Volume", 20, 20, 130, 25).Size(16),
            EditField("dataEntry", 155, 20, 120, 25).Size(16).Text("12.5"),
            EditField("dataEntry1", 155, 60, 120, 25).Size(16),
            RadioButton("Kelvin", "in K", 300, 27, 56, 20).Size(12).Set("unit").On(),
            RadioButton("Celsius", "in ˚C", 300, 48, 56, 20).Size(12).Set("unit"),
            RadioButton("Choice0", "", 20, 100, 20, 20).Set("roots"),
            RadioButton("Choice1", "", 20, 125, 20, 20).Set("roots"),
            GroupBox("GroupBox1", "", 295, 20, 70, 54),
            RoundRectangle("RoundRectangle1", 20, 160, 330, 35),
            StaticText("Result", "", 150, 165, 120, 25).Size(16).In("RoundRectangle1"),
            GroupBox("GroupBox2", "Mode", 20, 200, 200, 90).Size(16).Italic(),
            RadioButton("Vapour1", " Vapour", 28, 228, 110, 25).Size(16).In("GroupBox2"),
            RadioButton("Liquid1", " Liquid", 28, 255, 110, 25).Size(16).In("GroupBox2"),
            PushButton("calculate", "calculate", 250, 255, 100, 30).Size(18).Default(),
            PushButton("Clear", "clear", 330, 95, 50, 20).Size(10),
            Line("Line1", 0, 90, 290, 90),
            StaticText("Note", "first line\nsecond line", 230, 200, 160, 40).Size(10).Italic().MultiLine(),
        });
        OnAction("calculate", &SampleWindow::calculate_Action);
        OnAction("Clear", &SampleWindow::Clear_Action);
        OnAction("Kelvin", &SampleWindow::Kelvin_Action);
        OnAction("Choice0", &SampleWindow::Choice0_Action);
        OnTextChange("dataEntry", &SampleWindow::dataEntry_TextChange);
    }

    int calculated = 0, cleared = 0, kelvinActions = 0, choice0Actions = 0, activations = 0;
    QStringList typed;  // the field's text at each change notification

private:
    void calculate_Action()
    {
        ++calculated;
        SetNumber("Result", Number("dataEntry") * 2);
    }
    void Clear_Action() { ++cleared; }
    void Kelvin_Action() { ++kelvinActions; }
    void Choice0_Action() { ++choice0Actions; }
    void dataEntry_TextChange() { typed << Text("dataEntry"); }
    void Event_Activate() override { ++activations; }
};

QRect InContent(const Window& window, const QWidget* control)
{
    return QRect(control->mapTo(window.Content(), QPoint(0, 0)), control->size());
}

class WindowLayer : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = new SampleWindow;
        window->Show();
    }
    SampleWindow* window = nullptr;  // the fixture's EndProgram() destroys it
};

TEST_F(WindowLayer, PlacesEveryControlOfTheTableInContentCoordinates)
{
    for (const Control& row : window->ControlTable()) {
        SCOPED_TRACE(row.name);
        auto* control = window->Content()->findChild<QWidget*>(row.name);
        ASSERT_NE(control, nullptr);
        QRect expected(row.left, row.top, row.width, row.height);
        if (row.kind == ControlKind::Line) expected = QRect(0, 90, 291, 1);
        EXPECT_EQ(InContent(*window, control), expected);
        if (row.parent) {
            EXPECT_EQ(control->parentWidget()->objectName(), row.parent);
        }
        if (row.textSize > 0) {
            EXPECT_EQ(control->font().pixelSize(), row.textSize);
        }
        EXPECT_EQ(control->font().italic(), row.italic);
    }
    EXPECT_EQ(window->Text("Celsius"), QString::fromUtf8("in \u02DAC"));
    EXPECT_EQ(window->Text("Note"), "first line\nsecond line");
    EXPECT_EQ(window->Text("dataEntry"), "12.5");
}

TEST_F(WindowLayer, ContentAreaHasTheGivenSizeBelowTheMenuBarAndIsFixed)
{
    EXPECT_EQ(window->Content()->size(), QSize(400, 300));
    EXPECT_EQ(window->Content()->geometry().top(), window->menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    window->resize(500, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->Content()->size(), QSize(400, 300));
    EXPECT_EQ(window->windowTitle(), "Sample");
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(WindowLayer, KeyboardFocusFollowsTheCreationOrder)
{
    // The fields, radio buttons and buttons in table order, as Tab visits them.
    QStringList expected;
    for (const Control& row : window->ControlTable()) {
        auto* control = window->Content()->findChild<QWidget*>(row.name);
        if (control->focusPolicy() & Qt::TabFocus) expected << row.name;
    }
    QStringList chain;
    QWidget* first = window->Field("dataEntry");
    QWidget* w = first;
    for (int step = 0; step < 100 && chain.size() < expected.size(); ++step, w = w->nextInFocusChain()) {
        if (!w->objectName().isEmpty() && (w->focusPolicy() & Qt::TabFocus) && expected.contains(w->objectName()))
            chain << w->objectName();
    }
    EXPECT_EQ(chain, expected);
}

TEST_F(WindowLayer, BuildingRunsNoHandlerAndTypingRunsTheTextChangeOnEveryKey)
{
    EXPECT_TRUE(window->typed.isEmpty());
    EXPECT_EQ(window->kelvinActions, 0);

    QLineEdit* field = window->Field("dataEntry");
    field->clear();
    QTest::keyClicks(field, "0.25");
    EXPECT_EQ(window->typed, QStringList({"", "0", "0.", "0.2", "0.25"}));

    window->SetText("dataEntry", "7");
    EXPECT_EQ(window->typed.last(), "7");
}

TEST_F(WindowLayer, AFieldTakesATextOfAnyLength)
{
    // Pasted whole, the exponent at its very end included: cut at Qt's
    // default limit of 32767 characters it would read as infinity.
    const QString number = "1" + QString(40000, '0') + "e-40000";
    QLineEdit* field = window->Field("dataEntry1");
    field->setFocus();
    QGuiApplication::clipboard()->setText(number);
    window->menuBar()->findChild<QAction*>("EditPaste")->trigger();
    EXPECT_EQ(field->text().size(), number.size());
    EXPECT_EQ(window->Number("dataEntry1"), 1.0);
}

TEST_F(WindowLayer, ReturnAndEnterPressTheDefaultButtonFromAnyField)
{
    QTest::keyClicks(window->Field("dataEntry1"), "3");
    QTest::keyClick(window->Field("dataEntry1"), Qt::Key_Return);
    EXPECT_EQ(window->calculated, 1);
    EXPECT_EQ(window->Text("Result"), "25");

    QTest::keyClick(window->Field("dataEntry"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window->calculated, 2);

    // Return on another button still presses the default one, not that one.
    QTest::keyClick(window->Button("Clear"), Qt::Key_Return);
    EXPECT_EQ(window->calculated, 3);
    EXPECT_EQ(window->cleared, 0);

    window->Button("calculate")->setEnabled(false);
    QTest::keyClick(window->Field("dataEntry"), Qt::Key_Return);
    EXPECT_EQ(window->calculated, 3);
}

TEST_F(WindowLayer, RadioSetsAreExclusiveAsTheTableGroupsThemAndCanShowNoneOn)
{
    auto on = [&] {
        QStringList names;
        for (const char* name : {"Kelvin", "Celsius", "Choice0", "Choice1", "Vapour1", "Liquid1"})
            if (window->IsOn(name)) names << name;
        return names;
    };
    EXPECT_EQ(on(), QStringList({"Kelvin"}));

    // Two sets on the same parent do not touch each other.
    QTest::mouseClick(window->Radio("Choice0"), Qt::LeftButton);
    QTest::mouseClick(window->Radio("Celsius"), Qt::LeftButton);
    EXPECT_EQ(on(), QStringList({"Celsius", "Choice0"}));
    QTest::mouseClick(window->Radio("Choice1"), Qt::LeftButton);
    EXPECT_EQ(on(), QStringList({"Celsius", "Choice1"}));

    // The set inside the group box is a third one.
    QTest::mouseClick(window->Radio("Liquid1"), Qt::LeftButton);
    EXPECT_EQ(on(), QStringList({"Celsius", "Choice1", "Liquid1"}));

    // The program turns buttons off, leaving a set with none on.
    window->SetOn("Choice1", false);
    window->SetOn("Liquid1", false);
    EXPECT_EQ(on(), QStringList({"Celsius"}));
    window->SetOn("Kelvin", true);
    EXPECT_EQ(on(), QStringList({"Kelvin"}));
}

TEST_F(WindowLayer, RadioActionRunsWhenItsButtonTurnsOnOrOffByUserOrProgram)
{
    QTest::mouseClick(window->Radio("Celsius"), Qt::LeftButton);  // Kelvin goes off
    EXPECT_EQ(window->kelvinActions, 1);
    window->SetOn("Kelvin", true);
    EXPECT_EQ(window->kelvinActions, 2);
    QTest::mouseClick(window->Radio("Choice0"), Qt::LeftButton);
    window->SetOn("Choice0", false);
    EXPECT_EQ(window->choice0Actions, 2);
}

TEST_F(WindowLayer, FrameDrawnAfterTheRadioButtonsLeavesThemClickable)
{
    // GroupBox1 comes after the unit pair in the table and covers it; a
    // click at the button's place must still reach the button.
    QWidget* content = window->Content();
    const QPoint celsius = InContent(*window, window->Radio("Celsius")).center();
    EXPECT_EQ(content->childAt(celsius), window->Radio("Celsius"));
    QTest::mouseClick(content->window()->windowHandle(), Qt::LeftButton, {},
                      content->mapTo(window, celsius));
    EXPECT_TRUE(window->IsOn("Celsius"));
    // Labels take no clicks either: the rounded rectangle beneath gets them.
    const QPoint result = InContent(*window, window->Label("Result")).center();
    EXPECT_EQ(content->childAt(result)->objectName(), "RoundRectangle1");
}

TEST_F(WindowLayer, ShowRunsTheActivationOnceAndEveryLaterActivationRunsItAgain)
{
    QCoreApplication::processEvents();
    EXPECT_EQ(window->activations, 1);

    // Another window comes to the front, then this one is activated again.
    SampleWindow other;
    other.Show();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(window->activations, 2);

    window->Show();
    EXPECT_EQ(window->activations, 3);
}

/// The rows of an image that hold ink, top and bottom.
std::pair<int, int> InkRows(const QImage& image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(WindowLayer, AOneLineTextKeepsItsDescendersInsideALowLabel)
{
    // The same heading in the controls' font on a label as high as the font
    // asks for and on one 20 pixels high: the low one shows every row of ink
    // that the high one shows.
    auto inkOn = [this](int height) {
        TextLabel label(QStringLiteral("Hydrocarbons Composition"));
        QFont font = window->Label("MolarVolume")->font();
        font.setPixelSize(18);
        label.setFont(font);
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.resize(300, height);
        QImage image(label.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        label.render(&image);
        return InkRows(image);
    };
    const auto [highTop, highBottom] = inkOn(60);
    const auto [lowTop, lowBottom] = inkOn(20);
    ASSERT_GE(highTop, 0);
    EXPECT_GT(lowTop, 0);  // capitals not cut at the top either
    EXPECT_EQ(lowBottom - lowTop, highBottom - highTop);
}

TEST_F(WindowLayer, LookupOfAnUnknownControlStopsTheProgram)
{
    EXPECT_DEATH(window->Find<QLineEdit>("dataEntry2"), "no control \"dataEntry2\"");
    EXPECT_DEATH(window->Find<QLineEdit>("MolarVolume"), "no control \"MolarVolume\" of kind QLineEdit");
}

// A resizable window whose content lies on a panel that a scroll bar moves,
// with a list of editable cells and the two picture controls.
class PanelWindow : public Window {
public:
    PanelWindow()
        : Window({.title = "Panel", .width = 480, .height = 300, .resizable = true, .minHeight = 200,
                  .maxHeight = 500})
    {
        Build({
            Rectangle("Rectangle1", 0, 0, 465, 500),
            GroupBox("GroupBox5", "First Approach", 20, 20, 420, 150).Size(16).Italic().In("Rectangle1"),
            ListBox("ListBoxPhaseX", 150, 60, 190, 80).In("GroupBox5").Columns("40% 60%").Grid().Size(14)
                .Italic(),
            ListBox("ListBox1", 34, 180, 400, 100).In("Rectangle1").Columns("20% 40% 40%").Headings(),
            Canvas("Canvas1", 20, 300, 100, 40).In("Rectangle1").Picture(&HalfPixelBar),
            ImageWell("ImageWell1", 150, 300, 100, 40).In("Rectangle1").Picture(&HalfPixelBar).Hidden(),
            PushButton("calculate", "calculate", 300, 310, 100, 30).In("Rectangle1").Default(),
            ScrollBar("ScrollBar1", 465, 0, 15, 285).Range(0, 200, 0).Steps(1, 700).NotLive(),
        });
        OnAction("calculate", &PanelWindow::calculate_Action);
        OnCellClick("ListBoxPhaseX", &PanelWindow::ListBoxPhaseX_CellClick);
        OnCellTextChange("ListBoxPhaseX", &PanelWindow::ListBoxPhaseX_CellTextChange);
        OnValueChanged("ScrollBar1", &PanelWindow::ScrollBar1_ValueChanged);
    }

    /// A picture 20 × 10 with a black bar half a pixel wide at x = 10.
    static PictureRef HalfPixelBar()
    {
        return std::make_shared<QSvgRenderer>(QByteArray(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
            R"(<rect x="10" y="0" width="0.5" height="10" fill="#000"/></svg>)"));
    }

    QList<QPair<int, int>> edits;
    int calculated = 0;
    QList<int> resizedTo;
    bool consumeClicks = false;

private:
    bool ListBoxPhaseX_CellClick(int row, int, int, int)
    {
        List("ListBoxPhaseX")->SetCellEditable(row, 1);
        List("ListBoxPhaseX")->EditCell(row, 1);
        return consumeClicks;
    }
    void ListBoxPhaseX_CellTextChange(int row, int column) { edits.append({row, column}); }
    void calculate_Action() { ++calculated; }
    void ScrollBar1_ValueChanged() { Find<Shape>("Rectangle1")->move(0, -Scroll("ScrollBar1")->value()); }
    void Event_Resizing() override
    {
        resizedTo.append(ContentHeight());
        Scroll("ScrollBar1")->resize(15, ContentHeight() - 15);
        Scroll("ScrollBar1")->setMaximum(500 - ContentHeight());
    }
};

class ListAndPanel : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = new PanelWindow;
        window->Show();
        QCoreApplication::processEvents();
        list = window->List("ListBoxPhaseX");
        list->AddRow({"CO2", "0.5"});
        list->AddRow({"CH4", "0.25"});
    }
    PanelWindow* window = nullptr;
    ListBoxWidget* list = nullptr;
};

TEST_F(ListAndPanel, ColumnsTakeTheirSharesAndHeadingsShowOnlyWhereAsked)
{
    const int inner = list->viewport()->width();
    EXPECT_EQ(list->columnWidth(0), qRound(inner * 0.4));
    EXPECT_EQ(list->columnWidth(0) + list->columnWidth(1), inner);
    EXPECT_FALSE(list->horizontalHeader()->isVisible());

    ListBoxWidget* headed = window->List("ListBox1");
    EXPECT_TRUE(headed->horizontalHeader()->isVisible());
    EXPECT_EQ(headed->columnCount(), 3);
    EXPECT_EQ(headed->Heading(1), "");
    headed->SetHeading(1, "fugacity (in MPa)");
    EXPECT_EQ(headed->Heading(1), "fugacity (in MPa)");
    EXPECT_EQ(headed->columnWidth(1), qRound(headed->viewport()->width() * 0.4));

    EXPECT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Cell(1, 0), "CH4");
    list->DeleteAllRows();
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->Cell(0, 0), "");
}

TEST_F(ListAndPanel, ClickOnANameOpensItsValueCellAndEveryKeystrokeIsReported)
{
    // Cells are read-only until the program opens one.
    EXPECT_FALSE(list->item(0, 1)->flags() & Qt::ItemIsEditable);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_FALSE(list->item(1, 0)->flags() & Qt::ItemIsEditable);

    // The editor sits on the value cell of the clicked row.
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(list->visualRect(list->model()->index(1, 1)).contains(editor->geometry().center()));
    editor->selectAll();
    QTest::keyClicks(editor, "0.3");
    EXPECT_EQ(list->Cell(1, 1), "0.3");
    EXPECT_EQ(window->edits, (QList<QPair<int, int>>{{1, 1}, {1, 1}, {1, 1}}));

    // Writes by the program are not the user's edits; Return ends the edit,
    // which is no further change, and presses no button.
    list->SetCell(0, 1, "0.7");
    list->AddRow({"N2", "0.1"});
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(window->calculated, 0);
    EXPECT_EQ(list->Cell(1, 1), "0.3");
    EXPECT_EQ(window->edits.size(), 3);
}

TEST_F(ListAndPanel, AConsumedClickNeitherSelectsNorOpens)
{
    window->consumeClicks = true;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(list->viewport()->findChild<QLineEdit*>(), nullptr);
}

TEST_F(ListAndPanel, ScrollBarMovesThePanelAndResizingReportsTheContentHeight)
{
    QScrollBar* bar = window->Scroll("ScrollBar1");
    EXPECT_EQ(bar->pageStep(), 700);
    EXPECT_FALSE(bar->hasTracking());
    bar->setValue(120);
    EXPECT_EQ(window->Find<Shape>("Rectangle1")->y(), -120);
    EXPECT_EQ(window->List("ListBox1")->mapTo(window->Content(), QPoint(0, 0)).y(), 180 - 120);

    EXPECT_TRUE(window->resizedTo.isEmpty());  // showing the window is no resizing
    window->resize(window->width(), window->height() - 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->resizedTo, QList<int>{200});
    EXPECT_EQ(bar->height(), 185);
    EXPECT_EQ(bar->maximum(), 300);

    // Height limits of the content, not of the whole window.
    window->resize(window->width(), 5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ContentHeight(), 500);
}

TEST_F(ListAndPanel, PicturesAreDrawnAsVectorsAtTheDevicePixelRatio)
{
    // At ratio 2 a bar half a pixel wide fills exactly one device pixel; a
    // picture turned into pixels at ratio 1 first would smear it over two.
    PictureArea* canvas = window->Picture("Canvas1");
    QImage image(canvas->size() * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::white);
    canvas->render(&image);
    EXPECT_EQ(QColor(image.pixel(20, 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(19, 5)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(21, 5)), QColor(Qt::white));

    // The image well centres its picture: the bar lies at 40 + 10 of 100.
    PictureArea* well = window->Picture("ImageWell1");
    EXPECT_FALSE(well->isVisible());
    well->setVisible(true);
    image.fill(Qt::white);
    well->render(&image);
    EXPECT_EQ(QColor(image.pixel(100, 40)), QColor(Qt::black));

    // Without a picture an area stays blank.
    canvas->SetPicture(nullptr);
    image.fill(Qt::white);
    canvas->render(&image);
    EXPECT_EQ(QColor(image.pixel(20, 5)), QColor(Qt::white));
}

}  // namespace
