// The hint on the grid as the last Hint found it: which move it is (its rule
// and its record), its words (made once, as data: the title, the summary,
// the parts read one at a time, the branches walked), and how far the walk through a forcing
// chain's branches and the reading one part at a time have come. Plain data
// and words; the session decides when each is shown.
#pragma once

#include "BL_Explain.h"
#include "BL_Sudoku.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace brenlow {

class THintShown {
public:
    // Grid shows the hint of Rule its last move found: its words are made, and its
    // marks noted so that a later press can tell it is still on screen.
    // Returns what the screen reader is told of it.
    QString Found(const TSudoku& Grid, TRuleId Rule, bool ShortWords);
    // Whether the hint found last is on the grid, exactly as it was drawn.
    [[nodiscard]] bool OnScreen(const TSudoku& Grid) const;
    [[nodiscard]] bool IsSwitch() const { return FRule == TRuleId::SwitchToCandidates; }

    // The words for the pop-up: the rule's name in bold, then the summary.
    // A forcing chain's branches are made ready for a walk.
    QString Reading();
    // Whether Reading made a walk ready: the words have branches.
    [[nodiscard]] bool CanWalk() const { return !FWords.Branches.empty(); }
    // Whether the walk's last press is on the grid and more is to come.
    [[nodiscard]] bool WalkOnScreen(const TSudoku& Grid) const;
    // The walk's next press: the next steps of a branch shown on Grid, in
    // words for the pop-up, which the screen reader speaks as it shows.
    struct TWalkPress {
        QString Reading;
        bool Ended = false; // the last branch was shown to its end
    };
    TWalkPress Walk(TSudoku& Grid);
    // Leaves the rest of the branch the walk is in, so that the next press
    // starts the branch after it; false when that was the last.
    bool SkipBranch();

    // The next (Direction +1) or previous (-1) part of the hint's words for
    // the screen reader: "2 of 5: ..."; what to say when no hint is shown.
    QString Part(const TSudoku& Grid, int Direction);

    // The cells the marks on the grid cover (the pop-up keeps clear of them).
    [[nodiscard]] static TCellSet MarkedCells(const TSudoku& Grid);

private:
    // The marks a hint leaves on a cell.
    struct TCellMarks {
        std::uint32_t Strikes = 0;
        std::uint16_t Reasons = 0, Links = 0;
        int HintDigit = 0;
        bool Unit = false;
        friend bool operator==(const TCellMarks&, const TCellMarks&) = default;
    };
    using TMarks = std::array<TCellMarks, geometry::CellCount>;
    [[nodiscard]] static TMarks MarksOf(const TSudoku& Grid);
    // What the screen reader is told of a forcing chain's hint.
    [[nodiscard]] QString ForcingWords() const;

    TRuleId FRule{};
    TMove FMove;
    TMarks FMarks{}; // as the hint was drawn
    THintWords FWords;
    bool FFound = false; // a hint was found since the start
    int FPart = -1;      // the part said last
    // A walk through the words' branches of a forcing chain: where it
    // stands (the next branch and phrase) and the marks it showed last.
    struct TWalk {
        std::size_t Branch = 0, Phrase = 0;
        TMarks Marks{};
    };
    TWalk FWalk;
};

} // namespace brenlow
