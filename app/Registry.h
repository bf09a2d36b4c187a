#pragma once
// The window registry: at most one open window of each class. Instance<W>()
// returns the open window of class W, or builds a new one with its initial
// contents (shown at once unless its properties say otherwise) when none is
// open. It never shows an existing window: the caller calls Show() next.
// A window the user closes is destroyed with its contents and forgotten here;
// the next request builds a fresh one.

#include <QPointer>

#include "app/Window.h"

template <class W>
W* Instance()
{
    static QPointer<W> open;
    if (open.isNull() || open->IsClosed()) {
        open = new W;
        if (open->Props().visible) open->setVisible(true);
    }
    return open.data();
}

/// Instance<W> for tables of window classes.
using WindowAccessor = Window* (*)();
template <class W>
Window* Accessor()
{
    return Instance<W>();
}
