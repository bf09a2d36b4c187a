#pragma once
// One row of a window's control table. A window lists its controls in
// creation order, one row each, and Window::Build creates them:
//
//     StaticText("Pressure", "Pressure", 80, 195, 100, 25).Size(16).In("RoundRectangle1"),
//     EditField("dataEntry", 155, 20, 120, 25).Size(16),
//     PushButton("calculate", "calculate", 185, 130, 100, 30).Size(18).Default(),
//     RadioButton("Kelvin", "in K", 382, 67, 56, 20).Size(12).Set("unit").On(),
//     ListBox("ListBox1", 34, 415, 390, 140).Columns("20% 40% 40%").Headings().Size(14).Italic(),
//     Canvas("Canvas1", 120, 310, 268, 50).Picture(PictureCatalogue::EoS_268),
//
// Places are left, top, width, height in pixels in the window's content area,
// also for a control that lies on a container (`In`): the builder converts
// them. Text sizes are points. Texts are UTF-8 string literals (the table keeps
// the pointers).

#include <Qt>
#include <initializer_list>
#include <span>
#include <vector>

#include "app/PictureCatalogue.h"

enum class ControlKind {
    StaticText,      ///< TextLabel (a QLabel): one line, or several with MultiLine()
    EditField,       ///< QLineEdit: single-line text field with a border
    PushButton,      ///< QPushButton
    RadioButton,     ///< QRadioButton, exclusive within its set
    GroupBox,        ///< QGroupBox: a frame with a caption; may hold controls
    ListBox,         ///< ListBoxWidget (app/Controls.h)
    Canvas,          ///< PictureArea: picture as fixed background
    ImageWell,       ///< PictureArea: picture centred
    RoundRectangle,  ///< Shape: may hold controls
    Rectangle,       ///< Shape: may hold controls (a scrolling content panel)
    Line,            ///< Shape: a straight line
    ScrollBar,       ///< QScrollBar, vertical
};

/// Accessor of a picture of the catalogue (app/PictureCatalogue.h); the
/// builder calls it right after creating the picture area or image well that
/// shows the picture, before the control's other settings.
using PictureSource = PictureRef (*)();

struct Control {
    ControlKind kind;
    const char* name;
    const char* text = "";  ///< caption or initial text
    int left = 0;           ///< content-area coordinates [px]; a line's first end
    int top = 0;
    int width = 0;          ///< [px]; a line: x2 − x1
    int height = 0;         ///< [px]; a line: y2 − y1
    int textSize = 0;       ///< [pt]; 0: the platform's size
    bool italic = false;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool multiLine = false;
    bool defaultButton = false;
    bool on = false;        ///< radio button on at creation
    bool visible = true;
    bool enabled = true;
    const char* parent = nullptr;    ///< container (group box, rectangle), earlier in the table
    const char* radioSet = nullptr;  ///< exclusive set; default: one set per container
    /// A raised text: the unit label (an earlier row) in whose gap it stands;
    /// the builder takes its left edge from the unit's text (Superscript).
    const char* raisedIn = nullptr;
    // List boxes.
    const char* columns = "100%";
    bool headingRow = false;
    bool gridLines = false;
    bool scrollBar = true;
    // Scroll bars.
    int minimum = 0, maximum = 100, value = 0, lineStep = 1, pageStep = 10;
    bool liveScroll = true;
    // Shapes.
    unsigned fill = 0xFFFFFF;  ///< RGB
    int border = 1;            ///< [px]; 0: none
    PictureSource picture = nullptr;

    Control& Size(int points) { textSize = points; return *this; }
    Control& Italic() { italic = true; return *this; }
    Control& Bold() { bold = true; return *this; }
    Control& Centred() { alignment = Qt::AlignHCenter; return *this; }
    Control& RightAligned() { alignment = Qt::AlignRight; return *this; }
    Control& MultiLine() { multiLine = true; return *this; }
    /// The window's default button, pressed by Return or Enter.
    Control& Default() { defaultButton = true; return *this; }
    Control& On() { on = true; return *this; }
    Control& Hidden() { visible = false; return *this; }
    Control& Disabled() { enabled = false; return *this; }
    Control& In(const char* container) { parent = container; return *this; }
    Control& Set(const char* set) { radioSet = set; return *this; }
    Control& RaisedIn(const char* unit) { raisedIn = unit; return *this; }
    Control& Text(const char* initial) { text = initial; return *this; }
    /// Column widths of a list box in percent of its width, e.g. "40% 60%".
    Control& Columns(const char* widths) { columns = widths; return *this; }
    Control& Headings() { headingRow = true; return *this; }
    Control& Grid() { gridLines = true; return *this; }
    Control& NoScrollBar() { scrollBar = false; return *this; }
    Control& Range(int min, int max, int start) { minimum = min; maximum = max; value = start; return *this; }
    Control& Steps(int line, int page) { lineStep = line; pageStep = page; return *this; }
    /// A scroll bar that reports its value only when the thumb is released.
    Control& NotLive() { liveScroll = false; return *this; }
    Control& Fill(unsigned rgb) { fill = rgb; return *this; }
    Control& Border(int pixels) { border = pixels; return *this; }
    Control& Picture(PictureSource source) { picture = source; return *this; }
};

/// A row of the given kind; the functions below name the kinds.
inline Control MakeControl(ControlKind kind, const char* name, const char* text, int l, int t, int w, int h)
{
    return {.kind = kind, .name = name, .text = text, .left = l, .top = t, .width = w, .height = h};
}

// Rows by kind, named as the control kinds of the window descriptions.
inline Control StaticText(const char* name, const char* text, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::StaticText, name, text, l, t, w, h);
}
/// A raised text, the 3 of cm³/mol or g/cm³, on the gap of the unit label
/// `unit` (an earlier row, left-aligned). Its left edge is where the unit's
/// text before its first space ("cm" of "cm /mol"), or its whole text ("g/cm"),
/// ends in the unit's font as measured when the window is built, so that it
/// follows the font in use; the unit's space is widened to the raised text's
/// width, and its baseline stands the same fraction of the unit's size above
/// the unit's in every window; width and height as given.
inline Control Superscript(const char* name, const char* text, const char* unit, int w, int h)
{
    return StaticText(name, text, 0, 0, w, h).RaisedIn(unit);
}
inline Control EditField(const char* name, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::EditField, name, "", l, t, w, h);
}
inline Control PushButton(const char* name, const char* caption, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::PushButton, name, caption, l, t, w, h);
}
inline Control RadioButton(const char* name, const char* caption, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::RadioButton, name, caption, l, t, w, h);
}
inline Control GroupBox(const char* name, const char* caption, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::GroupBox, name, caption, l, t, w, h);
}
inline Control ListBox(const char* name, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::ListBox, name, "", l, t, w, h);
}
inline Control Canvas(const char* name, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::Canvas, name, "", l, t, w, h);
}
inline Control ImageWell(const char* name, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::ImageWell, name, "", l, t, w, h);
}
/// White fill, black border 1 pixel wide, corner ovals 16 × 16.
inline Control RoundRectangle(const char* name, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::RoundRectangle, name, "", l, t, w, h);
}
/// White fill, no border unless Border() says so.
inline Control Rectangle(const char* name, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::Rectangle, name, "", l, t, w, h).Border(0);
}
/// A black line 1 pixel wide from (x1, y1) to (x2, y2).
inline Control Line(const char* name, int x1, int y1, int x2, int y2)
{
    return MakeControl(ControlKind::Line, name, "", x1, y1, x2 - x1, y2 - y1);
}
/// A vertical scroll bar.
inline Control ScrollBar(const char* name, int l, int t, int w, int h)
{
    return MakeControl(ControlKind::ScrollBar, name, "", l, t, w, h);
}

/// The rows named in `order`, in that order: a window that takes rows from a
/// shared block (app/RootsBlock.h) lists its own creation order by name. A
/// null name is passed over; a name that `rows` lacks stops the program, for
/// the table is the program's own.
std::vector<Control> InCreationOrder(std::span<const Control> rows, std::initializer_list<const char*> order);
