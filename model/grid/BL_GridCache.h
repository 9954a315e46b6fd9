// What the grid remembers about itself between calls, so that a hint, the
// checks and the step after it analyse the same digits only once. Internal
// to the model: TSudoku owns one.
#pragma once

#include "BL_Geometry.h"
#include "BL_Scan.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace brenlow {

// Invariant, each time a grid operation reads the cache:
//   - Scan equals a fresh TGridScan of the grid's digits. Outside a trusted
//     run CurrentScan compares every cell with it first; inside one it is
//     taken as it is until the grid itself changes digits, and the grid says
//     which (NoteDigitsChanged, or the marked cells after a step).
//   - ScanNumber() changes, to a number no grid's scan had before, each
//     time Scan changes: what a caller learnt of the digits under one number
//     (the move driver: the first rule that finds a move) holds while it
//     stays.
// Inside a trusted run (TSudoku::TTrustedRun), where only the grid's own
// operations change its digits and marks:
//   - while MarksKnown(), every cell carrying move marks (hint, strike,
//     reason, change, highlight) is among the marked cells:
//     each rule notes a cell (TSudoku::Touched) before marking it;
//   - while ConflictsClear(), no cell holds conflict digits;
//   - while a hint is pending, the marks are exactly those of the record's
//     hint, on Scan's digits (TSudoku::NoteHintPending).
// Builds with BRENLOW_CHECK_GRID_CACHE (debug, sanitizer and fuzz builds)
// check the scan, the marked cells and the conflict flag against the grid
// each time the grid relies on them.
class TGridCache {
public:
    TGridScan Scan;

    // Forgets whatever holds only inside a trusted run. A trusted run begins
    // and ends with it.
    void Invalidate()
    {
        FDigitsChanged = true;
        FMarked = {};
        FMarksKnown = false;
        FConflictsClear = false;
        FHintPending = false;
    }
    [[nodiscard]] bool Trusted() const { return FTrusted; }

    // The grid changed digits that it does not name: the scan is compared
    // with every cell before its next use.
    void NoteDigitsChanged() { FDigitsChanged = true; }
    // Scan may be used as it is.
    [[nodiscard]] bool ScanCurrent() const { return FTrusted && !FDigitsChanged && Scan.Built(); }
    void NoteScanCurrent() { FDigitsChanged = false; }

    [[nodiscard]] std::uint64_t ScanNumber() const { return FScanNumber; }
    // Scan changed: it takes a new number.
    void NoteScanChanged() { FScanNumber = NewScanNumber(); }

    void NoteMarked(int Cell) { FMarked[static_cast<unsigned>(Cell) >> 6] |= std::uint64_t{1} << (Cell & 63); }
    [[nodiscard]] bool IsMarked(int Cell) const
    {
        return (FMarked[static_cast<unsigned>(Cell) >> 6] >> (Cell & 63)) & 1U;
    }
    [[nodiscard]] bool MarksKnown() const { return FTrusted && FMarksKnown; }
    // After the marks were cleared: no cell is marked, and inside a trusted
    // run that is known from here on.
    void MarksCleared()
    {
        FMarked = {};
        FMarksKnown = FTrusted;
    }
    // Calls F with the index of each marked cell, in ascending order.
    template <class F> void ForEachMarked(F&& Fn) const
    {
        for (unsigned w = 0; w < FMarked.size(); ++w)
            for (const int bit : BitsOf<std::uint64_t>(FMarked[w]))
                Fn(static_cast<int>(64 * w) + bit);
    }

    [[nodiscard]] bool ConflictsClear() const { return FTrusted && FConflictsClear; }
    void SetConflictsClear(bool Clear) { FConflictsClear = Clear; }

    void SetHintPending(bool Pending) { FHintPending = Pending; }
    // Whether a hint was pending; it no longer is.
    bool TakeHintPending() { return std::exchange(FHintPending, false); }

private:
    friend class TSudoku;
    void BeginTrusted()
    {
        Invalidate();
        FTrusted = true;
    }
    void EndTrusted()
    {
        FTrusted = false;
        Invalidate();
    }

    // A number no scan had before (0 is none's: a grid's scan before it is built).
    static std::uint64_t NewScanNumber();

    std::uint64_t FScanNumber = 0;
    bool FTrusted = false;
    bool FDigitsChanged = true;
    std::array<std::uint64_t, 2> FMarked{};
    bool FMarksKnown = false;
    bool FConflictsClear = false;
    bool FHintPending = false;
};

} // namespace brenlow
