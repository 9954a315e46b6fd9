// Where a mistake came in: the grid's history, walked back to the latest
// state whose digits could still be solved, and the change after it in
// words. It counts solutions by exhaustive search and never shows a digit
// of a solution. Plain data in, a verdict out: it may run on any thread.
#pragma once

#include "BL_PuzzleText.h"

#include <QString>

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
    int Cell = -1; // Found: the first cell the change touched, -1 when it touched none
    QString Message;
};

// States holds the puzzle's states oldest first, the present one last;
// ReachesLoad tells whether the first is the state the puzzle came in with.
// None when Stop was asked to stop first.
[[nodiscard]] std::optional<TMistake> FindMistake(const std::vector<THistoryState>& States, bool ReachesLoad,
                                                  std::stop_token Stop = {});

} // namespace brenlow
