// Drawing the grid on a canvas: every cell with its digits and the marks
// that editing, the checks and the move driver left on it, and over them the
// structure of an advanced hint.
#pragma once

#include "BL_Canvas.h"
#include "BL_Sudoku.h"

namespace brenlow {

// Draws Grid's 81 cells, row-major, on a 450 x 450 canvas, and over them
// the structure of an advanced hint on screen: a chain's links, the sets,
// fins and cover lines of a pattern.
void PaintGrid(const TSudoku& Grid, TCanvas& Canvas);

// Draws Cell with its digits and marks in its 50 x 50 square, as a hint by
// the cells' marks alone shows it; a selected cell shows as such.
void PaintCell(const TSudField& Cell, TCanvas& Canvas, bool Selected = false);

} // namespace brenlow
