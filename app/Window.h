#pragma once
// Base of every window of the program: a window with the common menu bar and
// a content area of exactly the size its description gives, filled from a
// control table (app/ControlTable.h). A window class reads as its table plus
// its handlers:
//
//     class PressureWindow : public Window {
//     public:
//         PressureWindow() : Window({.title = "Pressures", .width = 470, .height = 290,
//                                    .placement = Placement::Centred})
//         {
//             Build({ /* one row per control, in creation order */ });
//             OnAction("calculate", &PressureWindow::calculate_Action);  // after Build:
//             OnAction("Kelvin", &PressureWindow::Kelvin_Action);        // building runs no handler
//         }
//     private:
//         void calculate_Action() { SetNumber("Result", Pressure(..., Number("dataEntry"), ...)); }
//         void Event_Activate() override { ... }   // every activation, and every Show()
//     };
//
// Windows are obtained through Instance<W>() (app/Registry.h) and brought to
// the front with Show(). Controls are found by name: Find<QLineEdit>("dataEntry")
// or the typed shorthands (Field, Label, Button, Radio, List, Picture, Scroll),
// which stop the program with a message on a wrong name or kind. Tests find
// the same objects by object name (window->findChild<QLineEdit*>("dataEntry")),
// type with QTest::keyClicks, click with QAbstractButton::click or QTest::mouseClick.
//
// Events and what they are bound to:
//   OnAction          push button pressed (also by Return for the default button);
//                     radio button turned on or off, by the user or the program
//                     (its handler tests whether its own button is on)
//   OnTextChange      text field changed, by the user or the program; never for
//                     the initial text of a new window
//   OnValueChanged    scroll bar value changed
//   OnCellClick       list cell clicked (row, column, x, y in the cell); true consumes it
//   OnCellTextChange  text of an edited list cell changed (row, column)
//   Event_Activate    the window became active, or the program called Show()
//   Event_Resizing    the content area changed its size (ContentHeight())
//
// Screens too small for a window: a window opens at its size wherever the
// available area of the screen holds it with its frame. Where that area does
// not, the window opens with its frame inside the area, never above or left
// of it: a resizable window as large as the area allows, down to its least
// size (a scrolling panel, app/ScrollPanel.h, then shows less at once); any
// other window with its content, of unchanged size and layout, scrolling
// inside it (Scroller()). Before the window system has framed a window, the
// frame is taken to be that of the windows already shown; the fit is made
// once more when the window system reports the frame it drew.

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMargins>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "app/ControlTable.h"
#include "app/Controls.h"

class QButtonGroup;
class QScreen;
class QScrollArea;

enum class Placement {
    Default,  ///< where the window system puts a new window
    Centred,  ///< centred on the main screen's available area, frame included
};

/// Window properties. Sizes are those of the content area, below the menu
/// bar; a screen too small for them changes the window's size, never the
/// content area's (see "Screens too small" above).
struct WindowProps {
    const char* title;
    int width;   ///< [px] at opening
    int height;  ///< [px] at opening
    bool resizable = false;
    int minWidth = 0, minHeight = 0;  ///< [px], resizable windows; 0: the opening size
    int maxWidth = 0, maxHeight = 0;  ///< [px], resizable windows; 0: the opening size
    Placement placement = Placement::Default;
    bool visible = true;  ///< shown as soon as it is built
};

class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(const WindowProps& props);
    ~Window() override;

    const WindowProps& Props() const { return props_; }
    /// The control table the window was built from, in creation order.
    const std::vector<Control>& ControlTable() const { return table_; }
    /// The content area: the window below its menu bar.
    QWidget* Content() const { return content_; }
    int ContentHeight() const;
    /// The area the content scrolls in where the screen is too small for the
    /// window; null where the screen holds it.
    QScrollArea* Scroller() const { return scroller_; }

    /// Makes the window visible, brings it to the front as the active window
    /// and runs its activation handler.
    void Show();
    /// True once the user has closed the window; the registry then forgets it.
    bool IsClosed() const { return closed_; }
    /// The control that Return or Enter presses, if any.
    QPushButton* DefaultButton() const { return defaultButton_; }

    /// The control of that name and kind; stops the program if there is none.
    template <class T = QWidget>
    T* Find(const char* name) const
    {
        T* control = qobject_cast<T*>(controls_.value(QLatin1String(name)));
        if (!control) Missing(name, T::staticMetaObject.className());
        return control;
    }
    QLabel* Label(const char* name) const;
    QLineEdit* Field(const char* name) const;
    QPushButton* Button(const char* name) const;
    QRadioButton* Radio(const char* name) const;
    ListBoxWidget* List(const char* name) const;
    PictureArea* Picture(const char* name) const;
    QScrollBar* Scroll(const char* name) const;

    /// Text of a label, field, button, radio button or group box.
    QString Text(const char* name) const;
    void SetText(const char* name, const QString& text);
    /// The text of a control read by the lenient conversion (app/NumberText.h).
    double Number(const char* name) const;
    /// Writes a result: the fitting conversion (FittedNumberText in
    /// app/NumberText.h), as many significant digits as the label's or
    /// field's width holds in its font, at most 15, rounded, never cut.
    /// Every result label of a procedure window is written this way; a text
    /// that must keep all its digits (the composition's sum) is written with
    /// SetText(name, QString::fromStdString(NumberText(value))).
    void SetNumber(const char* name, double value);
    /// Writes the text of a root of the cubic (RootText in app/NumberText.h)
    /// fitted to the label: re alone for a real root (im == 0), else
    /// "re and im·i" with both parts shortened alike. The Roots block
    /// (app/RootsBlock.h) writes its root labels this way; list cells take
    /// ListBoxWidget::NumberCell (app/Controls.h).
    void SetRoot(const char* name, double re, double im);
    bool IsOn(const char* name) const;
    /// Turns a radio button on (the others of its set go off) or off (its set
    /// may then have none on).
    void SetOn(const char* name, bool on);

protected:
    /// Creates the controls of the table in its order. Call once, from the
    /// constructor, before binding any handler.
    void Build(std::initializer_list<Control> table);
    void Build(std::span<const Control> table);

    template <class W>
    void OnAction(const char* name, void (W::*handler)());
    template <class W>
    void OnTextChange(const char* name, void (W::*handler)());
    template <class W>
    void OnValueChanged(const char* name, void (W::*handler)());
    template <class W>
    void OnCellClick(const char* name, bool (W::*handler)(int row, int column, int x, int y));
    template <class W>
    void OnCellTextChange(const char* name, void (W::*handler)(int row, int column));

    virtual void Event_Activate() {}
    virtual void Event_Resizing() {}

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[noreturn]] void Missing(const char* name, const char* kind) const;
    /// Sizes and places the window for a frame of `frame` [px] around it: at
    /// its opening size where the available area of `screen` holds it, else
    /// smaller as described above, and its frame inside that area.
    void FitScreen(const QScreen* screen, const QMargins& frame);
    /// Puts the content area into a scroll area that fills the window below
    /// its menu bar (the content keeps its size limits, the window's become
    /// looser), or takes it out again and restores the window's limits.
    void ScrollContent(bool scrolls);
    QWidget* Create(const Control& row, QWidget* parent);
    void KeepFramesBehind();
    /// The left edge [px, content area] of a text raised into the gap of a unit label.
    int RaisedLeft(const char* unit) const;
    /// Widens the gap of a unit label (its space) to hold `raised` whole, so
    /// that the raised text clears the unit's slash.
    void WidenGap(const char* unit, const QLabel* raised);
    /// The top edge [px, content area] of the label `raised` that puts its
    /// baseline kSuperscriptRise of the unit's size above the unit's baseline.
    int RaisedTop(const char* unit, const QLabel* raised) const;
    void ConnectAction(QAbstractButton* button, std::function<void()> handler);
    void ConnectTextChange(QLineEdit* field, std::function<void()> handler);
    void ConnectValueChanged(QScrollBar* bar, std::function<void()> handler);

    WindowProps props_;
    QWidget* content_ = nullptr;
    std::vector<Control> table_;
    QHash<QString, QWidget*> controls_;
    QHash<QString, QPoint> origins_;  // containers' top-left in content coordinates
    QHash<QString, QButtonGroup*> radioSets_;
    QPushButton* defaultButton_ = nullptr;
    QSize reportedSize_;
    QScrollArea* scroller_ = nullptr;
    bool framed_ = false;  // the window system has reported the window's frame
    bool closed_ = false;
    unsigned long shownAt_ = 0;  // activation count when Show() last ran
};

template <class W>
void Window::OnAction(const char* name, void (W::*handler)())
{
    W* self = static_cast<W*>(this);
    ConnectAction(Find<QAbstractButton>(name), [self, handler] { (self->*handler)(); });
}

template <class W>
void Window::OnTextChange(const char* name, void (W::*handler)())
{
    W* self = static_cast<W*>(this);
    ConnectTextChange(Field(name), [self, handler] { (self->*handler)(); });
}

template <class W>
void Window::OnValueChanged(const char* name, void (W::*handler)())
{
    W* self = static_cast<W*>(this);
    ConnectValueChanged(Scroll(name), [self, handler] { (self->*handler)(); });
}

template <class W>
void Window::OnCellClick(const char* name, bool (W::*handler)(int, int, int, int))
{
    W* self = static_cast<W*>(this);
    List(name)->SetCellClickHandler(
        [self, handler](int row, int column, int x, int y) { return (self->*handler)(row, column, x, y); });
}

template <class W>
void Window::OnCellTextChange(const char* name, void (W::*handler)(int, int))
{
    W* self = static_cast<W*>(this);
    connect(List(name), &ListBoxWidget::CellTextChange, self,
            [self, handler](int row, int column) { (self->*handler)(row, column); });
}
