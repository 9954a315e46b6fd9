/*
 * Carries out the commands that load, edit, save and take back the Sudoku grid, and tells the view
 * what to repaint and speak. A command that should be undoable opens a TStep before touching the
 * grid; when the step goes out of scope it compares the state before with the present one and
 * records a difference. Recording also cancels the background job, whose answer would belong to
 * the old grid. Undo and Redo bypass TStep and put back a state taken from the history. Load
 * numbers tell whether two states belong to the same puzzle.
 */
#include "BL_GameBoard.h"

#include "BL_Accessibility.h"
#include "BL_Background.h"
#include "BL_BuiltInGrades.h"
#include "BL_Driver.h"
#include "BL_GameHistory.h"
#include "BL_PuzzleText.h"
#include "BL_Solutions.h"

#include <QTimer>

#include <bit>
#include <string_view>

namespace brenlow {

TGameBoard::TGameBoard(TSessionView& View, QObject* Parent) : QObject(Parent), FView(View)
{
    FBackground = new TBackgroundJob(this);
    FHistory = new TGameHistory([this] { return GridState(); },
                                [this](TMessage Message) {
                                    // One message at a time may be pending: the flag stays set
                                    // from the first failure until SayGameNotKept clears it, so
                                    // repeated failures in between queue nothing more.
                                    if (FNotKeptWaiting)
                                        return;
                                    FNotKeptWaiting = true;
                                    QTimer::singleShot(0, this, [this, Message] { SayGameNotKept(Message); });
                                },
                                this);
    FSudoku.OnSelectionChange = [this](bool CellSelected) { SelectionChanged(CellSelected); };
}

TGameBoard::~TGameBoard()
{
    // The searches read copies only; they end on their own threads.
    FBackground->Cancel();
    FSudoku.OnSelectionChange = nullptr;
}

bool TGameBoard::Counting() const { return FBackground->Busy(); }

int TGameBoard::StoppedSearches() const { return FBackground->Stopping(); }

void TGameBoard::CancelSearches() { FBackground->Cancel(); }

int TGameBoard::UndoSteps() const { return FHistory->UndoSteps(); }

int TGameBoard::RedoSteps() const { return FHistory->RedoSteps(); }

// ------------------------------------------------------------ state

void TGameBoard::SelectionChanged(bool CellSelected)
{
    // Losing the selection leaves the last cell remembered, so the keyboard can resume from there.
    if (CellSelected)
        FLastSelected = FSudoku.SelectedCell();
    FView.CommandsChanged();
}

QString TGameBoard::PuzzleWords() const { return FLabel.isEmpty() ? QStringLiteral("Empty Sudoku") : FLabel; }

QString TGameBoard::GridTitle() const
{
    // A built-in puzzle's name says its grade: "Sudoku grid, Sudoku #12, hard".
    QString title = QStringLiteral("Sudoku grid, ") + PuzzleWords();
    if (FSudokuNumber >= 1 && FSudokuNumber <= SudokuCount && FLabel == QStringLiteral("Sudoku #%1").arg(FSudokuNumber))
        title += QStringLiteral(", ") + QLatin1String(GradeName(Item(BuiltInGrades, FSudokuNumber)));
    return title;
}

void TGameBoard::ShowPuzzleLabel(const QString& Label)
{
    FLabel = Label;
    FView.PuzzleChanged();
}

void TGameBoard::UpdateNumberLabel()
{
    ShowPuzzleLabel(FSudokuNumber >= 1 ? QStringLiteral("Sudoku #%1").arg(FSudokuNumber) : QString());
}

void TGameBoard::SetGivens(const TCellMasks& Givens)
{
    FGivens = Givens;
    FView.PuzzleChanged();
}

void TGameBoard::NewPuzzleLoaded()
{
    // What the puzzle gives: the cells that hold one digit as it comes in.
    TCellMasks givens = FSudoku.CellMasks();
    // Bit d of a mask stands for digit d: 0x008 has one bit and is the given 3, while 0x00A has
    // two, candidates 1 and 3, and becomes 0, no given. The grid must therefore be filled before
    // this runs.
    for (std::uint16_t& g : givens)
        g = std::popcount(g) == 1 ? g : std::uint16_t{0};
    SetGivens(givens);
    // FLoads only counts up here, even after an undo has set FLoad back. With loads 1 and 2 made
    // and load 1 restored by undo, the next puzzle gets 3, so it can't be mistaken for load 2.
    FLoad = ++FLoads;
    FDriver.SetAdvancedRules(false);
    FSecondPress.Withdraw(TSecondPress::TOffer::AdvancedRules);
}

TGridState TGameBoard::GridState() const
{
    // Whatever is left out here, such as the selection, the restore point and short wording, is
    // neither undone nor able to make a step by itself.
    return {FSudoku.CellMasks(), FSudoku.CandidateMode, FSudokuNumber, FLabel, FLoad, FGivens};
}

void TGameBoard::LoadSudoku(int Number, bool Recorded)
{
    std::optional<TStep> step;
    // Built in place, since a TStep can't be copied or moved, and before the first change. It
    // lives to the end of the function, so grid, number and label change as one step.
    if (Recorded)
        step.emplace(*this);
    FSudokuNumber = Number;
    FSudoku.LoadPuzzle(Number);
    NewPuzzleLoaded();
    UpdateNumberLabel();
    FView.RepaintGrid();
    FView.Announce(PuzzleWords());
}

QString TGameBoard::SolvedWords() const
{
    // Nine cells with one digit each must set all of bits 1 to 9, which is 0x3FE. A digit that
    // occurs twice in a unit leaves another's bit unset, so full but wrong grids fail as well as
    // unfinished ones.
    for (int u = 0; u < geometry::UnitCount; ++u) {
        unsigned seen = 0;
        for (int k = 0; k < 9; ++k) {
            const TDigits& d = FSudoku.Unit(u, k).Digits;
            if (d.Count() != 1)
                return {};
            seen |= 1U << d.Value();
        }
        if (seen != 0x3FEU)
            return {};
    }
    return QStringLiteral(". ") + MessageText(TMessage::Solved);
}

// ------------------------------------------------------------ the other commands

void TGameBoard::Reset()
{
    const TStep step(*this);
    FSudoku.LoadPuzzle(FSudokuNumber);
    FView.RepaintGrid();
    FView.Announce(PuzzleWords());
}

void TGameBoard::Save()
{
    FRestoreSudoku.Assign(FSudoku);
    // The number also marks the restore point as set: it is -1 until the first save, and 0, the
    // number of a pasted or empty grid, already counts.
    FRestoreNumber = FSudokuNumber;
    FRestoreGivens = FGivens;
    FView.CommandsChanged();
    ShowMessage(TMessage::RestorePointSet);
}

void TGameBoard::Restore()
{
    const TStep step(*this);
    if (FRestoreNumber < 0)
        return;
    FSudokuNumber = FRestoreNumber;
    FSudoku.LoadPuzzle(FRestoreNumber);
    FSudoku.Assign(FRestoreSudoku);
    // Must come before SetGivens, as it takes every single-digit cell for a given. It also starts
    // a new load, so undoing a restore crosses a load.
    NewPuzzleLoaded();
    SetGivens(FRestoreGivens); // the puzzle's, not the digits typed before the save
    UpdateNumberLabel();
    FView.RepaintGrid();
    FView.Announce(PuzzleWords());
    ShowMessage(TMessage::Restored);
}

bool TGameBoard::EnterDigit(int D)
{
    const int cell = FSudoku.SelectedCell();
    if (cell < 0)
        return false;
    const TStep step(*this);
    // Read before the edit, to tell below whether the given itself was still in the cell. If given
    // 5 had already been overwritten, the next change is announced without the "given 5 changed
    // to" words.
    const std::uint16_t before = Item(FSudoku.Cells, cell).Digits.Mask();
    if (!FSudoku.EnterDigit(D))
        return true;
    FView.RepaintGrid();
    const QString conflict = ConflictWords(FSudoku, cell);
    QString content = CellContentWords(Item(FSudoku.Cells, cell));
    if (const std::uint16_t given = Item(FGivens, cell); given != 0 && before == given)
        content = QStringLiteral("given %1 changed to %2").arg(std::countr_zero(given)).arg(content);
    // Finishing the puzzle by hand is told too.
    FView.Announce((conflict.isEmpty() ? content : content + QStringLiteral(", ") + conflict) + SolvedWords());
    return true;
}

void TGameBoard::ToggleShortWords()
{
    FShortWords = !FShortWords;
    FView.ShortWordsChanged();
    FView.Announce(FShortWords ? QStringLiteral("Short wording on") : QStringLiteral("Short wording off"));
}

void TGameBoard::PasteText(const std::optional<QByteArray>& Text)
{
    const QByteArray text = Text.value_or(QByteArray());
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    const auto cells = ParsePuzzleText(view);
    auto marks = cells ? std::nullopt : ParsePencilMarkGrid(view);
    if (!cells && !marks)
        marks = ParseCandidateLine(view);
    // Leaves before a TStep exists, so unreadable text changes neither the grid nor the history.
    if (!cells && !marks)
        return ShowMessage(
            MessageText(TMessage::NoSudokuOnClipboard).arg(QString::fromStdString(WhyNoPuzzleText(view))));
    {
        // The inner block ends this step before the count starts. Its destructor records and
        // thereby cancels the background job; at function scope it would cancel the very count
        // started below.
        const TStep step(*this);
        // Like a built-in puzzle: no marks, no selection; a pencil-mark grid
        // or a candidate line comes with its candidates. Clashing digits show in red at once.
        FSudokuNumber = 0;
        if (cells)
            FSudoku.LoadText(*cells);
        else
            FSudoku.LoadDigits(*marks, /*Candidates=*/true);
        FSudoku.MarkConflicts();
        NewPuzzleLoaded();
        ShowPuzzleLabel(QStringLiteral("Your Sudoku"));
        FView.RepaintGrid();
        FView.Announce(PuzzleWords() + SolvedWords());
    }
    // Whether the rules can finish it at all: counted by search off the
    // window's thread, never shown; a change of the grid makes it moot.
    FBackground->Start<int>(
        [masks = CountingMasks(FSudoku)](std::stop_token Stop, const TBackgroundJob::TPost<int>& Post) {
            // Counting up to 2 is enough to tell none, one and several apart. An empty result
            // posts nothing, and exactly one solution is answered with silence.
            if (const std::optional<int> count = CountSolutions(masks, 2, std::move(Stop)))
                Post(int{*count});
        },
        [this](int Count) {
            if (Count == 0)
                ShowMessage(TMessage::NoSolution);
            else if (Count > 1)
                ShowMessage(TMessage::SeveralSolutions);
        });
}

QString TGameBoard::CopyText() const
{
    const TCellMasks cells = FSudoku.CellMasks();
    return QString::fromStdString(FSudoku.CandidateMode ? PencilMarkGrid(cells) : PositionLine(cells));
}

// ------------------------------------------------------------ history

TGameBoard::TStep::TStep(TGameBoard& Board) : FBoard(Board), FBefore((Board.EndRun(), Board.GridState())) {}

TGameBoard::TStep::~TStep()
{
    // FBefore was taken after EndRun, so what a running command had done is not mixed into this
    // step.
    if (!(FBoard.GridState() == FBefore)) // an action that changed nothing is no step
        FBoard.Record(std::move(FBefore));
}

void TGameBoard::Record(TGridState&& Before)
{
    FBackground->Cancel();
    FHistory->Record(std::move(Before));
}

std::vector<THistoryState> TGameBoard::StatesOfLoad(bool& Complete) const
{
    return FHistory->StatesOfLoad(FLoad, {FSudoku.CellMasks(), FSudoku.CandidateMode}, Complete);
}

void TGameBoard::KeepHistory(const QString& Path)
{
    // Both counters move by the same shift, which keeps their relation: with a shift of 4, load 1
    // of 2 becomes 5 of 6, and the next puzzle gets 7.
    const int shift = FHistory->Keep(Path);
    FLoad += shift;
    FLoads += shift;
}

void TGameBoard::SaveHistory() { FHistory->Save(); }

void TGameBoard::SayGameNotKept(TMessage Message)
{
    // Said from the event loop, never from inside the save: not at all once
    // the window has closed or a write has succeeded since, and after a
    // message that stands, not over it.
    if (FHistory->Failing() && FView.Shown() && FView.MessageStands())
        return QTimer::singleShot(500, this, [this, Message] { SayGameNotKept(Message); });
    // Cleared only now, not during the half-second retries above, so failures meanwhile start no
    // second chain of timers. From here on a new failure can be told again.
    FNotKeptWaiting = false;
    if (FHistory->Failing() && FView.Shown())
        ShowMessage(Message);
}

void TGameBoard::RestoreGridState(const TGridState& State, const QString& Verb)
{
    const TCellMasks before = FSudoku.CellMasks();
    const int selected = FSudoku.SelectedCell();
    FSudoku.LoadDigits(State.Cells, State.Candidates);
    // FLoads is left alone, as no new puzzle came in. Within the same load the givens and the
    // advanced rules stay as they are.
    if (State.Load != FLoad) { // back or forward across a load: another puzzle
        FDriver.SetAdvancedRules(false);
        FLoad = State.Load;
        SetGivens(State.Givens);
    }
    FSecondPress.Withdraw(TSecondPress::TOffer::AdvancedRules);
    FSudokuNumber = State.Number;
    ShowPuzzleLabel(State.Label);
    FSudoku.MarkConflicts();
    if (selected >= 0) // the keyboard user stays where they were
        FSudoku.SelectFromKeyboard(geometry::ColOf(selected), geometry::RowOf(selected));
    FView.RepaintGrid();
    // last is meaningful only when exactly one cell differs; that cell is then named with its
    // content. Otherwise the puzzle and the count are spoken, and the count can be 0 when only
    // something like the label differs.
    int changed = 0, last = 0;
    for (int i = 0; i < geometry::CellCount; ++i)
        if (Item(before, i) != Item(State.Cells, i)) {
            ++changed;
            last = i;
        }
    if (changed == 1)
        FView.Announce(QStringLiteral("%1: %2: %3").arg(Verb, CellName(last), CellContentWords(Item(FSudoku.Cells, last))) +
                       SolvedWords());
    else
        FView.Announce(QStringLiteral("%1: %2, %3 cells").arg(Verb, PuzzleWords()).arg(changed) + SolvedWords());
}

void TGameBoard::TakeStep(bool Back)
{
    // First, so that a running command's changes are already in the history and are what Undo
    // takes back.
    EndRun();
    TGridState state;
    if (!(Back ? FHistory->Undo(state) : FHistory->Redo(state)))
        return;
    // Reached only when the history gave a state; with nothing to undo or redo, a running count
    // still fits the grid and goes on.
    FBackground->Cancel();
    RestoreGridState(state, Back ? QStringLiteral("Undone") : QStringLiteral("Redone"));
}

} // namespace brenlow
