#pragma once
// The layout the six thermodynamic-function windows share: the input rows and
// the roots (the Roots block's controls, app/RootsBlock.h, at this family's
// places), the heading with the formula picture and its reference, the
// footnote on the roots, the standard-state note, and the result frame with
// its molar-volume row. Each window keeps its own creation order and takes
// these rows by name:
//
//     Build(InCreationOrder(rows, {"RoundRectangle1", "Result", ..., "Canvas1"}));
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

/// Every row the six windows share, at the grid's places, in no particular order.
std::vector<Control> SharedThermoRows(const ThermoGrid& grid);

/// The rows named in `order`, in that order; a null name is passed over. A
/// name that `rows` lacks stops the program: the table is the program's own.
std::vector<Control> InCreationOrder(const std::vector<Control>& rows, std::initializer_list<const char*> order);
