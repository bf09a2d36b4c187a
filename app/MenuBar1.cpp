#include "app/MenuBar1.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <functional>

namespace {

/// The text field of the window that has, or last had, the keyboard focus.
QLineEdit* FocusedField(const QWidget* bar)
{
    const QWidget* window = bar->window();
    return window ? qobject_cast<QLineEdit*>(window->focusWidget()) : nullptr;
}

/// The platform's keys for a standard command; Ctrl with the letter where the
/// platform names none (Windows-style key schemes have no Quit key).
QList<QKeySequence> StandardKeys(QKeySequence::StandardKey command, Qt::Key letter)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    if (keys.isEmpty()) keys.append(QKeySequence(Qt::CTRL | letter));
    return keys;
}

}  // namespace

void QuitProgram() { QCoreApplication::exit(0); }

MenuBar1::MenuBar1(QWidget* window) : QMenuBar(window)
{
    setObjectName(QStringLiteral("MenuBar1"));
    // In the window even where the desktop offers a global menu: the
    // window's size is its content's plus this bar.
    setNativeMenuBar(false);
    Untitled0();
    Untitled1();
}

void MenuBar1::Untitled0()
{
    QMenu* file = addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction* quit = file->addAction(QStringLiteral("&Quit"));
    quit->setObjectName(QStringLiteral("FileQuit"));
    quit->setShortcuts(StandardKeys(QKeySequence::Quit, Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [] { QuitProgram(); });
}

void MenuBar1::Untitled1()
{
    QMenu* edit = addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));

    struct Item {
        const char* name;
        const char* caption;                // nullptr: a separator
        QKeySequence::StandardKey command;  // UnknownKey: no shortcut
        Qt::Key letter;
        void (*act)(QLineEdit*);
    };
    const Item items[] = {
        {"EditUndo", "&Undo", QKeySequence::Undo, Qt::Key_Z, [](QLineEdit* f) { f->undo(); }},
        {"UntitledMenu1", nullptr, QKeySequence::UnknownKey, Qt::Key_unknown, nullptr},
        {"EditCut", "Cu&t", QKeySequence::Cut, Qt::Key_X, [](QLineEdit* f) { f->cut(); }},
        {"EditCopy", "&Copy", QKeySequence::Copy, Qt::Key_C, [](QLineEdit* f) { f->copy(); }},
        {"EditPaste", "&Paste", QKeySequence::Paste, Qt::Key_V, [](QLineEdit* f) { f->paste(); }},
        // Deletes the selection only, like the menu command it stands for.
        {"EditClear", "&Delete", QKeySequence::UnknownKey, Qt::Key_unknown,
         [](QLineEdit* f) { if (f->hasSelectedText()) f->del(); }},
        {"UntitledMenu0", nullptr, QKeySequence::UnknownKey, Qt::Key_unknown, nullptr},
        {"EditSelectAll", "Select &All", QKeySequence::SelectAll, Qt::Key_A,
         [](QLineEdit* f) { f->selectAll(); }},
    };
    for (const Item& item : items) {
        QAction* action =
            item.caption ? edit->addAction(QString::fromUtf8(item.caption)) : edit->addSeparator();
        action->setObjectName(QString::fromUtf8(item.name));
        if (!item.act) continue;
        if (item.command != QKeySequence::UnknownKey)
            action->setShortcuts(StandardKeys(item.command, item.letter));
        const auto act = item.act;
        connect(action, &QAction::triggered, this, [this, act] {
            if (QLineEdit* field = FocusedField(this)) act(field);
        });
    }
}
