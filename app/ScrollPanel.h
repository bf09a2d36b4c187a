#pragma once
// The scrolling content panel: a window whose content is taller than its
// least height puts every control on one panel `Rectangle1` (W × H at 0,0,
// white, no border) and moves it with a vertical scroll bar `ScrollBar1`
// (15 wide, at W,0, on the window itself). The window is W + 15 wide, its
// height h between its least height and H. The rule, with W and H as
// parameters:
//   bar value v             → the panel's top is −v, then the panel is redrawn;
//   window resized to h     → the bar's height is h − 15, then its maximum H − h
//                             and its page the h pixels in view; neither the
//                             panel nor the bar's value moves;
//   at the largest value H − h the panel's bottom meets the window's bottom;
//   the wheel anywhere over the window moves the bar as over the bar itself:
//   the platform's lines a notch (three by default), one line of text each;
//   a list that scrolls its own rows takes the wheel until it reaches its end.
//
// Use (the activity window: W 465, H 800, opening height 700, least 400):
//     Build({ScrollPanelRow(465, 800),                  // first: the others lie on it
//            StaticText(...).In("Rectangle1"), ...,
//            ScrollBarRow(465, 800, 700)});             // last, on the window
//     BindScrollPanel(*this, 800);                      // the bar, the resizing and the wheel
//     Window(ScrollingWindowProps("Activities", 465, 800, 700, 400))

#include "app/ControlTable.h"
#include "app/Window.h"

class QScrollBar;
class QWidget;

/// Width [px] of the panel's scroll bar.
inline constexpr int kScrollBarWidth = 15;
/// The bar's arrow step [px]: one line of the windows' 16-pixel text with its
/// leading. A wheel notch moves QApplication::wheelScrollLines() of them.
inline constexpr int kScrollLineStep = 20;

/// Where the bar stands and what it spans at window height h [px], for a
/// panel W wide and H high.
struct ScrollBarPlace {
    int left, top, width, height;
    int maximum;   ///< H − h: the largest scroll value
    int pageStep;  ///< h: the height in view, the bar's page
};

/// The rule's bar at window height h: at W,0, 15 wide, h − 15 high, maximum
/// H − h, a page of h.
constexpr ScrollBarPlace ScrollBarAt(int W, int H, int h)
{
    return {W, 0, kScrollBarWidth, h - kScrollBarWidth, H - h, h};
}

/// The panel's top [px] at bar value v.
constexpr int PanelTop(int v) { return -v; }

/// The window's fixed width [px] for a panel W wide.
constexpr int ScrollingWindowWidth(int W) { return W + kScrollBarWidth; }

/// Properties of a centred window whose panel is W × H [px]: W + 15 wide at
/// every height, opening `openingHeight` high, resizable between
/// `leastHeight` and H.
constexpr WindowProps ScrollingWindowProps(const char* title, int W, int H, int openingHeight, int leastHeight)
{
    return {.title = title,
            .width = ScrollingWindowWidth(W),
            .height = openingHeight,
            .resizable = true,
            .minWidth = ScrollingWindowWidth(W),
            .minHeight = leastHeight,
            .maxWidth = ScrollingWindowWidth(W),
            .maxHeight = H,
            .placement = Placement::Centred};
}

/// The panel's row of the control table: `Rectangle1`, W × H at 0,0.
Control ScrollPanelRow(int W, int H);

/// The bar's row of the control table: `ScrollBar1` at its place for the
/// opening height, value 0, a line of text as its arrow step, the opening
/// height as its page, not live.
Control ScrollBarRow(int W, int H, int openingHeight);

/// Applies a bar value: the panel's top becomes −v; the panel is redrawn whole.
void MovePanel(QWidget* panel, int value);

/// Applies a resizing to window height h: the bar's height, its maximum, its page.
void FitScrollBar(QScrollBar* bar, int H, int h);

/// Binds the rule to a built window whose table has the panel and the bar,
/// for a panel H high: the bar's value moves the panel, a resizing fits the
/// bar, and the wheel anywhere over the window moves the bar.
void BindScrollPanel(Window& window, int H);
