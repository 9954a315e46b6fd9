#include "SolveRun.h"

#include "BL_Coach.h"
#include "BL_Driver.h"
#include "BL_Explain.h"
#include "BL_Generate.h"
#include "BL_MoveList.h"
#include "BL_Nudge.h"
#include "BL_ThreadScratch.h"

#include <charconv>
#include <memory>

namespace brenlow::cli {

using namespace geometry;

namespace {

void AppendNumber(std::string& Out, long long N)
{
    char text[24];
    // 24 bytes hold any long long, whose longest form has 20 characters; to_chars writes no
    // closing zero, so the end pointer gives the length.
    const auto end = std::to_chars(text, text + sizeof text, N).ptr;
    Out.append(text, end);
}

void AppendCell(std::string& Out, int Cell)
{
    // Rows and columns count from 0 inside and from 1 in the text: row 4, column 6 is r5c7. One
    // character each is enough for nine.
    const char name[] = {'r', static_cast<char>('1' + RowOf(Cell)), 'c', static_cast<char>('1' + ColOf(Cell))};
    Out.append(name, sizeof name);
}

void AppendDigits(std::string& Out, const TDigits& Digits) { Out.append(Digits.Text().View()); }

// What a trace or explanations keep between a hint and its step: large, so
// each thread keeps one for all its puzzles.
struct TTraceScratch {
    std::string Marks;
    std::array<TDigits, CellCount> Before{};
    TCellMasks BeforeMasks{};
    THintWords Words;
};

// Counts the steps and finds the hardest rule; with a trace or explanations
// it also writes one line per step.
class TStepRecorder final : public TSolveListener {
public:
    TStepRecorder(const TReportOptions& Options, TSolveStats& Stats, std::string& Out)
        : FOptions(Options), FStats(Stats), FOut(Out), FMarks(Scratch().Marks), FBefore(Scratch().Before),
          FBeforeMasks(Scratch().BeforeMasks), FWords(Scratch().Words)
    {
    }

    int Moves = 0;
    TRuleId Hardest = TRuleId::None;

    // The nudge lines of the first move, for after the result line.
    std::string Nudge;

    bool WantsHints() const override { return FOptions.Trace || FOptions.Explain || FOptions.Nudge; }

    void HintFound(const TSudoku& Grid, TRuleId Rule) override
    {
        if (FOptions.Nudge && !FNudged) {
            FNudged = true;
            const TCellMasks cells = Grid.CellMasks();
            for (int level = 1; level <= 2; ++level)
                Nudge += "nudge " + std::to_string(level) + ": " +
                         MakeNudge(Rule, Grid.LastMove(), cells, level).Words + '\n';
        }
        FSwitchHint = Rule == TRuleId::SwitchToCandidates;
        if (!FOptions.Trace && !FOptions.Explain)
            return;
        for (int i = 0; i < CellCount; ++i)
            FBefore[i] = Grid.Cells[i].Digits;
        if (FOptions.Explain) {
            FBeforeMasks = Grid.CellMasks();
            MakeHintWords(Rule, Grid.LastMove(), FBeforeMasks, FWords);
            if (FSwitchHint) {
                FOut += FWords.Sentence;
                FOut += '\n';
            }
        }
        if (FOptions.Trace)
            RecordMarks(Grid);
    }

    void StepMade(const TSudoku& Grid, TRuleId Rule) override
    {
        if (Rule == TRuleId::None)
            return;
        ++Moves;
        ++FStats.PerRule[static_cast<int>(Rule)];
        if (Difficulty(Rule) > Difficulty(Hardest))
            Hardest = Rule;
        if (FOptions.Trace)
            TraceLine(Grid, Rule);
        if (FOptions.Explain) {
            // The step right after the switch had no hint of its own.
            if (FSwitchHint)
                ExplainLine(Moves, StepSentence(Rule, Grid.LastMove(), FBeforeMasks), FOut);
            else
                ExplainLine(Moves, FWords.Sentence, FOut);
        }
    }

private:
    // The marks of the hint, for the trace line of its step.
    void RecordMarks(const TSudoku& Grid)
    {
        FMarks.clear();
        FHintPlaces = false;
        for (int i = 0; i < CellCount; ++i) {
            const TSudField& c = Grid.Cells[i];
            const bool unit = c.Marks.Contains(TFieldMark::fmHintUnit);
            FHintPlaces = FHintPlaces || c.HintDigit != 0;
            if (c.HintDigit == 0 && c.StrikeDigits.Count() == 0 && c.ReasonDigits.Count() == 0 && c.LinkDigits == 0 &&
                !unit)
                continue;
            FMarks += ' ';
            AppendCell(FMarks, i);
            FMarks += ':';
            if (c.HintDigit != 0) {
                FMarks += 'h';
                AppendNumber(FMarks, c.HintDigit);
            }
            if (c.StrikeDigits.Count() != 0) {
                FMarks += 's';
                AppendDigits(FMarks, c.StrikeDigits);
            }
            if (c.ReasonDigits.Count() != 0) {
                FMarks += 'r';
                AppendDigits(FMarks, c.ReasonDigits);
            }
            if (c.LinkDigits != 0) { // only the advanced rules' chains
                FMarks += 'l';
                TDigits links;
                links.SetMask(c.LinkDigits);
                AppendDigits(FMarks, links);
            }
            if (unit)
                FMarks += 'u';
        }
    }

    void TraceLine(const TSudoku& Grid, TRuleId Rule)
    {
        FOut += "move ";
        AppendNumber(FOut, Moves);
        FOut += ' ';
        FOut += RuleName(Rule);
        // A forcing chain places a digit or removes some, as its hint showed.
        const bool placement =
            IsPlacementRule(Rule) || (RuleEntry(Rule).Kind == TRuleKind::Mixed && FHintPlaces);
        for (int i = 0; i < CellCount; ++i) {
            const TSudField& c = Grid.Cells[i];
            if (c.Digits == FBefore[i])
                continue;
            FOut += ' ';
            AppendCell(FOut, i);
            if (placement) {
                FOut += '=';
                AppendDigits(FOut, c.Digits);
            } else {
                TDigits lost;
                for (int d = 0; d < 256; ++d)
                    if (FBefore[i].Contains(d) && !c.Digits.Contains(d))
                        lost.Include(d);
                FOut += '-';
                AppendDigits(FOut, lost);
            }
        }
        FOut += " |";
        FOut += FMarks;
        FOut += '\n';
    }

    const TReportOptions& FOptions;
    TSolveStats& FStats;
    std::string& FOut;
    static TTraceScratch& Scratch()
    {
        static thread_local TThreadScratch<TTraceScratch> scratch;
        return scratch.Get();
    }

    std::string& FMarks;
    std::array<TDigits, CellCount>& FBefore;
    TCellMasks& FBeforeMasks;
    THintWords& FWords;
    bool FSwitchHint = false;
    bool FHintPlaces = false; // the last hint places a digit
    bool FNudged = false;
};

} // namespace

std::string_view ResultName(TSolveResult Result)
{
    switch (Result) {
    case TSolveResult::AlreadySolved: return "already-solved";
    case TSolveResult::NotValid: return "invalid";
    case TSolveResult::Conflict: return "conflict";
    case TSolveResult::Solved: return "solved";
    case TSolveResult::Stuck: return "stuck";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

std::string_view GradeOf(TRuleId Hardest) { return GradeName(GradeOfRule(Hardest)); }

void AppendRating(std::string& Out, bool Finished, TRuleId Hardest)
{
    // The leading space lets this follow a result line or a bare grid.
    Out += ' ';
    Out += Finished ? GradeOf(Hardest) : std::string_view("unsolved");
    Out += ' ';
    Out += Hardest == TRuleId::None ? std::string_view("-") : RuleName(Hardest);
}

namespace {

// A move's change as the trace writes it: "r6c2=1", "r8c8-6 r4c5-6".
void AppendChange(std::string& Out, const TMove& Move)
{
    if (Move.PlaceCell >= 0) {
        AppendCell(Out, Move.PlaceCell);
        Out += '=';
        AppendNumber(Out, Move.PlaceDigit);
        return;
    }
    bool first = true;
    Move.ForEachStruck([&](int Cell, std::uint16_t Digits) {
        if (!first)
            Out += ' ';
        first = false;
        AppendCell(Out, Cell);
        Out += '-';
        for (const int d : BitsOf<std::uint16_t>(Digits))
            Out += static_cast<char>('0' + d);
    });
}

// "move K RULE GRADE CHANGES" for each move the rules can make on Start,
// with its sentence on the next line when explaining.
void AppendMoves(TSudoku& Start, const TReportOptions& Options, std::string& Out)
{
    static thread_local TMoveList list;
    ListMoves(Start, Options.Advanced, list);
    const TCellMasks cells = Start.CellMasks();
    int k = 0;
    for (const TListedMove& m : list.Moves()) {
        Out += "move ";
        AppendNumber(Out, ++k);
        Out += ' ';
        Out += RuleName(m.Rule);
        if (m.Rule == TRuleId::SwitchToCandidates) {
            Out += " - candidates";
        } else {
            Out += ' ';
            Out += GradeName(RuleEntry(m.Rule).Grade);
            Out += ' ';
            AppendChange(Out, m.Move);
        }
        Out += '\n';
        if (Options.Explain) {
            Out += m.Rule == TRuleId::SwitchToCandidates ? SwitchSentence() : HintSentence(m.Rule, m.Move, cells);
            Out += '\n';
        }
    }
}

// "justify: Proven: cross-hatching in box 2." and the like.
void AppendJustify(const TSudoku& Start, const TReportOptions& Options, std::string& Out)
{
    Out += "justify: ";
    if (Item(Start.Cells, Options.JustifyCell).Value() != 0) {
        AppendCell(Out, Options.JustifyCell);
        Out += " holds a digit already.\n";
        return;
    }
    Out += DigitProofWords(ProveDigit(Start, Options.Advanced, Options.JustifyCell, Options.JustifyDigit),
                           Options.JustifyDigit);
    Out += '\n';
}

// Solves the loaded Grid and appends what SolvePuzzle tells.
void SolveLoaded(TSudoku& Grid, const TReportOptions& Options, TSolveStats& Stats, std::string& Out)
{
    // The position read, for what is told after the result.
    // (on the heap: a grid is large, and most runs want none)
    std::unique_ptr<TSudoku> start;
    if (Options.TellsPosition())
        start = std::make_unique<TSudoku>(TSudoku::CreateCopy(Grid));
    TDriver driver;
    driver.SetAdvancedRules(Options.Advanced);
    TStepRecorder recorder(Options, Stats, Out);
    const TSolveResult result = SolveSudoku(Grid, driver, &recorder);
    ++Stats.Puzzles;
    ++Stats.PerResult[static_cast<int>(result)];
    std::array<char, CellCount> cells;
    for (int i = 0; i < CellCount; ++i) {
        const int v = Grid.Cells[i].Value();
        cells[static_cast<std::size_t>(i)] = v != 0 ? static_cast<char>('0' + v) : '.';
    }
    Out.append(cells.data(), cells.size());
    Out += ' ';
    Out += ResultName(result);
    Out += ' ';
    AppendNumber(Out, recorder.Moves);
    if (Options.Rate) {
        // A puzzle that was not finished is unsolved whatever it took;
        // one that needs nothing is easy.
        const bool finished = result == TSolveResult::Solved || result == TSolveResult::AlreadySolved;
        AppendRating(Out, finished, recorder.Hardest);
    }
    Out += '\n';
    Out += recorder.Nudge;
    // A grid the rules do not work on (too few values, a clash) has no moves.
    const bool workable = result == TSolveResult::Solved || result == TSolveResult::Stuck;
    if (Options.Moves && workable)
        AppendMoves(*start, Options, Out);
    if (Options.JustifyCell >= 0 && workable)
        AppendJustify(*start, Options, Out);
}

} // namespace

void SolvePuzzle(TSudoku& Grid, std::string_view Cells, const TReportOptions& Options, TSolveStats& Stats,
                 std::string& Out)
{
    Grid.LoadText(Cells);
    SolveLoaded(Grid, Options, Stats, Out);
}

void SolvePuzzle(TSudoku& Grid, const TCellMasks& Candidates, const TReportOptions& Options, TSolveStats& Stats,
                 std::string& Out)
{
    Grid.LoadDigits(Candidates, /*Candidates=*/true);
    SolveLoaded(Grid, Options, Stats, Out);
}

} // namespace brenlow::cli
