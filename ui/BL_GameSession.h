// A game in the window, without its widgets: the grid shown and the restore
// point, the history that Undo and Redo walk and its file, the offers of a
// second press, the hint on screen, and the searches that run off the
// window's thread with the answers they hand back. The window shows it
// through a TSessionView; tests drive it without one.
#pragma once

#include "BL_Command.h"
#include "BL_HintShown.h"
#include "BL_Messages.h"
#include "BL_SecondPress.h"
#include "BL_SessionView.h"
#include "BL_Solve.h"
#include "BL_Sudoku.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace brenlow {

class TBackgroundJob;
class TGameHistory;

class TGameSession final : public QObject {
public:
    // View shows the game and outlives the session.
    TGameSession(TSessionView& View, QObject* Parent);
    ~TGameSession() override;
    TGameSession(const TGameSession&) = delete;
    TGameSession& operator=(const TGameSession&) = delete;

    // The grid shown, and the restore point.
    [[nodiscard]] const TSudoku& Sudoku() const { return FSudoku; }
    [[nodiscard]] TSudoku& Sudoku() { return FSudoku; }
    [[nodiscard]] int SudokuNumber() const { return FSudokuNumber; }
    [[nodiscard]] int RestoreNumber() const { return FRestoreNumber; }
    [[nodiscard]] bool RestorePointSet() const { return FRestoreNumber >= 0; }
    // The puzzle's label under the grid: "Sudoku #12", "Your Sudoku", or
    // nothing for the empty grid.
    [[nodiscard]] const QString& PuzzleLabel() const { return FLabel; }
    // The grid's name for screen readers: "Sudoku grid, Sudoku #12, hard".
    [[nodiscard]] QString GridTitle() const;
    // What the grid shows now, in words: "Sudoku #12", "Your Sudoku", ...
    [[nodiscard]] QString PuzzleWords() const;
    // The digits the loaded puzzle gave.
    [[nodiscard]] const TCellMasks& Givens() const { return FGivens; }
    // Hints and steps without their reasons, cells without "selected".
    [[nodiscard]] bool ShortWords() const { return FShortWords; }
    // The cell selected last, for the keyboard (-1: none yet).
    [[nodiscard]] int LastSelected() const { return FLastSelected; }

    // Loads built-in puzzle Number (0: the empty grid) and says so; as one
    // step of the history when Recorded.
    void LoadSudoku(int Number, bool Recorded = false);
    // The commands.
    void Hint();
    void Step();
    void Solve();
    void Verify();
    void Reset();
    void ClearAll() { LoadSudoku(0, /*Recorded=*/true); }
    void Save();
    void Restore();
    // Enters digit D (0: clears) into the selected cell; false without one.
    bool EnterDigit(int D);
    void ToggleShortWords();
    // The hint's words one link or step at a time, for the screen reader.
    void SayHintPart(int Direction);
    // Loads the puzzle that Text holds (one line, a drawn grid or a
    // pencil-mark grid), or says that there is none; says soon after when it
    // has no solution or more than one.
    void PasteText(const std::optional<QByteArray>& Text);
    // The position as text for the clipboard: one line before the switch to
    // candidates, a pencil-mark grid after it.
    [[nodiscard]] QString CopyText() const;
    // One step of the history back or forward; nothing when there is none.
    void Undo();
    void Redo();
    [[nodiscard]] int UndoSteps() const;
    [[nodiscard]] int RedoSteps() const;
    // Keeps the history in the file at Path from now on (see TGameHistory).
    void KeepHistory(const QString& Path);
    void SaveHistory();

    // Ends a Hint, Step or Solve whose search runs off the window's thread:
    // what it did so far is one step of the history. Nothing when none runs.
    void EndRun();
    // Whether a Solve runs (off the window's thread, with the advanced rules).
    [[nodiscard]] bool Solving() const { return FRun && FRun->Solve; }
    // Whether a count of solutions or a search of the rules runs off the
    // window's thread, whose answer is still to come.
    [[nodiscard]] bool Counting() const;
    // Searches that were stopped and have not ended yet on their threads.
    [[nodiscard]] int StoppedSearches() const;
    // Stops whatever runs off the window's thread, at once.
    void CancelSearches();

    // " Sudoku successfully solved." when the grid is full and right, else "".
    [[nodiscard]] QString SolvedWords() const;

private:
    void SelectionChanged(bool CellSelected);
    void ShowMessage(const QString& Text) { FView.ShowMessage(Text); }
    void ShowMessage(TMessage Message) { FView.ShowMessage(MessageText(Message)); }
    void ShowPuzzleLabel(const QString& Label);
    void UpdateNumberLabel();
    void SetGivens(const TCellMasks& Givens);
    // Another puzzle came in: the advanced rules are off until asked for again.
    void NewPuzzleLoaded();
    [[nodiscard]] TGridState GridState() const;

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

    // Runs a search of the rules on the grid and gives each value it posts
    // to Answer: the advanced rules may search for a while, so they run on
    // a copy off the window's thread; the eleven answer at once, on the
    // grid itself. Work(Grid, Stop, Post) is the search.
    template <class R, class TWork, class TAnswer>
    void Search(TWork Work, TAnswer Answer);
    // Where Hint, Step and Solve begin: the grid before them, for the history.
    void BeginRun(bool Solve);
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

    void RestoreGridState(const TGridState& State, const QString& Verb);
    // Before, the state an action changed, becomes the newest undo step; a
    // count of the grid before is moot.
    void Record(TGridState&& Before);
    // The window's one word that the history is not kept (after a failed
    // write), once no other message stands.
    void SayGameNotKept(TMessage Message);

    // Makes whatever a user action does to the grid one step of the history:
    // the state before is kept when the action changed it. A search of Hint,
    // Step or Solve that still runs ends first.
    class TStep {
    public:
        explicit TStep(TGameSession& Session);
        ~TStep();
        TStep(const TStep&) = delete;
        TStep& operator=(const TStep&) = delete;

    private:
        TGameSession& FSession;
        TGridState FBefore;
    };

    TSessionView& FView;
    TSudoku FSudoku;
    TSudoku FRestoreSudoku;
    int FSudokuNumber = 0;
    int FRestoreNumber = -1;
    QString FLabel;
    TCellMasks FGivens{};
    TCellMasks FRestoreGivens{};
    int FLoad = 0;  // the load the grid belongs to
    int FLoads = 0; // counts the puzzles that came in
    int FLastSelected = -1;
    bool FShortWords = false;
    TSecondPress FSecondPress;
    THintShown FHint;
    // A Hint, Step or Solve under way: the grid before it, whether the grid
    // shows a hint whose step has not come (Solve), and where it runs.
    struct TRun {
        TGridState Before;
        bool Solve = false;
        bool OffThread = false;
        bool AtHint = false;
    };
    std::optional<TRun> FRun;
    bool FNotKeptWaiting = false; // the word that the history is not kept is yet to come
    TGameHistory* FHistory = nullptr;
    TBackgroundJob* FBackground = nullptr;
};

} // namespace brenlow
