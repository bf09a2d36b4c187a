#pragma once
// The menu bar that every window carries: "&File" with "&Quit", and "&Edit"
// with the standard editing commands, which act on the window's focused text
// field.

#include <QMenuBar>

class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    /// Builds the File menu, then the Edit menu.
    explicit MenuBar1(QWidget* window);

private:
    void Untitled0();  // File menu
    void Untitled1();  // Edit menu
};

/// Ends the program at once: the event loop stops, nothing is asked.
void QuitProgram();
