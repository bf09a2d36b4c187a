#pragma once
// Helpers of the window tests: running the event loop until the program
// ends, closing a window as its close box does, and a fixture that leaves no
// window behind.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

#include "app/StartUp.h"
#include "app/Window.h"
#include "engine/engine.h"

/// Qt texts in test messages as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace testing_support {

/// Runs `action` from inside the event loop and returns the loop's exit code,
/// or nothing when the loop is still running after `timeoutMs`.
inline std::optional<int> ExitCodeOfEventLoop(const std::function<void()>& action, int timeoutMs = 3000)
{
    bool timedOut = false;
    QTimer::singleShot(0, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(-1);
    });
    guard.start(timeoutMs);
    const int code = QCoreApplication::exec();
    if (timedOut) return std::nullopt;
    return code;
}

/// Closes the window as its close box does and lets the toolkit destroy it.
inline void CloseByUser(QWidget* window)
{
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// The program's windows that are on screen.
inline std::vector<Window*> VisibleWindows()
{
    std::vector<Window*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<Window*>(widget);
        if (window && window->isVisible()) shown.push_back(window);
    }
    return shown;
}

/// Every test starts with no window and fresh shared state, and leaves no
/// window behind.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::StartModule();
        EndProgram();
    }
    void TearDown() override
    {
        EndProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace testing_support
