#include "app/StartUp.h"

#include "app/App.h"
#include "app/PictureCatalogue.h"
#include "app/Registry.h"
#include "app/Start1Window.h"
#include "engine/engine.h"

int RunProgram(int argc, char** argv)
{
    // The shared calculation state exists before the application object and
    // any window.
    Globals::StartModule();
    App app(argc, argv);
    StartProgram();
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
