// Test entry point for the window tests: the program's application object on
// the offscreen platform for the whole run, and the shared state created as
// at start-up.
#include <QtGlobal>
#include <cstdlib>
#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/engine.h"

namespace {

QtMessageHandler toolkitOutput = nullptr;

// The offscreen platform says, for every window shown, that it does not
// move windows to the front or pass on size hints; nothing else is dropped.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (toolkitOutput) toolkitOutput(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    toolkitOutput = qInstallMessageHandler(QuietOffscreen);
    Globals::StartModule();
    App app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
