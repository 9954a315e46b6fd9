// A game in the window, without its widgets: its board (BL_GameBoard.h) and
// the commands that search with the rules, Hint, Step, Solve and Verify, on
// one path: the same search and hand-over whether the search runs at once
// (the eleven rules) or off the window's thread (the advanced rules), one
// repaint for each hint and step, and one way into the history. Also the
// offers of a second press and the hint on screen with its words.
#pragma once

#include "BL_Coach.h"
#include "BL_Command.h"
#include "BL_GameBoard.h"
#include "BL_HintShown.h"
#include "BL_Solve.h"

#include <optional>

namespace brenlow {

class TGameSession final : public TGameBoard {
public:
    TGameSession(TSessionView& View, QObject* Parent);

    void Hint();
    void Step();
    void Solve();
    void Verify();
    // The hint's words one link or step at a time, for the screen reader.
    void SayHintPart(int Direction);
    // The walk through a forcing chain's branches goes on at the start of
    // the next branch.
    void WalkNextBranch();

    // The coach. Nudge: where to look, then what makes the move, then the
    // hint itself, press by press; a change of the grid starts again.
    void Nudge();
    // What the rules say about the selected cell now (Digit > 0: about that
    // candidate), shown as a hint that Step then makes; false without a
    // selected cell.
    bool Ask(int Digit = 0);
    // Whether the digit in the selected cell follows from the grid as it was
    // just before it came; false without a selected cell.
    bool Justify();

    void EndRun() override;
    // Whether a Solve runs (off the window's thread, with the advanced rules).
    [[nodiscard]] bool Solving() const { return FRun && FRun->Solve; }

private:
    // Runs a search of the rules on the grid and gives each value it posts
    // to Answer: the advanced rules may search for a while, so they run on
    // a copy off the window's thread; the eleven answer at once, on the
    // grid itself. Work(Grid, Stop, Post) is the search.
    template <class R, class TWork, class TAnswer>
    void Search(TWork Work, TAnswer Answer);
    // The grid a search off the window's thread left, and the rule of its
    // move, become the session's; nothing for a search on the grid itself.
    void TakeOver(const std::optional<TSudoku>& Searched, TRuleId Rule);
    // Where Hint, Step and Solve begin: the grid before them, for the history.
    void BeginRun(bool Solve);

    // The checks before a Hint or a Step: true when the grid can take a
    // move; otherwise the reason has been shown.
    bool ReadyForMove(TCommandId Command);
    // The stop of Hint, Step or Solve: none of the rules applies.
    void ShowNoFurtherMove(TCommandId Command);
    // After a stop: whether the advanced rules are offered (they are off,
    // and the grid holds enough values for them to find something); when
    // so, the offer is made on the grid as it is.
    bool OfferAdvancedRules();
    // Before Hint, Step, Solve and Verify: when the last stop offered the
    // advanced rules and the grid is as it was then, they are turned on.
    void TakeAdvancedOffer();

    // The driver's next move shown or made on the grid (off the window's
    // thread with the advanced rules), then Found(Before), Before the digits
    // it was found on.
    template <class TFound> void SearchNextMove(bool Execute, TFound Found);
    // Hint and Step: the next move, shown or made.
    void SearchMove(bool Execute);
    void HintFound(bool Found);
    void StepMade(bool Moved, const TCellMasks& Before);
    void SolveEnded(TSolveResult Result);
    void VerifyEnded(TVerifyResult Result);
    // A second Hint while the hint the last one showed is still on screen:
    // its words in the pop-up. False otherwise.
    bool ShowHintWords();
    // A further Hint after the words of a forcing chain: the next steps of
    // its branches on the grid and in words. False when no walk stands.
    bool WalkBranches();
    // "You made a mistake somewhere.", and the offer to find where.
    void ShowMistake();
    // Verify's answer by exhaustive search, when its rules could not decide.
    void VerifyByCount();
    // Walks the history back to the latest state that could still be
    // solved and names the change after it, selecting its cell.
    void FindMistake();

    // The nudge's next press: the level shown last, on the grid it was shown on.
    void ShowNudge(int Level);
    void AskAnswered(int Cell, int Digit, const TCellAnswer& Answer);
    // Step after an answer of the ask makes the move it showed.
    bool StepAsked();

    THintShown FHint;
    struct TNudgeShown {
        TGridState State;
        int Level = 0;
    };
    std::optional<TNudgeShown> FNudge;
    struct TAsked {
        TGridState State;
        TRuleId Rule = TRuleId::None;
        TMove Move;
    };
    std::optional<TAsked> FAsked;
    int FAskedCell = -1; // the cell the ask asked about last
    // A Hint, Step or Solve under way: the grid before it, whether the grid
    // shows a hint whose step has not come (Solve), and where it runs.
    struct TRun {
        TGridState Before;
        bool Solve = false;
        bool OffThread = false;
        bool AtHint = false;
    };
    std::optional<TRun> FRun;
};

} // namespace brenlow
