// The board of a game in the window, without its widgets: the grid shown
// and the restore point, the puzzle's number, label and givens, the history
// that Undo and Redo walk with its file, and the commands that edit, load
// and take back. The searches of the rules come on top of it, in the game
// session (BL_GameSession.h).
#pragma once

#include "BL_Driver.h"
#include "BL_Messages.h"
#include "BL_Mistake.h"
#include "BL_SecondPress.h"
#include "BL_SessionView.h"
#include "BL_Sudoku.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace brenlow {

class TBackgroundJob;
class TGameHistory;

class TGameBoard : public QObject {
public:
    // View shows the game and outlives it.
    TGameBoard(TSessionView& View, QObject* Parent);
    ~TGameBoard() override;
    TGameBoard(const TGameBoard&) = delete;
    TGameBoard& operator=(const TGameBoard&) = delete;

    // The grid shown, and the restore point.
    [[nodiscard]] const TSudoku& Sudoku() const { return FSudoku; }
    [[nodiscard]] TSudoku& Sudoku() { return FSudoku; }
    // What the move driver keeps of the grid: the rule of the last move and
    // whether the advanced rules run.
    [[nodiscard]] const TDriver& Driver() const { return FDriver; }
    [[nodiscard]] TDriver& Driver() { return FDriver; }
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
    void Reset();
    void ClearAll() { LoadSudoku(0, /*Recorded=*/true); }
    void Save();
    void Restore();
    // Enters digit D (0: clears) into the selected cell; false without one.
    bool EnterDigit(int D);
    void ToggleShortWords();
    // Loads the puzzle that Text holds (one line, a drawn grid or a
    // pencil-mark grid), or says that there is none; says soon after when it
    // has no solution or more than one.
    void PasteText(const std::optional<QByteArray>& Text);
    // The position as text for the clipboard: one line before the switch to
    // candidates, a pencil-mark grid after it.
    [[nodiscard]] QString CopyText() const;
    // One step of the history back or forward; nothing when there is none.
    void Undo() { TakeStep(/*Back=*/true); }
    void Redo() { TakeStep(/*Back=*/false); }
    [[nodiscard]] int UndoSteps() const;
    [[nodiscard]] int RedoSteps() const;
    // Keeps the history in the file at Path from now on (see TGameHistory).
    void KeepHistory(const QString& Path);
    void SaveHistory();

    // Ends a command whose search still runs off the window's thread: what
    // it did so far is one step of the history. Nothing when none runs.
    virtual void EndRun() {}
    // Whether a count of solutions or a search of the rules runs off the
    // window's thread, whose answer is still to come.
    [[nodiscard]] bool Counting() const;
    // Searches that were stopped and have not ended yet on their threads.
    [[nodiscard]] int StoppedSearches() const;
    // Stops whatever runs off the window's thread, at once.
    void CancelSearches();

    // " Sudoku successfully solved." when the grid is full and right, else "".
    [[nodiscard]] QString SolvedWords() const;

protected:
    void ShowMessage(const QString& Text) { FView.ShowMessage(Text); }
    void ShowMessage(TMessage Message) { FView.ShowMessage(MessageText(Message)); }
    [[nodiscard]] TGridState GridState() const;
    // Before, the state an action changed, becomes the newest undo step; a
    // count of the grid before is moot.
    void Record(TGridState&& Before);
    // The states of the puzzle's load, oldest first, then the present one;
    // Complete: whether the oldest is the one the load left.
    [[nodiscard]] std::vector<THistoryState> StatesOfLoad(bool& Complete) const;

    // Makes whatever a user action does to the grid one step of the history:
    // the state before is kept when the action changed it. A command whose
    // search still runs ends first.
    class TStep {
    public:
        explicit TStep(TGameBoard& Board);
        ~TStep();
        TStep(const TStep&) = delete;
        TStep& operator=(const TStep&) = delete;

    private:
        TGameBoard& FBoard;
        TGridState FBefore;
    };

    TSessionView& FView;
    TSudoku FSudoku;
    TDriver FDriver; // the move driver's state for FSudoku
    int FLastSelected = -1;
    bool FShortWords = false;
    TSecondPress FSecondPress;
    TBackgroundJob* FBackground = nullptr; // one job at a time: a count or a search

private:
    void SelectionChanged(bool CellSelected);
    void ShowPuzzleLabel(const QString& Label);
    void UpdateNumberLabel();
    void SetGivens(const TCellMasks& Givens);
    // Another puzzle came in: the advanced rules are off until asked for again.
    void NewPuzzleLoaded();
    void RestoreGridState(const TGridState& State, const QString& Verb);
    // Undo (Back) or Redo: the state the history gives comes back.
    void TakeStep(bool Back);
    // The window's one word that the history is not kept (after a failed
    // write), once no other message stands.
    void SayGameNotKept(TMessage Message);

    TSudoku FRestoreSudoku;
    int FSudokuNumber = 0;
    int FRestoreNumber = -1;
    QString FLabel;
    TCellMasks FGivens{};
    TCellMasks FRestoreGivens{};
    int FLoad = 0;  // the load the grid belongs to
    int FLoads = 0; // counts the puzzles that came in
    bool FNotKeptWaiting = false; // the word that the history is not kept is yet to come
    TGameHistory* FHistory = nullptr;
};

} // namespace brenlow
