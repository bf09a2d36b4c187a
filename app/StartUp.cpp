#include "app/StartUp.h"

#include "app/App.h"
#include "app/PictureCatalogue.h"
#include "app/Registry.h"
#include "app/Start1Window.h"
#include "engine/engine.h"

#include <QAction>
#include <QTimer>
#include <cstdio>

namespace {

/// With TIRVEL_START_CHECK set, the program paints each window it shows at
/// start, writes "shown: <title>" for it to standard output, and then ends
/// through its own Quit command: a headless proof that it starts, shows its
/// first window and ends cleanly. Without it nothing changes.
void ScheduleStartCheck()
{
    if (!qEnvironmentVariableIsSet("TIRVEL_START_CHECK")) return;
    QTimer::singleShot(0, [] {
        QAction* quit = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || !qobject_cast<Window*>(widget)) continue;
            widget->grab();
            std::printf("shown: %s\n", qPrintable(widget->windowTitle()));
            if (!quit) quit = widget->findChild<QAction*>(QStringLiteral("FileQuit"));
        }
        std::fflush(stdout);
        if (quit) quit->trigger();
        else QCoreApplication::exit(2);
    });
}

}  // namespace

int RunProgram(int argc, char** argv)
{
    // The shared calculation state exists before the application object and
    // any window.
    Globals::StartModule();
    App app(argc, argv);
    StartProgram();
    ScheduleStartCheck();
    const int status = App::exec();
    EndProgram();
    return status;
}

void StartProgram()
{
    // Closing the last window ends the program: with every window closed
    // there would be no menu left to quit from, and the process would run on
    // unseen. Closing a window while another is open ends nothing.
    QApplication::setQuitOnLastWindowClosed(true);
    // Shows itself as it is built; nobody calls Show() on the first window.
    Instance<Start1Window>();
}

void EndProgram()
{
    PictureCatalogue::ReleaseAll();
    // Collected first: a window takes its menus, themselves top-level
    // popups, with it.
    QList<QPointer<Window>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget)) windows.append(window);
    }
    for (const QPointer<Window>& window : windows) delete window.data();
}
