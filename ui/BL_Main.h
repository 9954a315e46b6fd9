// The main window: the grid, the command buttons, the digit pad, a status
// line with two links and the version, and a caption bar of its own (the
// window has no system frame). It owns the grid shown and the restore point,
// runs the commands behind its buttons and the program-wide key table, and
// shows their results and messages.
#pragma once

#include "BL_Command.h"
#include "BL_CommandTable.h"
#include "BL_Explain.h"
#include "BL_Messages.h"
#include "BL_SecondPress.h"
#include "BL_Solve.h"
#include "BL_Sudoku.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QTimer;

namespace brenlow {

class TAccessibility;
class TAboutForm;
class TAnnouncer;
class TBackgroundJob;
class TBLButton;
class TBLHumanMessage;
class TBLTextLabel;
class TClipboardReader;
class TGridView;
class TSelectForm;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    // Accessibility carries what screen readers are told; Messages shows the
    // program's messages. Both outlive the window.
    TMainForm(const TAccessibility& Accessibility, TBLHumanMessage& Messages);
    ~TMainForm() override;

    // The Select window the Select Sudoku command opens; none until set.
    void SetSelectForm(TSelectForm* Form) { FSelectForm = Form; }
    // The About window the status line's About link opens; none until set.
    void SetAboutForm(TAboutForm* Form) { FAboutForm = Form; }

    // A widget of the layout by its name (ButtonHint, FieldPaintBox,
    // NumberLabel, Button1, ...), for tests and the benchmark; nullptr for
    // an unknown name or another type.
    template <class T = QWidget> [[nodiscard]] T* Part(const char* Name) const
    {
        return findChild<T*>(QString::fromLatin1(Name));
    }
    // What a screen reader was told last.
    [[nodiscard]] const TAnnouncer& Announcer() const { return *FAnnouncer; }

    // The grid shown, and the restore point.
    [[nodiscard]] const TSudoku& Sudoku() const { return FSudoku; }
    [[nodiscard]] TSudoku& Sudoku() { return FSudoku; }
    [[nodiscard]] const TDriver& Driver() const { return FDriver; }
    [[nodiscard]] TDriver& Driver() { return FDriver; }
    [[nodiscard]] int SudokuNumber() const { return FSudokuNumber; }
    [[nodiscard]] int RestoreNumber() const { return FRestoreNumber; }

    // The commands.
    void ButtonHintClick();
    void ButtonStepClick();
    void ButtonSolveClick();
    void ButtonVerifyClick();
    void ButtonNewClick();
    void ButtonResetClick();
    void ButtonClearAllClick();
    void ButtonSaveClick();
    void ButtonRestoreClick();
    // The status line's About link.
    void AboutLabelLinkClicked();
    // Runs a command of a key, a button or a link; false when it does not
    // apply now (a digit or Clear field without a selected cell), so that
    // the key goes on to the focused control.
    bool Run(TCommand Command);
    // Ctrl+V and Shift+Insert: loads the puzzle the clipboard's text holds.
    void PasteSudoku();
    // Loads the puzzle that Text holds (one line, a drawn grid or a
    // pencil-mark grid), or says that there is none; says at once when it
    // has no solution or more than one.
    void PasteText(const std::optional<QByteArray>& Text);
    // Ctrl+Insert: the position to the clipboard, as one line before the
    // switch to candidates, as a pencil-mark grid after it.
    void CopySudoku();
    // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z: one step of the grid's history
    // back or forward; nothing when there is none.
    void Undo();
    void Redo();
    // How many steps Undo and Redo can take now.
    [[nodiscard]] int UndoSteps() const { return static_cast<int>(FUndo.size()); }
    [[nodiscard]] int RedoSteps() const { return static_cast<int>(FRedo.size()); }
    // The steps kept back at most; older ones are dropped.
    static constexpr int UndoLimit = 1000;

    // Loads built-in puzzle Number (0: the empty grid) and shows its number.
    void LoadSudoku(int Number);

    // Keeps the history in the file at Path from now on: what the file kept
    // of the last session goes under the grid shown, as the steps that Undo
    // walks back through; then every change is written soon after it, and
    // once more at close.
    void KeepHistory(const QString& Path);
    // Writes the kept history now (a no-op without KeepHistory).
    void SaveHistory();

    // Whether a count of solutions or a search of the rules runs off the
    // window's thread, whose answer is still to come.
    [[nodiscard]] bool Counting() const;
    // Whether a Solve runs (off the window's thread, with the advanced rules).
    [[nodiscard]] bool Solving() const { return FSolve.has_value(); }
    // Searches that were stopped and have not ended yet on their threads.
    [[nodiscard]] int StoppedSearches() const;

    // Counts the grid's repaints, for tests and the benchmark.
    [[nodiscard]] int GridPaints() const;

protected:
    void moveEvent(QMoveEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    // Builds the widgets of the layout table, one place at a time: the widget
    // of its kind, its place, its caption and how it starts.
    void BuildLayout();
    // The widget of the layout's entry Index, made in Parent, and its caption.
    [[nodiscard]] QWidget* NewWidget(std::size_t Index, QWidget* Parent);
    [[nodiscard]] TGridView* NewGridView(QWidget* Parent);
    void SetLayoutCaption(std::size_t Index, QWidget* Widget);
    // Enters digit D (0: clears) into the selected cell; false without one.
    bool EnterDigit(int D);
    // An arrow key: moves the selection, or makes one for a keyboard user
    // in the grid who has none.
    void MoveSelection(TCommandId Direction, int Cells = 1);
    // R, V, B and W: the selected cell's row, column or box, or what it may
    // hold, to a screen reader; false without a selected cell.
    bool SayAboutSelection(TCommandId What);
    void SelectionChanged(bool CellSelected);
    // Enables each button of the layout as its command allows now.
    void UpdateCommands();
    // Selects a cell for a keyboard user who has none: the hint's cell while
    // a hint is shown, else the cell selected last, else row 1, column 1.
    void SelectForKeyboard();
    // Says Text to a screen reader.
    void Announce(const QString& Text);
    // What the grid shows now, in words: "Sudoku #12", "Your Sudoku", ...
    [[nodiscard]] QString PuzzleWords() const;
    // The checks before a Hint or a Step: true when the grid can take a
    // move; otherwise the reason has been shown.
    bool ReadyForMove(TCommandId Command);
    void RepaintGrid();
    void UpdateNumberLabel();
    // The puzzle's label under the grid, which also names the grid for
    // screen readers.
    void ShowPuzzleLabel(const QString& Label);
    void ShowHumanMessage(const QString& Text);
    void ShowHumanMessage(TMessage Message) { ShowHumanMessage(MessageText(Message)); }
    // The stop of Hint, Step or Solve: none of the rules applies.
    void ShowNoFurtherMove(TCommandId Command);
    // After a stop: whether the advanced rules are offered (they are off,
    // and the grid holds enough values for them to find something); when
    // so, the offer is made on the grid as it is.
    bool OfferAdvancedRules();
    // Before Hint, Step, Solve and Verify: when the last stop offered the
    // advanced rules and the grid is as it was then, they are turned on.
    void TakeAdvancedOffer();
    // Another puzzle came in: the advanced rules are off until asked for again.
    void NewPuzzleLoaded();
    // A second Hint while the hint the last one showed is still on screen
    // (the same digits and marks): its words in the pop-up. False otherwise.
    bool ShowHintWords();
    // A further Hint after the words of a forcing chain: the next steps of
    // its branches on the grid and in words. False when no walk stands.
    bool WalkBranches();
    // The hint's words one link or step at a time, for the screen reader.
    void SayHintPart(int Direction);
    // Selects the next cell without a value after the selected one (Step
    // +1) or before it (-1), in reading order, wrapping around.
    void JumpToEmpty(int Step);
    void ToggleShortWords();
    void SayMovedSelection();
    // A cell's name as the grid gives it, in the wording chosen.
    [[nodiscard]] QString SpokenCellName(int Cell) const;
    // " Sudoku successfully solved." when the grid is full and right, else "".
    [[nodiscard]] QString SolvedWords() const;
    // "You made a mistake somewhere.", and the offer to find where.
    void ShowMistake();
    // Verify's answer by exhaustive search, when its rules could not decide.
    void VerifyByCount();
    // Walks the history back to the latest state that could still be
    // solved and names the change after it, selecting its cell.
    void FindMistake();

    // Hint and Step with the advanced rules: the search on a copy, off the
    // window's thread; its move is shown or made when it comes back.
    void SearchMove(bool Execute);
    void HintFound(bool Found);
    void StepMade(bool Moved, const TCellMasks& Before);
    // Solve with the advanced rules: the loop on a copy, off the window's thread.
    void SolveOffThread();
    // Ends a Solve that runs off the window's thread: after its last step,
    // as one step of the history. Nothing when none runs.
    void EndSolve();
    void SolveEnded(TSolveResult Result);
    void VerifyEnded(TVerifyResult Result);
    struct TSolveRun {
        TGridState Before; // the grid before the Solve
        bool AtHint = false; // the grid shows a hint whose step has not come
    };
    std::optional<TSolveRun> FSolve;

    [[nodiscard]] TGridState GridState() const;
    void RestoreGridState(const TGridState& State, const QString& Verb);
    // Undo or redo: the last state of From comes back; the present one goes to To.
    void TakeStep(std::deque<TGridState>& From, std::deque<TGridState>& To, const QString& Verb);
    // Makes whatever a user action does to the grid one step of the history:
    // the state before is kept when the action changed it.
    class TStep {
    public:
        explicit TStep(TMainForm& Form); // a Solve still running ends first
        ~TStep();
        TStep(const TStep&) = delete;
        TStep& operator=(const TStep&) = delete;

    private:
        TMainForm& FForm;
        TGridState FBefore;
    };

    const TAccessibility& FAccessibility;
    TBLHumanMessage& FMessages;
    // The widgets the window's own code works with; the layout table makes them.
    TGridView* FGrid = nullptr;
    TBLTextLabel* FNumberLabel = nullptr;
    std::vector<std::pair<TCommand, TBLButton*>> FCommandButtons; // the buttons of the layout, in its order
    TCommandState FCommandState;
    TAnnouncer* FAnnouncer = nullptr;

    TSudoku FSudoku;
    TDriver FDriver; // the move driver's state for FSudoku
    TSudoku FRestoreSudoku;
    std::deque<TGridState> FUndo, FRedo;
    int FSudokuNumber = 0;
    int FRestoreNumber = -1;
    int FLastSelected = -1; // the cell selected last, for the keyboard
    int FLoad = 0;          // the load the grid belongs to
    int FLoads = 0;         // counts the puzzles that came in
    TSecondPress FSecondPress;
    // The hint on screen as the last Hint found it: its marks, its rule and
    // its words.
    // The marks a hint leaves on a cell: what a second Hint compares to
    // tell that the hint is still on screen.
    struct TCellMarks {
        std::uint32_t Strikes = 0;
        std::uint16_t Reasons = 0, Links = 0;
        int HintDigit = 0;
        bool Unit = false;
        friend bool operator==(const TCellMarks&, const TCellMarks&) = default;
    };
    using THintMarks = std::array<TCellMarks, geometry::CellCount>;
    [[nodiscard]] THintMarks HintMarks() const;
    struct TShownHint {
        THintMarks Marks{};
        TRuleId Rule{};
        QString Words;
        QString Summary; // without the steps of a forcing chain's branches
    };
    TShownHint FShownHint;
    // A walk through a forcing chain's branches: the branches, where the
    // walk stands (the next branch and phrase) and the marks it showed last.
    struct THintWalk {
        std::vector<THintBranch> Branches;
        std::size_t Branch = 0, Phrase = 0;
        THintMarks Marks{};
    };
    THintWalk FWalk;
    TCellMasks FGivens{}; // the digits the loaded puzzle gave
    TCellMasks FRestoreGivens{};
    bool FShortWords = false; // hints and steps without their reasons, cells without "selected"
    void SetGivens(const TCellMasks& Givens);
    int FHintPart = -1; // the part of the hint's words the screen reader said last
    [[nodiscard]] QRect MarkedArea(const THintMarks& Marks) const;
    bool FUndoDropped = false; // the history lost its oldest steps to UndoLimit
    QString FHistoryPath;            // where the history is kept; empty: nowhere
    QTimer* FKeepTimer = nullptr;    // a write soon after a change
    bool FKeepFailed = false;        // the last write failed and said so
    bool FNotKeptWaiting = false;    // the window's word of it is yet to come
    void HistoryChanged();
    // The window's one word that the history is not kept (after a failed
    // write), once no other message stands.
    void SayGameNotKept(TMessage Message);
    // Before, the state an action changed, becomes the newest undo step.
    void RecordStep(TGridState&& Before);
    TClipboardReader* FClipboardReader = nullptr;
    TBackgroundJob* FBackground = nullptr; // the solution counts
    TSelectForm* FSelectForm = nullptr;
    TAboutForm* FAboutForm = nullptr;
};

} // namespace brenlow
