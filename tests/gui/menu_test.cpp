// The menu bar of every window: its menus and items, the Edit commands on the
// focused text field, and Quit.
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Registry.h"
#include "app/Start1Window.h"
#include "app/Start3Window.h"
#include "support/WindowTesting.h"
#include "windows/critical/SpinodalWindow.h"
#include "windows/volumetric/TemperatureWindow.h"

using testing_support::ExitCodeOfEventLoop;
using testing_support::WindowTest;

namespace {

/// Each menu and item as "name caption shortcut", in the bar's order.
QStringList Layout(const QMenuBar* bar)
{
    QStringList lines;
    for (QAction* menuAction : bar->actions()) {
        QMenu* menu = menuAction->menu();
        lines << menu->objectName() + " " + menu->title() + " " + menuAction->shortcut().toString();
        for (QAction* item : menu->actions()) {
            lines << "  " + item->objectName() + " " + (item->isSeparator() ? "-" : item->text()) + " " +
                         item->shortcut().toString();
        }
    }
    return lines;
}

const QStringList kExpectedLayout = {
    "FileMenu &File ",
    "  FileQuit &Quit Ctrl+Q",
    "EditMenu &Edit ",
    "  EditUndo &Undo Ctrl+Z",
    "  UntitledMenu1 - ",
    "  EditCut Cu&t Ctrl+X",
    "  EditCopy &Copy Ctrl+C",
    "  EditPaste &Paste Ctrl+V",
    "  EditClear &Delete ",
    "  UntitledMenu0 - ",
    "  EditSelectAll Select &All Ctrl+A",
};

using MenuBar = WindowTest;

TEST_F(MenuBar, EveryWindowCarriesTheSameFileAndEditMenus)
{
    for (Window* window : std::initializer_list<Window*>{Instance<Start1Window>(), Instance<Start3Window>(),
                                                         Instance<SpinodalWindow>(), Instance<TemperatureWindow>()}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_EQ(Layout(window->menuBar()), kExpectedLayout);
        for (QAction* item : window->menuBar()->findChildren<QAction*>()) EXPECT_TRUE(item->isEnabled());
    }
}

// A window with two text fields and a button, as the calculation windows have.
class TwoFields : public Window {
public:
    TwoFields() : Window({.title = "Fields", .width = 300, .height = 100})
    {
        Build({
            EditField("dataEntry", 10, 10, 120, 25).Size(16),
            EditField("dataEntry1", 10, 50, 120, 25).Size(16),
            PushButton("calculate", "calculate", 150, 10, 100, 30).Size(18),
        });
    }
};

class EditMenu : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        window = new TwoFields;
        window->Show();
        QCoreApplication::processEvents();
        first = window->Field("dataEntry");
        second = window->Field("dataEntry1");
        first->setFocus();
        QTest::keyClicks(first, "abc def");
    }
    void Command(const char* name) { window->menuBar()->findChild<QAction*>(name)->trigger(); }

    TwoFields* window = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
};

TEST_F(EditMenu, CommandsActOnTheFocusedField)
{
    Command("EditSelectAll");
    EXPECT_EQ(first->selectedText(), "abc def");
    Command("EditCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc def");
    Command("EditCut");
    EXPECT_EQ(first->text(), "");
    Command("EditUndo");
    EXPECT_EQ(first->text(), "abc def");

    second->setFocus();
    Command("EditPaste");
    EXPECT_EQ(second->text(), "abc def");
    EXPECT_EQ(first->text(), "abc def");

    // Delete removes the selection, and nothing without one.
    second->setSelection(4, 3);
    Command("EditClear");
    EXPECT_EQ(second->text(), "abc ");
    second->end(false);
    Command("EditClear");
    EXPECT_EQ(second->text(), "abc ");
}

TEST_F(EditMenu, CommandsWithoutAFocusedFieldChangeNothing)
{
    window->Button("calculate")->setFocus();
    QGuiApplication::clipboard()->setText("clip");
    for (const char* name : {"EditSelectAll", "EditCut", "EditPaste", "EditClear", "EditUndo"}) Command(name);
    EXPECT_EQ(first->text(), "abc def");
    EXPECT_EQ(second->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "clip");
}

using Quit = WindowTest;

TEST_F(Quit, EndsTheProgramAtOnceWithWindowsOpen)
{
    StartProgram();
    Instance<Start3Window>()->Show();
    Instance<TemperatureWindow>();  // hidden
    const std::optional<int> code = ExitCodeOfEventLoop(
        [] { Instance<Start3Window>()->menuBar()->findChild<QAction*>("FileQuit")->trigger(); });
    ASSERT_TRUE(code.has_value()) << "the program is still running";
    EXPECT_EQ(*code, 0);
    // Nothing was asked and nothing closed; the exit sequence then takes all.
    EXPECT_EQ(testing_support::VisibleWindows().size(), 2u);
    EndProgram();
    for (QWidget* widget : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<Window*>(widget), nullptr);
}

TEST_F(Quit, ShortcutEndsTheProgram)
{
    StartProgram();
    Window* start = Instance<Start1Window>();
    start->Show();
    // The offscreen platform does not always activate a shown window itself.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(start);
    QT_WARNING_POP
    ASSERT_EQ(QApplication::activeWindow(), start);
    const std::optional<int> code =
        ExitCodeOfEventLoop([start] { QTest::keyClick(start, Qt::Key_Q, Qt::ControlModifier); });
    ASSERT_TRUE(code.has_value()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(*code, 0);
}

}  // namespace
