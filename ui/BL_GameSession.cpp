#include "BL_GameSession.h"

#include "BL_Background.h"
#include "BL_Driver.h"
#include "BL_Mistake.h"
#include "BL_MistakeWords.h"
#include "BL_Nudge.h"

#include <bit>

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

// What a search of Hint or Step hands back, and the rule of its move.
struct TMoveFound {
    std::optional<TSudoku> Grid;
    TRuleId Rule = TRuleId::None;
};

// A hint or a step of Solve's loop, or its end.
struct TSolveProgress {
    enum class TKind : std::uint8_t { Hint, Step, End };
    std::optional<TSudoku> Grid;
    TRuleId Rule = TRuleId::None;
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
    void HintFound(const TSudoku& Grid, TRuleId Rule) override
    {
        FPost({Outcome(Grid, FOwn), Rule, TSolveProgress::TKind::Hint});
    }
    void StepMade(const TSudoku& Grid, TRuleId Rule) override
    {
        FPost({Outcome(Grid, FOwn), Rule, TSolveProgress::TKind::Step});
    }
    [[nodiscard]] bool Stopped() const override { return FStop.stop_requested(); }

private:
    const TBackgroundJob::TPost<TSolveProgress>& FPost;
    std::stop_token FStop;
    const TSudoku* FOwn;
};

} // namespace

TGameSession::TGameSession(TSessionView& View, QObject* Parent) : TGameBoard(View, Parent) {}

// ------------------------------------------------------------ messages

void TGameSession::ShowNoFurtherMove(TCommandId Command)
{
    const bool solve = Command == TCommandId::Solve, nudge = Command == TCommandId::Nudge,
               hint = Command == TCommandId::Hint || nudge;
    const TMessage stop = solve ? TMessage::CannotSolve : hint ? TMessage::CannotHint : TMessage::CannotStep;
    QString text = Paragraphs(MessageText(stop), MessageText(TMessage::AskForRule));
    if (!FDriver.AdvancedRules()) {
        text += QStringLiteral("</c>");
        if (OfferAdvancedRules())
            text = Paragraphs(text, MessageText(TMessage::OfferAdvancedRules)
                                        .arg(solve   ? QStringLiteral("Solve")
                                             : nudge ? QStringLiteral("N")
                                             : hint  ? QStringLiteral("Hint")
                                                     : QStringLiteral("Step")));
    }
    ShowMessage(text);
}

bool TGameSession::OfferAdvancedRules()
{
    if (FDriver.AdvancedRules() || FSudoku.TooFewValues()) // they would find nothing either
        return false;
    FSecondPress.Offer(TSecondPress::TOffer::AdvancedRules, GridState());
    return true;
}

void TGameSession::TakeAdvancedOffer()
{
    if (FSecondPress.Take(TSecondPress::TOffer::AdvancedRules, GridState()))
        FDriver.SetAdvancedRules(true);
}

// ------------------------------------------------------------ Hint, Step, Solve, Verify

template <class R, class TWork, class TAnswer>
void TGameSession::Search(TWork Work, TAnswer Answer)
{
    if (!FDriver.AdvancedRules()) {
        Work(FSudoku, FDriver, std::stop_token(), TBackgroundJob::TPost<R>([&Answer](R&& Value) {
                 Answer(Value);
                 return true;
             }));
        return;
    }
    FBackground->Start<R>(
        [game = TGame::CreateCopy(FSudoku, FDriver), work = std::move(Work)](
            std::stop_token Stop, const TBackgroundJob::TPost<R>& Post) mutable {
            work(game.Grid, game.Driver, std::move(Stop), Post);
        },
        std::move(Answer));
}

void TGameSession::TakeOver(const std::optional<TSudoku>& Searched, TRuleId Rule)
{
    if (!Searched) // the search ran on the grid itself
        return;
    FSudoku.AdoptMoveFrom(*Searched);
    FDriver.LastRule = Rule;
}

void TGameSession::BeginRun(bool Solve)
{
    EndRun();
    FRun = TRun{GridState(), Solve, FDriver.AdvancedRules()};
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
    if (StepAsked())
        return;
    TakeAdvancedOffer();
    {
        const TStep step(*this); // the conflict test may refill emptied cells
        if (!ReadyForMove(TCommandId::Step))
            return;
    }
    SearchMove(/*Execute=*/true);
}

template <class TFound> void TGameSession::SearchNextMove(bool Execute, TFound Found)
{
    // Any change of the grid while the search runs makes its answer moot.
    BeginRun(/*Solve=*/false);
    Search<TMoveFound>(
        [Execute, own = &FSudoku](TSudoku& Grid, TDriver& Driver, std::stop_token,
                                  const TBackgroundJob::TPost<TMoveFound>& Post) {
            const TRuleId rule = NextMove(Grid, Driver, Execute);
            Post({Outcome(Grid, own), rule});
        },
        [this, found = std::move(Found), before = FSudoku.CellMasks()](const TMoveFound& Move) {
            TakeOver(Move.Grid, Move.Rule);
            EndRun();
            found(before);
        });
}

void TGameSession::SearchMove(bool Execute)
{
    SearchNextMove(Execute, [this, Execute](const TCellMasks& Before) {
        const bool found = FDriver.LastRule != TRuleId::None;
        if (Execute)
            StepMade(found, Before);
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
    FView.Announce(FHint.Found(FSudoku, FDriver.LastRule, FShortWords));
    FSecondPress.Offer(TSecondPress::TOffer::HintWords, GridState());
}

bool TGameSession::ShowHintWords()
{
    if (!FSecondPress.Stands(TSecondPress::TOffer::HintWords, GridState()) || !FHint.OnScreen(FSudoku))
        return false;
    QString text = FHint.Reading();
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
    FView.ShowReading(press.Reading, THintShown::MarkedCells(FSudoku)); // spoken once, as the pop-up shows
    if (press.Ended) // the next press shows the hint again
        FSecondPress.Withdraw(TSecondPress::TOffer::HintWalk);
    return true;
}

// ------------------------------------------------------------ the coach

void TGameSession::Nudge()
{
    TakeAdvancedOffer();
    const int level = FNudge && FNudge->State == GridState() ? FNudge->Level + 1 : 1;
    if (level >= 3) { // the whole hint, and then its words as a second Hint gives them
        if (level == 3 && FView.MessageStands()) // the nudge's words would outstay their hint
            FView.CloseReading();
        Hint();
        FNudge = TNudgeShown{GridState(), 3};
        return;
    }
    ShowNudge(level);
}

void TGameSession::ShowNudge(int Level)
{
    {
        const TStep step(*this); // the conflict test may refill emptied cells
        if (!ReadyForMove(TCommandId::Hint))
            return;
    }
    SearchNextMove(/*Execute=*/false, [this, Level](const TCellMasks& Before) {
        const TRuleId rule = FDriver.LastRule;
        if (rule == TRuleId::None) {
            FView.RepaintGrid();
            return ShowNoFurtherMove(TCommandId::Nudge);
        }
        const TNudge nudge = MakeNudge(rule, FSudoku.LastMove(), Before, Level);
        FSudoku.ClearMoveMarks();
        FSudoku.ShowHint(nudge.Marks, HintPictureOf(rule));
        FView.RepaintGrid();
        FNudge = TNudgeShown{GridState(), Level};
        FView.ShowReading(QString::fromStdString(nudge.Words), TCellSet::All());
    });
}

bool TGameSession::Ask(int Digit)
{
    // A digit right after the ask asks about the same cell, which a move
    // shown as a hint no longer has selected.
    int cell = FSudoku.SelectedCell();
    if (cell < 0 && Digit > 0)
        cell = FAskedCell;
    if (cell < 0)
        return false;
    FAskedCell = cell;
    {
        const TStep step(*this);
        if (!ReadyForMove(TCommandId::Hint))
            return true;
    }
    BeginRun(/*Solve=*/false);
    Search<TCellAnswer>(
        [cell, Digit](TSudoku& Grid, TDriver& Driver, std::stop_token Stop,
                      const TBackgroundJob::TPost<TCellAnswer>& Post) {
            TCellAnswer answer = AskAboutCell(Grid, Driver, cell, Digit);
            if (!Stop.stop_requested() && answer.Kind != TCellAnswer::TKind::Stopped)
                Post(std::move(answer));
        },
        [this, cell, Digit](const TCellAnswer& Answer) {
            EndRun();
            AskAnswered(cell, Digit, Answer);
        });
    return true;
}

void TGameSession::AskAnswered(int Cell, int Digit, const TCellAnswer& Answer)
{
    const QString opening = QString::fromStdString(CellAnswerWords(Answer, Cell, Digit));
    if (Answer.Kind != TCellAnswer::TKind::Move) {
        FAsked.reset();
        return FView.ShowReading(opening, TCellSet::All());
    }
    // The move shown as a hint of its own rule, in words on screen too;
    // the cell stays selected, and Step makes the move.
    FSudoku.ClearMoveMarks();
    FSudoku.MoveRecord() = Answer.Move;
    FSudoku.ShowHint(FSudoku.MoveRecord(), HintPictureOf(Answer.Rule));
    FDriver.LastRule = Answer.Rule;
    FView.RepaintGrid();
    FSecondPress.Withdraw(TSecondPress::TOffer::HintWalk);
    FView.ShowReading(opening + QLatin1Char(' ') + FHint.Found(FSudoku, Answer.Rule, FShortWords), TCellSet::All());
    FSecondPress.Offer(TSecondPress::TOffer::HintWords, GridState());
    FAsked = TAsked{GridState(), Answer.Rule, Answer.Move};
}

bool TGameSession::StepAsked()
{
    // The switch to candidates is the driver's next move anyway.
    if (!FAsked || FAsked->Rule == TRuleId::SwitchToCandidates || !(FAsked->State == GridState()) ||
        !FHint.OnScreen(FSudoku)) {
        FAsked.reset();
        return false;
    }
    TAsked asked = std::move(*FAsked);
    FAsked.reset();
    const TCellMasks before = FSudoku.CellMasks();
    {
        const TStep step(*this);
        FSudoku.ClearMoveMarks();
        FSudoku.MoveRecord() = asked.Move;
        FSudoku.MakeMove(FSudoku.MoveRecord());
        FDriver.LastRule = asked.Rule;
    }
    StepMade(true, before);
    return true;
}

bool TGameSession::Justify()
{
    const int cell = FSudoku.SelectedCell();
    if (cell < 0)
        return false;
    const std::string where = CellInWords(cell);
    const auto say = [&](const std::string& Words) {
        FView.ShowReading(QString::fromStdString(Words), TCellSet::All());
    };
    const std::uint16_t now = Item(FSudoku.Cells, cell).Value() != 0 ? Item(FSudoku.Cells, cell).Digits.Mask() : 0;
    if (now == 0) {
        say("Type a digit in " + where + " first.");
        return true;
    }
    // The grid just before the cell came to hold its digit.
    bool complete = false;
    const std::vector<THistoryState> states = StatesOfLoad(complete);
    const THistoryState* before = nullptr;
    for (std::size_t n = states.size() - 1; n-- > 0;)
        if (Item(states[n].Cells, cell) != now) {
            before = &states[n];
            break;
        }
    if (before == nullptr) {
        say(complete ? "The digit in " + where + " came with the puzzle."
                     : "The grid before the digit in " + where + " is no longer in the history.");
        return true;
    }
    const int digit = std::countr_zero(now);
    BeginRun(/*Solve=*/false);
    Search<std::string>(
        [state = *before, cell, digit](TSudoku&, TDriver& Driver, std::stop_token Stop,
                                       const TBackgroundJob::TPost<std::string>& Post) {
            TSudoku grid;
            grid.LoadDigits(state.Cells, state.Candidates);
            const TDigitProof proof = ProveDigit(grid, Driver.AdvancedRules(), cell, digit);
            if (!Stop.stop_requested())
                Post(DigitProofWords(proof, digit));
        },
        [this, cell](const std::string& Words) {
            EndRun();
            FView.ShowReading(QString::fromStdString(Words), TCellSet::All());
        });
    return true;
}

void TGameSession::WalkNextBranch()
{
    if (!FSecondPress.Stands(TSecondPress::TOffer::HintWalk, GridState()) || !FHint.WalkOnScreen(FSudoku))
        return FView.Announce(QStringLiteral("No branches to walk. Press H twice on a forcing chain's hint."));
    if (!FHint.SkipBranch()) {
        FSecondPress.Withdraw(TSecondPress::TOffer::HintWalk);
        return FView.Announce(QStringLiteral("That was the last branch. Press H to see the hint again."));
    }
    WalkBranches();
}

void TGameSession::SayHintPart(int Direction) { FView.Announce(FHint.Part(FSudoku, Direction)); }

void TGameSession::StepMade(bool Moved, const TCellMasks& Before)
{
    FView.RepaintGrid();
    if (!Moved)
        return ShowNoFurtherMove(TCommandId::Step);
    // The next arrow starts from the step's cell.
    if (const TMove& m = FSudoku.LastMove(); FDriver.LastRule != TRuleId::SwitchToCandidates)
        if (const int cell = m.PlaceCell >= 0 ? m.PlaceCell : m.StruckCells().First(); cell >= 0)
            FLastSelected = cell;
    if (FDriver.LastRule == TRuleId::SwitchToCandidates)
        FView.Announce(QString::fromStdString(SwitchSentence()));
    else // an advanced rule's step says its move and rule; its reasons are the hint's to tell
        FView.Announce(QStringLiteral("Step: ") +
                       QString::fromStdString(FShortWords || IsAdvancedRule(FDriver.LastRule)
                                                  ? ShortSentence(FDriver.LastRule, FSudoku.LastMove())
                                                  : StepSentence(FDriver.LastRule, FSudoku.LastMove(), Before)));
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
        [own = &FSudoku](TSudoku& Grid, TDriver& Driver, std::stop_token Stop,
                         const TBackgroundJob::TPost<TSolveProgress>& Post) {
            TSolvePosting posting(Post, Stop, own);
            const TSolveResult result = SolveSudoku(Grid, Driver, &posting);
            if (!Stop.stop_requested())
                Post({Outcome(Grid, own), Driver.LastRule, TKind::End, result});
        },
        [this](const TSolveProgress& Progress) {
            TakeOver(Progress.Grid, Progress.Rule);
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
        [](TSudoku& Grid, TDriver& Driver, std::stop_token, const TBackgroundJob::TPost<TVerifyResult>& Post) {
            Post(VerifySudoku(Grid, Driver)); // on a copy of its own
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
    std::vector<THistoryState> states = StatesOfLoad(reachesLoad);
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

} // namespace brenlow
