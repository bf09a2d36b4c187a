#pragma once
// The layout the six thermodynamic-function windows share: the Roots block
// (app/RootsBlock.h) at this family's places, the heading with the formula
// picture and its reference, the footnote on the roots, the standard-state
// note, and the result frame with its molar-volume row. Each window keeps its
// own creation order: the rows named before the Roots block's run, the run,
// then the rows named after it:
//
//     Build(ThermoTable(grid, ownRows, {"RoundRectangle1", "Result", ...}, {"StaticText10", ..., "Canvas1"}));
//
// Places are those of the window descriptions: the input block hangs from y0,
// the roots from (x1, y1); the frame and the notes have places of their own.

#include <initializer_list>
#include <vector>

#include "app/ControlTable.h"

/// Where one window puts the shared blocks.
struct ThermoGrid {
    // Input block and roots.
    int y0;  ///< top of the input block [px]
    int d;   ///< extra drop of the unit pair [px]
    int xc;  ///< left of `calculate` [px]
    int x1;  ///< left of the root frame `GroupBox2` [px]
    int y1;  ///< top of the root frame [px]
    // Heading, formula picture (top 20) and its reference note (130 × 10).
    const char* heading;
    int headingWidth;
    PictureSource picture;
    int canvasLeft, canvasWidth, canvasHeight;
    int referenceLeft, referenceTop;
    // Result frame and its row 0, the molar volume of the chosen root.
    int frameTop, frameWidth, frameHeight;  ///< the frame's left is 20
    int row0Top;
    int captionWidth;  ///< "Molar Volume"
    int valueLeft;     ///< every value is 120 wide
    int unitLeft, unitWidth;
    // Footnote on the roots (195 × 30) and standard-state note (270 × 42).
    const char* footnoteName;
    const char* noteName;
    int noteLeft, noteTop;
};

/// The window's table: the rows named in `before`, the Roots block's run
/// at the grid's places, then the rows named in `after`; names are looked up
/// among the family's shared rows and the window's `own`.
std::vector<Control> ThermoTable(const ThermoGrid& grid, const std::vector<Control>& own,
                                 std::initializer_list<const char*> before, std::initializer_list<const char*> after);
