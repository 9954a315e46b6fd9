#include "BL_GameSession.h"

#include "BL_Accessibility.h"
#include "BL_Background.h"
#include "BL_BuiltInGrades.h"
#include "BL_Driver.h"
#include "BL_GameHistory.h"
#include "BL_Mistake.h"
#include "BL_MistakeWords.h"
#include "BL_PuzzleText.h"
#include "BL_Solutions.h"

#include <QTimer>

#include <bit>
#include <string_view>

namespace brenlow {

namespace {

// The grid as a search left it, to take over on the window's thread; none
// when the search ran on the session's own grid (Own).
std::optional<TSudoku> Outcome(const TSudoku& Grid, const TSudoku* Own)
{
    if (&Grid == Own)
        return std::nullopt;
    std::optional<TSudoku> copy(std::in_place);
    copy->AdoptMoveFrom(Grid);
    return copy;
}

// What a search of Hint or Step hands back.
struct TMoveFound {
    std::optional<TSudoku> Grid;
};

// A hint or a step of Solve's loop, or its end.
struct TSolveProgress {
    enum class TKind : std::uint8_t { Hint, Step, End };
    std::optional<TSudoku> Grid;
    TKind Kind = TKind::Hint;
    TSolveResult Result = TSolveResult::Stuck; // End's
};

// Solve's loop: each hint and step handed to the window as it comes; a stop
// ends the loop before its next move.
class TSolvePosting final : public TSolveListener {
public:
    TSolvePosting(const TBackgroundJob::TPost<TSolveProgress>& Post, std::stop_token Stop, const TSudoku* Own)
        : FPost(Post), FStop(std::move(Stop)), FOwn(Own)
    {
    }
    void HintFound(const TSudoku& Grid) override { FPost({Outcome(Grid, FOwn), TSolveProgress::TKind::Hint}); }
    void StepMade(const TSudoku& Grid, bool) override { FPost({Outcome(Grid, FOwn), TSolveProgress::TKind::Step}); }
    [[nodiscard]] bool Stopped() const override { return FStop.stop_requested(); }

private:
    const TBackgroundJob::TPost<TSolveProgress>& FPost;
    std::stop_token FStop;
    const TSudoku* FOwn;
};

} // namespace

TGameSession::TGameSession(TSessionView& View, QObject* Parent) : QObject(Parent), FView(View)
{
    FBackground = new TBackgroundJob(this);
    FHistory = new TGameHistory([this] { return GridState(); },
                                [this](TMessage Message) {
                                    if (FNotKeptWaiting)
                                        return;
                                    FNotKeptWaiting = true;
                                    QTimer::singleShot(0, this, [this, Message] { SayGameNotKept(Message); });
                                },
                                this);
    FSudoku.OnSelectionChange = [this](bool CellSelected) { SelectionChanged(CellSelected); };
}

TGameSession::~TGameSession()
{
    // The searches read copies only; they end on their own threads.
    FBackground->Cancel();
    FSudoku.OnSelectionChange = nullptr;
}

bool TGameSession::Counting() const { return FBackground->Busy(); }

int TGameSession::StoppedSearches() const { return FBackground->Stopping(); }

void TGameSession::CancelSearches() { FBackground->Cancel(); }

int TGameSession::UndoSteps() const { return FHistory->UndoSteps(); }

int TGameSession::RedoSteps() const { return FHistory->RedoSteps(); }

// ------------------------------------------------------------ state

void TGameSession::SelectionChanged(bool CellSelected)
{
    if (CellSelected)
        FLastSelected = FSudoku.SelectedCell();
    FView.CommandsChanged();
}

QString TGameSession::PuzzleWords() const { return FLabel.isEmpty() ? QStringLiteral("Empty Sudoku") : FLabel; }

QString TGameSession::GridTitle() const
{
    // A built-in puzzle's name says its grade: "Sudoku grid, Sudoku #12, hard".
    QString title = QStringLiteral("Sudoku grid, ") + PuzzleWords();
    if (FSudokuNumber >= 1 && FSudokuNumber <= SudokuCount && FLabel == QStringLiteral("Sudoku #%1").arg(FSudokuNumber))
        title += QStringLiteral(", ") + QLatin1String(GradeName(Item(BuiltInGrades, FSudokuNumber)));
    return title;
}

void TGameSession::ShowPuzzleLabel(const QString& Label)
{
    FLabel = Label;
    FView.PuzzleChanged();
}

void TGameSession::UpdateNumberLabel()
{
    ShowPuzzleLabel(FSudokuNumber >= 1 ? QStringLiteral("Sudoku #%1").arg(FSudokuNumber) : QString());
}

void TGameSession::SetGivens(const TCellMasks& Givens)
{
    FGivens = Givens;
    FView.PuzzleChanged();
}

void TGameSession::NewPuzzleLoaded()
{
    // What the puzzle gives: the cells that hold one digit as it comes in.
    TCellMasks givens = FSudoku.CellMasks();
    for (std::uint16_t& g : givens)
        g = std::popcount(g) == 1 ? g : std::uint16_t{0};
    SetGivens(givens);
    FLoad = ++FLoads;
    SetAdvancedRules(FSudoku, false);
    FSecondPress.Withdraw(TSecondPress::TOffer::AdvancedRules);
}

TGridState TGameSession::GridState() const
{
    return {FSudoku.CellMasks(), FSudoku.CandidateMode, FSudokuNumber, FLabel, FLoad, FGivens};
}

void TGameSession::LoadSudoku(int Number, bool Recorded)
{
    std::optional<TStep> step;
    if (Recorded)
        step.emplace(*this);
    FSudokuNumber = Number;
    FSudoku.LoadPuzzle(Number);
    NewPuzzleLoaded();
    UpdateNumberLabel();
    FView.RepaintGrid();
    FView.Announce(PuzzleWords());
}

QString TGameSession::SolvedWords() const
{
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

// ------------------------------------------------------------ messages

void TGameSession::ShowNoFurtherMove(TCommandId Command)
{
    const bool solve = Command == TCommandId::Solve, hint = Command == TCommandId::Hint;
    const TMessage stop = solve ? TMessage::CannotSolve : hint ? TMessage::CannotHint : TMessage::CannotStep;
    QString text = Paragraphs(MessageText(stop), MessageText(TMessage::AskForRule));
    if (!brenlow::AdvancedRules(FSudoku)) {
        text += QStringLiteral("</c>");
        if (OfferAdvancedRules())
            text = Paragraphs(text, MessageText(TMessage::OfferAdvancedRules)
                                        .arg(solve ? QStringLiteral("Solve") : hint ? QStringLiteral("Hint")
                                                                                    : QStringLiteral("Step")));
    }
    ShowMessage(text);
}

bool TGameSession::OfferAdvancedRules()
{
    if (brenlow::AdvancedRules(FSudoku) || FSudoku.TooFewValues()) // they would find nothing either
        return false;
    FSecondPress.Offer(TSecondPress::TOffer::AdvancedRules, GridState());
    return true;
}

void TGameSession::TakeAdvancedOffer()
{
    if (FSecondPress.Take(TSecondPress::TOffer::AdvancedRules, GridState()))
        SetAdvancedRules(FSudoku, true);
}

// ------------------------------------------------------------ Hint, Step, Solve, Verify

template <class R, class TWork, class TAnswer>
void TGameSession::Search(TWork Work, TAnswer Answer)
{
    if (!brenlow::AdvancedRules(FSudoku)) {
        Work(FSudoku, std::stop_token(), TBackgroundJob::TPost<R>([&Answer](R&& Value) {
                 Answer(Value);
                 return true;
             }));
        return;
    }
    FBackground->Start<R>(
        [grid = TSudoku::CreateCopy(FSudoku), work = std::move(Work)](
            std::stop_token Stop, const TBackgroundJob::TPost<R>& Post) mutable { work(grid, std::move(Stop), Post); },
        std::move(Answer));
}

void TGameSession::BeginRun(bool Solve)
{
    EndRun();
    FRun = TRun{GridState(), Solve, brenlow::AdvancedRules(FSudoku)};
}

void TGameSession::EndRun()
{
    if (!FRun)
        return;
    TRun run = std::move(*FRun);
    FRun.reset();
    if (run.OffThread)
        FBackground->Cancel();
    if (run.AtHint) { // stopped between a hint and its step: as after the step before
        FSudoku.ClearHintMarks();
        FView.RepaintGrid();
    }
    if (!(GridState() == run.Before))
        Record(std::move(run.Before));
}

bool TGameSession::ReadyForMove(TCommandId Command)
{
    if (FSudoku.SettleIfSolved()) {
        ShowMessage(TMessage::AlreadySolved);
        return false;
    }
    if (FSudoku.TooFewValues()) {
        ShowMessage(TMessage::NotValid);
        return false;
    }
    if (FSudoku.MarkConflictsOrRefill()) {
        FView.RepaintGrid(); // the conflicting digits in red
        ShowMessage(TMessage::Conflict);
        return false;
    }
    // In candidate mode the refill gives the cells the user emptied the
    // digits the values around them leave, which may complete the grid.
    if (FSudoku.SettleIfSolved()) {
        FView.RepaintGrid();
        ShowMessage(Command == TCommandId::Step ? TMessage::Solved : TMessage::AlreadySolved);
        return false;
    }
    return true;
}

void TGameSession::Hint()
{
    TakeAdvancedOffer();
    if (WalkBranches() || ShowHintWords())
        return;
    {
        const TStep step(*this); // the conflict test may refill emptied cells
        if (!ReadyForMove(TCommandId::Hint))
            return;
    }
    SearchMove(/*Execute=*/false);
}

void TGameSession::Step()
{
    TakeAdvancedOffer();
    {
        const TStep step(*this); // the conflict test may refill emptied cells
        if (!ReadyForMove(TCommandId::Step))
            return;
    }
    SearchMove(/*Execute=*/true);
}

void TGameSession::SearchMove(bool Execute)
{
    // Any change of the grid while the search runs makes its answer moot.
    BeginRun(/*Solve=*/false);
    Search<TMoveFound>(
        [Execute, own = &FSudoku](TSudoku& Grid, std::stop_token, const TBackgroundJob::TPost<TMoveFound>& Post) {
            NextMove(Grid, Execute);
            Post({Outcome(Grid, own)});
        },
        [this, Execute, before = FSudoku.CellMasks()](const TMoveFound& Found) {
            if (Found.Grid)
                FSudoku.AdoptMoveFrom(*Found.Grid);
            EndRun();
            const bool found = FSudoku.LastRule != TRuleId::None;
            if (Execute)
                StepMade(found, before);
            else
                HintFound(found);
        });
}

void TGameSession::HintFound(bool Found)
{
    FView.RepaintGrid();
    if (!Found)
        return ShowNoFurtherMove(TCommandId::Hint);
    FSecondPress.Withdraw(TSecondPress::TOffer::HintWalk);
    FView.Announce(FHint.Found(FSudoku, FShortWords));
    FSecondPress.Offer(TSecondPress::TOffer::HintWords, GridState());
}

bool TGameSession::ShowHintWords()
{
    if (!FSecondPress.Stands(TSecondPress::TOffer::HintWords, GridState()) || !FHint.OnScreen(FSudoku))
        return false;
    QString text = FHint.Reading(FSudoku);
    if (FHint.CanWalk()) {
        text = Paragraphs(text, MessageText(TMessage::OfferBranchWalk));
        FSecondPress.Offer(TSecondPress::TOffer::HintWalk, GridState());
    }
    FView.ShowReading(text, THintShown::MarkedCells(FSudoku));
    // After the switch nothing is left on screen to explain: the next press
    // looks for the next hint.
    if (FHint.IsSwitch())
        FSecondPress.Withdraw(TSecondPress::TOffer::HintWords);
    return true;
}

bool TGameSession::WalkBranches()
{
    if (!FSecondPress.Stands(TSecondPress::TOffer::HintWalk, GridState()) || !FHint.WalkOnScreen(FSudoku))
        return false;
    const THintShown::TWalkPress press = FHint.Walk(FSudoku);
    FView.RepaintGrid();
    FView.ShowReading(press.Reading, THintShown::MarkedCells(FSudoku));
    FView.Announce(press.Spoken);
    if (press.Ended) // the next press shows the hint again
        FSecondPress.Withdraw(TSecondPress::TOffer::HintWalk);
    return true;
}

void TGameSession::SayHintPart(int Direction) { FView.Announce(FHint.Part(FSudoku, Direction)); }

void TGameSession::StepMade(bool Moved, const TCellMasks& Before)
{
    FView.RepaintGrid();
    if (!Moved)
        return ShowNoFurtherMove(TCommandId::Step);
    // The next arrow starts from the step's cell.
    if (const TMove& m = FSudoku.LastMove(); FSudoku.LastRule != TRuleId::SwitchToCandidates)
        if (const int cell = m.PlaceCell >= 0 ? m.PlaceCell : m.StruckCells().First(); cell >= 0)
            FLastSelected = cell;
    if (FSudoku.LastRule == TRuleId::SwitchToCandidates)
        FView.Announce(QString::fromStdString(SwitchSentence()));
    else
        FView.Announce(QStringLiteral("Step: ") +
                       QString::fromStdString(FShortWords ? ShortSentence(FSudoku.LastRule, FSudoku.LastMove())
                                                          : StepSentence(FSudoku.LastRule, FSudoku.LastMove(), Before)));
    if (FSudoku.SettleIfSolved())
        ShowMessage(TMessage::Solved);
}

void TGameSession::Solve()
{
    TakeAdvancedOffer();
    // Each hint and each step of the loop is shown as it comes, one repaint
    // each; off the window's thread the loop waits until the window took it,
    // so the window paints every one and stays free for input between.
    BeginRun(/*Solve=*/true);
    using TKind = TSolveProgress::TKind;
    Search<TSolveProgress>(
        [own = &FSudoku](TSudoku& Grid, std::stop_token Stop, const TBackgroundJob::TPost<TSolveProgress>& Post) {
            TSolvePosting posting(Post, Stop, own);
            const TSolveResult result = SolveSudoku(Grid, &posting);
            if (!Stop.stop_requested())
                Post({Outcome(Grid, own), TKind::End, result});
        },
        [this](const TSolveProgress& Progress) {
            if (Progress.Grid)
                FSudoku.AdoptMoveFrom(*Progress.Grid);
            if (Progress.Kind != TKind::End) {
                FRun->AtHint = Progress.Kind == TKind::Hint;
                return FView.RepaintGrid();
            }
            FRun->AtHint = false;
            EndRun();
            SolveEnded(Progress.Result);
        });
}

void TGameSession::SolveEnded(TSolveResult Result)
{
    switch (Result) {
    case TSolveResult::AlreadySolved: return ShowMessage(TMessage::AlreadySolved);
    case TSolveResult::NotValid: return ShowMessage(TMessage::NotValid);
    case TSolveResult::Conflict: FView.RepaintGrid(); return ShowMessage(TMessage::Conflict);
    case TSolveResult::Solved: FView.RepaintGrid(); return ShowMessage(TMessage::Solved);
    case TSolveResult::Stuck: FView.RepaintGrid(); return ShowNoFurtherMove(TCommandId::Solve);
    }
}

void TGameSession::Verify()
{
    using enum TSecondPress::TOffer;
    EndRun();
    const TGridState now = GridState();
    const bool findMistake = FSecondPress.Take(MistakeFinder, now);
    const bool search = FSecondPress.Take(SearchAnswer, now);
    TakeAdvancedOffer();
    if (findMistake)
        return FindMistake();
    if (search)
        return VerifyByCount();
    Search<TVerifyResult>(
        [](TSudoku& Grid, std::stop_token, const TBackgroundJob::TPost<TVerifyResult>& Post) {
            Post(VerifySudoku(Grid)); // on a copy of its own
        },
        [this](TVerifyResult Result) { VerifyEnded(Result); });
}

void TGameSession::VerifyEnded(TVerifyResult Result)
{
    using enum TSecondPress::TOffer;
    switch (Result) {
    case TVerifyResult::SoFarSoGood: return ShowMessage(TMessage::SoFarSoGood);
    case TVerifyResult::Mistake: return ShowMistake();
    case TVerifyResult::Stuck: {
        QString offer;
        if (OfferAdvancedRules()) {
            offer = MessageText(TMessage::OfferAdvancedRules).arg(QStringLiteral("Verify"));
        } else { // the advanced rules are on, or would find nothing: a search answers
            FSecondPress.Offer(SearchAnswer, GridState());
            offer = MessageText(TMessage::OfferSearch);
        }
        return ShowMessage(Paragraphs(MessageText(TMessage::CannotVerify), offer));
    }
    }
}

void TGameSession::ShowMistake()
{
    FSecondPress.Offer(TSecondPress::TOffer::MistakeFinder, GridState());
    ShowMessage(Lines(MessageText(TMessage::Mistake), MessageText(TMessage::OfferMistakeFinder)));
}

void TGameSession::VerifyByCount()
{
    FBackground->Start<bool>(
        [state = THistoryState{FSudoku.CellMasks(), FSudoku.CandidateMode}](std::stop_token Stop,
                                                                            const TBackgroundJob::TPost<bool>& Post) {
            if (const std::optional<bool> solvable = Solvable(state, std::move(Stop)))
                Post(bool{*solvable});
        },
        [this](bool Solvable) {
            if (Solvable)
                ShowMessage(TMessage::SoFarSoGood);
            else
                ShowMistake();
        });
}

void TGameSession::FindMistake()
{
    // The states of this puzzle's load, oldest first, then the present one;
    // many counts, off the window's thread; a change of the grid makes the
    // answer moot.
    bool reachesLoad = false;
    std::vector<THistoryState> states =
        FHistory->StatesOfLoad(FLoad, {FSudoku.CellMasks(), FSudoku.CandidateMode}, reachesLoad);
    FBackground->Start<TMistake>(
        [states = std::move(states), reachesLoad](std::stop_token Stop, const TBackgroundJob::TPost<TMistake>& Post) {
            if (std::optional<TMistake> found = brenlow::FindMistake(states, reachesLoad, std::move(Stop)))
                Post(std::move(*found));
        },
        [this](const TMistake& Mistake) {
            if (Mistake.Cell >= 0) {
                // The cell selected, for the arrow keys too, and marked as the reason.
                FSudoku.ClearHintMarks();
                FSudoku.SelectFromKeyboard(geometry::ColOf(Mistake.Cell), geometry::RowOf(Mistake.Cell));
                TSudField& field = Item(FSudoku.Cells, Mistake.Cell);
                field.ReasonDigits = field.Digits;
                FView.RepaintGrid();
            }
            ShowMessage(MistakeMessage(Mistake));
        });
}

// ------------------------------------------------------------ the other commands

void TGameSession::Reset()
{
    const TStep step(*this);
    FSudoku.LoadPuzzle(FSudokuNumber);
    FView.RepaintGrid();
    FView.Announce(PuzzleWords());
}

void TGameSession::Save()
{
    FRestoreSudoku.Assign(FSudoku);
    FRestoreNumber = FSudokuNumber;
    FRestoreGivens = FGivens;
    FView.CommandsChanged();
    ShowMessage(TMessage::RestorePointSet);
}

void TGameSession::Restore()
{
    const TStep step(*this);
    if (FRestoreNumber < 0)
        return;
    FSudokuNumber = FRestoreNumber;
    FSudoku.LoadPuzzle(FRestoreNumber);
    FSudoku.Assign(FRestoreSudoku);
    NewPuzzleLoaded();
    SetGivens(FRestoreGivens); // the puzzle's, not the digits typed before the save
    UpdateNumberLabel();
    FView.RepaintGrid();
    FView.Announce(PuzzleWords());
    ShowMessage(TMessage::Restored);
}

bool TGameSession::EnterDigit(int D)
{
    const int cell = FSudoku.SelectedCell();
    if (cell < 0)
        return false;
    const TStep step(*this);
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

void TGameSession::ToggleShortWords()
{
    FShortWords = !FShortWords;
    FView.ShortWordsChanged();
    FView.Announce(FShortWords ? QStringLiteral("Short wording on") : QStringLiteral("Short wording off"));
}

void TGameSession::PasteText(const std::optional<QByteArray>& Text)
{
    const QByteArray text = Text.value_or(QByteArray());
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    const auto cells = ParsePuzzleText(view);
    const auto marks = cells ? std::nullopt : ParsePencilMarkGrid(view);
    if (!cells && !marks)
        return ShowMessage(
            MessageText(TMessage::NoSudokuOnClipboard).arg(QString::fromStdString(WhyNoPuzzleText(view))));
    {
        const TStep step(*this);
        // Like a built-in puzzle: no marks, no selection; a pencil-mark grid
        // comes with its candidates. Clashing digits show in red at once.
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

QString TGameSession::CopyText() const
{
    const TCellMasks cells = FSudoku.CellMasks();
    return QString::fromStdString(FSudoku.CandidateMode ? PencilMarkGrid(cells) : PositionLine(cells));
}

// ------------------------------------------------------------ history

TGameSession::TStep::TStep(TGameSession& Session)
    : FSession(Session), FBefore((Session.EndRun(), Session.GridState()))
{
}

TGameSession::TStep::~TStep()
{
    if (!(FSession.GridState() == FBefore)) // an action that changed nothing is no step
        FSession.Record(std::move(FBefore));
}

void TGameSession::Record(TGridState&& Before)
{
    FBackground->Cancel();
    FHistory->Record(std::move(Before));
}

void TGameSession::KeepHistory(const QString& Path)
{
    const int shift = FHistory->Keep(Path);
    FLoad += shift;
    FLoads += shift;
}

void TGameSession::SaveHistory() { FHistory->Save(); }

void TGameSession::SayGameNotKept(TMessage Message)
{
    // Said from the event loop, never from inside the save: not at all once
    // the window has closed or a write has succeeded since, and after a
    // message that stands, not over it.
    if (FHistory->Failing() && FView.Shown() && FView.MessageStands())
        return QTimer::singleShot(500, this, [this, Message] { SayGameNotKept(Message); });
    FNotKeptWaiting = false;
    if (FHistory->Failing() && FView.Shown())
        ShowMessage(Message);
}

void TGameSession::RestoreGridState(const TGridState& State, const QString& Verb)
{
    const TCellMasks before = FSudoku.CellMasks();
    const int selected = FSudoku.SelectedCell();
    FSudoku.LoadDigits(State.Cells, State.Candidates);
    if (State.Load != FLoad) { // back or forward across a load: another puzzle
        SetAdvancedRules(FSudoku, false);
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

void TGameSession::Undo()
{
    EndRun();
    TGridState state;
    if (!FHistory->Undo(state))
        return;
    FBackground->Cancel();
    RestoreGridState(state, QStringLiteral("Undone"));
}

void TGameSession::Redo()
{
    EndRun();
    TGridState state;
    if (!FHistory->Redo(state))
        return;
    FBackground->Cancel();
    RestoreGridState(state, QStringLiteral("Redone"));
}

} // namespace brenlow
