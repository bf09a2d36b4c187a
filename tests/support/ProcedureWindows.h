#pragma once
// Helpers of the procedure-window walks: opening a window from the
// procedure chooser, typing into a field key by key, pressing a button with
// the mouse, and the text a result label shows for a value.
#include <QTest>
#include <gtest/gtest.h>

#include "app/NumberText.h"
#include "app/Registry.h"
#include "app/Start3Window.h"
#include "app/Window.h"
#include "engine/engine.h"
#include "support/WindowTesting.h"

namespace testing_support {

/// Empties the field and types the text into it.
inline void TypeInto(Window* w, const char* field, const char* text)
{
    w->Field(field)->clear();
    QTest::keyClicks(w->Field(field), QString::fromUtf8(text));
}

inline void Click(Window* w, const char* control) { QTest::mouseClick(w->Find<QAbstractButton>(control), Qt::LeftButton); }

/// What a result label shows for a value: as many digits as it holds.
inline QString ShownFor(Window* w, const char* label, double value)
{
    QWidget* control = w->Find<QWidget>(label);
    return QString::fromStdString(FittedNumberText(value, TextFits(control->font(), TextRoom(control))));
}

/// Opens the window of a procedure as the user does: its radio button in the
/// chooser, then "continue".
template <class W>
W* OpenProcedure(const char* radio)
{
    Window* chooser = Instance<Start3Window>();
    chooser->Show();
    Click(chooser, radio);
    Click(chooser, "PushButton1");
    W* w = Instance<W>();
    EXPECT_TRUE(w->isVisible());
    return w;
}

/// A walk through procedure windows on the mixture `x`, starting afresh.
class ProcedureWindowTest : public WindowTest {
protected:
    explicit ProcedureWindowTest(const Globals::Composition& mixture) : x(mixture) {}
    void SetUp() override
    {
        WindowTest::SetUp();
        Globals::fraction = x;
    }
    template <class W>
    W* Open(const char* radio)
    {
        return OpenProcedure<W>(radio);
    }
    Globals::Composition x;
};

}  // namespace testing_support
