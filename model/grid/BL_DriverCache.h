// What the move driver remembers about one grid between its calls, so that a
// hint, the checks and the step after it analyse the same digits only once.
// Internal to the model: TSudoku owns one, and only the move driver reaches
// it, through TSudoku::TDriverSide.
#pragma once

#include "BL_Geometry.h"
#include "BL_Scan.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

namespace brenlow {

enum class TRuleId : std::uint8_t;

// Invariant, each time a grid operation reads the cache:
//   - Scan equals a fresh TGridScan of the grid's digits. Outside a trusted
//     run CurrentScan compares every cell with it first; inside one it is
//     taken as it is until the grid itself changes digits, and the grid says
//     which (NoteDigitsChanged, or the marked cells after a step).
//   - FirstRule(Mode), when known, is the first rule that finds a move on
//     Scan's digits in that phase; a change of Scan forgets it.
// Inside a trusted run (TSudoku::TTrustedRun), where only the grid's own
// operations change its digits and marks:
//   - while MarksKnown(), every cell carrying move marks (hint, strike,
//     reason, change, highlight) is among the marked cells:
//     each rule notes a cell (TSudoku::Touched) before marking it;
//   - while ConflictsClear(), no cell holds conflict digits;
//   - while a hint is pending, the marks are exactly those of the hint the
//     driver found last, on Scan's digits.
// Builds with BRENLOW_CHECK_DRIVER_CACHE (debug, sanitizer and fuzz builds)
// check the scan, the marked cells and the conflict flag against the grid
// each time the driver relies on them.
class TDriverCache {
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

    [[nodiscard]] std::optional<TRuleId> FirstRule(bool Mode) const
    {
        return FFirstRuleKnown && FFirstRuleMode == Mode ? std::optional<TRuleId>(FFirstRule) : std::nullopt;
    }
    void SetFirstRule(bool Mode, TRuleId Rule)
    {
        FFirstRuleKnown = true;
        FFirstRuleMode = Mode;
        FFirstRule = Rule;
    }
    void ForgetFirstRule() { FFirstRuleKnown = false; }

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

    TRuleId FFirstRule{};
    bool FFirstRuleKnown = false;
    bool FFirstRuleMode = false;
    bool FTrusted = false;
    bool FDigitsChanged = true;
    std::array<std::uint64_t, 2> FMarked{};
    bool FMarksKnown = false;
    bool FConflictsClear = false;
    bool FHintPending = false;
};

} // namespace brenlow
