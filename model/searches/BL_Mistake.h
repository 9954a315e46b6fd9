// Where a mistake came in: the grid's history, walked back to the latest
// state whose digits could still be solved, and the change after it. It
// counts solutions by exhaustive search and never looks at a digit of a
// solution. Plain data in, a verdict out: it may run on any thread.
#pragma once

#include "BL_CellSet.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace brenlow {

// One state of the history: each cell's digits, and the phase.
struct THistoryState {
    TCellMasks Cells{};
    bool Candidates = false;
};

// Whether a state's digits can still lead to a solution: a cell holds its
// digits as candidates; one without any (emptied, or open before the switch
// to candidates) may take any digit, and so may a cell with several digits
// before the switch, where they are only notes.
// None when Stop was asked to stop first.
[[nodiscard]] std::optional<bool> Solvable(const THistoryState& State, std::stop_token Stop = {});

struct TMistake {
    enum class TKind : std::uint8_t {
        None,          // the present state can be solved
        AtLoad,        // not even the state the puzzle came in with
        BeyondHistory, // none of the states the history still holds
        Found,         // the change after the latest good state
    };
    TKind Kind = TKind::None;
    int Looked = 0; // the changes looked back at
    // Found: how many changes back the latest good state is (the Ctrl+Z
    // presses that bring it back), the first cell the change after it
    // touched (-1 when it touched none) with its digits before and after,
    // and how many cells that change touched.
    int Back = 0;
    int Cell = -1;
    std::uint16_t Before = 0, After = 0;
    int CellsChanged = 0;
    friend bool operator==(const TMistake&, const TMistake&) = default;
};

// States holds the puzzle's states oldest first, the present one last;
// ReachesLoad tells whether the first is the state the puzzle came in with.
// None when Stop was asked to stop first.
[[nodiscard]] std::optional<TMistake> FindMistake(const std::vector<THistoryState>& States, bool ReachesLoad,
                                                  std::stop_token Stop = {});

} // namespace brenlow
