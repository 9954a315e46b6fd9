// The eleven rules. Each is a search over the grid's digits (as the picture
// holds them, with the grid for its cells) that walks its fixed order and
// writes the first instance it finds into the move record: the digit it
// places or the candidates it removes, and the cells, units and digits that
// justify it. The driver turns the record into marks or changes.
#pragma once

#include "BL_Move.h"
#include "BL_Scan.h"
#include "BL_Sudoku.h"

namespace brenlow {

// A rule's search: true, with Move filled in, when it finds an instance.
using TRuleFinder = bool (*)(const TSudoku& Grid, TGridScan& Scan, TMove& Move);

// Each search is written once for the two ways it walks, and the finder
// picks the one its move asks for: the driver's (Listing false, no sink),
// which ends at its first instance and so calls nothing there, and the
// listing's, which hands every instance to the sink (TMove::Found). True
// where the walk ends.
template <bool Listing> [[nodiscard]] inline bool Ends(TMove& Move)
{
    if constexpr (Listing)
        return Move.Found();
    else
        return true;
}

// From the values alone; each places a digit.
// Units[0]: the box of the placed cell.
bool CrossHatchBox(const TSudoku& Grid, TGridScan& Scan, TMove& Move);
// Units[0]: the unit whose last empty cell it is.
bool LastEmptyCell(const TSudoku& Grid, TGridScan& Scan, TMove& Move);
bool OnlyPossibleDigit(const TSudoku& Grid, TGridScan& Scan, TMove& Move);

// On candidates.
// Cells[0]: the value cell whose digit leaves its peers.
bool ClearValueFromPeers(const TSudoku& Grid, TGridScan& Scan, TMove& Move);
// Units[0]: the unit with no other place for the digit.
bool OnlyPlaceInUnit(const TSudoku& Grid, TGridScan& Scan, TMove& Move);
// Units: the line with the full segment, the line that must take the digit
// there, the segment's box; Cells[0]: the value that decides it.
bool FullSegmentLine(const TSudoku& Grid, TGridScan& Scan, TMove& Move);
// Units: the box, then the line the digit is locked in.
bool LockedInBox(const TSudoku& Grid, TGridScan& Scan, TMove& Move);
// Units: the band's first line, then the box that loses the digit.
bool LockedInBand(const TSudoku& Grid, TGridScan& Scan, TMove& Move);
// Units: the line, then the box the digit is locked in.
bool LockedInLine(const TSudoku& Grid, TGridScan& Scan, TMove& Move);
// Units[0]: the subset's unit.
bool HiddenSubset(const TSudoku& Grid, TGridScan& Scan, TMove& Move);
bool NakedSubset(const TSudoku& Grid, TGridScan& Scan, TMove& Move);

} // namespace brenlow
