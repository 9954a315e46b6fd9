#include "SolveRun.h"

#include <charconv>

namespace brenlow::cli {

using namespace geometry;

namespace {

void AppendNumber(std::string& Out, long long N)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, N).ptr;
    Out.append(text, end);
}

void AppendCell(std::string& Out, int Cell)
{
    const char name[] = {'r', static_cast<char>('1' + RowOf(Cell)), 'c', static_cast<char>('1' + ColOf(Cell))};
    Out.append(name, sizeof name);
}

void AppendDigits(std::string& Out, const TDigits& Digits) { Out.append(Digits.Text().View()); }

// Counts the steps; with a trace it also writes one line per step.
class TStepRecorder final : public TSolveListener {
public:
    TStepRecorder(bool Trace, TSolveStats& Stats, std::string& Out) : FTrace(Trace), FStats(Stats), FOut(Out) {}

    int Moves = 0;

    void HintFound(TSudoku& Grid) override
    {
        if (!FTrace)
            return;
        FMarks.clear();
        for (int i = 0; i < CellCount; ++i) {
            const TSudField& c = Grid.Cells[i];
            FBefore[i] = c.Digits;
            const bool unit = c.Marks.Contains(TFieldMark::fmHintUnit);
            if (c.HintDigit == 0 && c.StrikeDigits.Count() == 0 && c.ReasonDigits.Count() == 0 && !unit)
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
            if (unit)
                FMarks += 'u';
        }
    }

    void StepMade(TSudoku& Grid, bool Moved) override
    {
        if (!Moved)
            return;
        ++Moves;
        ++FStats.PerRule[static_cast<int>(Grid.LastRule)];
        if (!FTrace)
            return;
        FOut += "move ";
        AppendNumber(FOut, Moves);
        FOut += ' ';
        FOut += RuleName(Grid.LastRule);
        const bool placement = IsPlacementRule(Grid.LastRule);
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

private:
    bool FTrace;
    TSolveStats& FStats;
    std::string& FOut;
    std::string FMarks;
    std::array<TDigits, CellCount> FBefore{};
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
    return "?";
}

void SolvePuzzle(TSudoku& Grid, std::string_view Cells, bool Trace, TSolveStats& Stats, std::string& Out)
{
    Grid.LoadText(Cells);
    TStepRecorder recorder(Trace, Stats, Out);
    const TSolveResult result = SolveSudoku(Grid, &recorder);
    ++Stats.Puzzles;
    ++Stats.PerResult[static_cast<int>(result)];
    for (const TSudField& c : Grid.Cells)
        Out += c.Value() != 0 ? static_cast<char>('0' + c.Value()) : '.';
    Out += ' ';
    Out += ResultName(result);
    Out += ' ';
    AppendNumber(Out, recorder.Moves);
    Out += '\n';
}

} // namespace brenlow::cli
