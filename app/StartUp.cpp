#include "app/StartUp.h"

#include <QApplication>
#include <QWidget>

#include "engine/engine.h"

int RunProgram(int argc, char** argv)
{
    Globals::StartModule();
    QApplication app(argc, argv);
    QWidget start;
    start.setWindowTitle("Start");
    start.show();
    return app.exec();
}
