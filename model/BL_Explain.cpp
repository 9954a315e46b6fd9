#include "BL_Explain.h"

#include "BL_RuleTable.h"

#include <vector>

namespace brenlow {

using namespace geometry;

namespace {

std::string CellName(int Cell)
{
    return {'r', static_cast<char>('1' + RowOf(Cell)), 'c', static_cast<char>('1' + ColOf(Cell))};
}

// "row 3", "column 5", "box 2" (boxes count left to right, then down).
std::string UnitName(int Unit)
{
    if (Unit < FirstColumnUnit)
        return "row " + std::to_string(Unit + 1);
    if (Unit < FirstBoxUnit)
        return "column " + std::to_string(Unit - FirstColumnUnit + 1);
    return "box " + std::to_string(Unit - FirstBoxUnit + 1);
}

// "a", "a and b", "a, b and c".
std::string Join(const std::vector<std::string>& Items)
{
    std::string text;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (i > 0)
            text += i + 1 == Items.size() ? " and " : ", ";
        text += Items[i];
    }
    return text;
}

std::string DigitList(const TDigits& Digits)
{
    std::vector<std::string> items;
    for (int d = 1; d <= 9; ++d)
        if (Digits.Contains(d))
            items.push_back(std::to_string(d));
    return Join(items);
}

std::string CellList(const std::vector<int>& Cells)
{
    std::vector<std::string> names;
    for (int c : Cells)
        names.push_back(CellName(c));
    return Join(names);
}

// What the hint marked, gathered.
struct TFacts {
    int Target = -1, Digit = 0;    // the placement, if any
    std::vector<int> Reasons;      // cells with reason digits
    std::vector<int> Struck;       // cells with struck digits
    TDigits StruckDigits, ReasonDigits;
    std::vector<int> Units;        // units all of whose cells are marked
};

TFacts Gather(const TMoveMarks& M)
{
    TFacts f;
    for (int i = 0; i < CellCount; ++i) {
        const auto& c = M.Cells[i];
        if (c.HintDigit != 0)
            f.Target = i, f.Digit = c.HintDigit;
        if (c.Reasons.Count() != 0) {
            f.Reasons.push_back(i);
            for (int d = 1; d <= 9; ++d)
                if (c.Reasons.Contains(d))
                    f.ReasonDigits.Include(d);
        }
        if (c.Strikes.Count() != 0) {
            f.Struck.push_back(i);
            for (int d = 1; d <= 9; ++d)
                if (c.Strikes.Contains(d))
                    f.StruckDigits.Include(d);
        }
    }
    for (int u = 0; u < UnitCount; ++u) {
        bool all = true;
        for (int k = 0; k < 9 && all; ++k)
            all = M.Cells[UnitMembers[u][k]].Unit;
        if (all)
            f.Units.push_back(u);
    }
    return f;
}

bool InUnit(int Cell, int Unit)
{
    for (int u : CellUnits[Cell])
        if (u == Unit)
            return true;
    return false;
}

// The first marked unit that holds every one of Cells; -1 for none.
int UnitOf(const TFacts& F, const std::vector<int>& Cells, int From = 0, int To = UnitCount)
{
    for (int u : F.Units)
        if (u >= From && u < To) {
            bool all = !Cells.empty();
            for (int c : Cells)
                all = all && InUnit(c, u);
            if (all)
                return u;
        }
    return -1;
}

std::string Capital(std::string Text)
{
    if (!Text.empty() && Text[0] >= 'a' && Text[0] <= 'z')
        Text[0] = static_cast<char>(Text[0] - 'a' + 'A');
    return Text;
}

// "a 7", "an 8".
std::string ADigit(const std::string& Digit) { return (Digit == "8" ? "an " : "a ") + Digit; }

// "the 5 in r1c4", "the 5s in r1c4 and r2c7".
std::string TheDigitsIn(const std::string& Digit, const std::vector<int>& Cells)
{
    return "the " + Digit + (Cells.size() == 1 ? "" : "s") + " in " + CellList(Cells);
}

std::string Subset(std::size_t N)
{
    switch (N) {
    case 2: return "pair";
    case 3: return "triple";
    case 4: return "quad";
    default: return std::to_string(N) + "-set";
    }
}

std::string_view RuleWords(TRuleId Rule) { return Rule == TRuleId::None ? std::string_view() : RuleEntry(Rule).Words; }

// A move without a hint of its own is told by what it changed.
std::string ChangeSentence(TRuleId Rule, const TFacts& F, const TMoveMarks& M)
{
    if (F.Target >= 0)
        return CellName(F.Target) + " = " + std::to_string(F.Digit) + " (" + std::string(RuleWords(Rule)) + ").";
    std::string text;
    for (int d = 1; d <= 9; ++d) {
        std::vector<int> cells;
        for (int c : F.Struck)
            if (M.Cells[c].Strikes.Contains(d))
                cells.push_back(c);
        if (cells.empty())
            continue;
        if (!text.empty())
            text += "; ";
        text += std::to_string(d) + " leaves " + CellList(cells);
    }
    return text + " (" + std::string(RuleWords(Rule)) + ").";
}

std::string Sentence(TRuleId Rule, const TMoveMarks& M)
{
    const TFacts f = Gather(M);
    if (!M.FromHint)
        return ChangeSentence(Rule, f, M);
    const std::string d = std::to_string(f.Digit);
    const std::string target = f.Target >= 0 ? CellName(f.Target) : std::string();
    switch (Rule) {
    case TRuleId::CrossHatchBox: {
        const std::string box = UnitName(FirstBoxUnit + BoxOf(f.Target));
        return target + " = " + d + ". " + Capital(box) + " needs " + ADigit(d) + ", and " +
               (f.Reasons.empty() ? std::string("the values") : TheDigitsIn(d, f.Reasons)) +
               (f.Reasons.size() == 1 ? " rules" : " rule") + " out every other empty cell of " + box +
               " (cross-hatching).";
    }
    case TRuleId::LastEmptyCell: {
        const int u = UnitOf(f, {f.Target});
        const std::string unit = u >= 0 ? UnitName(u) : "its unit";
        return target + " = " + d + ". It is the last empty cell of " + unit + ", and " + d +
               " is the one digit " + unit + " still lacks (last empty cell).";
    }
    case TRuleId::OnlyPossibleDigit:
        return target + " = " + d + ". Its row, column and box already hold every other digit (" +
               DigitList(f.ReasonDigits) + "), so only " + d + " is left (only possible digit).";
    case TRuleId::ClearValueFromPeers: {
        // The value cell is the reason holding a value; its digit leaves the struck peers.
        int value = -1;
        for (int c : f.Reasons)
            if (M.Cells[c].Digits.Count() == 1)
                value = c;
        const std::string v(f.StruckDigits.Text().View());
        return (value >= 0 ? CellName(value) + " is " + v : "The value " + v) + ", so " + v + " leaves its peer" +
               (f.Struck.size() > 1 ? "s " : " ") + CellList(f.Struck) + " (clearing a value from its peers).";
    }
    case TRuleId::OnlyPlaceInUnit: {
        const int cell = f.Reasons.empty() ? -1 : f.Reasons.front();
        const std::string digit(f.ReasonDigits.Text().View());
        const int u = cell >= 0 ? UnitOf(f, {cell}) : -1;
        return (cell >= 0 ? CellName(cell) : std::string("a cell")) + " = " + digit + ". " +
               (u >= 0 ? Capital(UnitName(u)) : std::string("Its unit")) + " has no other place for " + digit + ", so " +
               DigitList(f.StruckDigits) + " leave" + (f.StruckDigits.Count() == 1 ? "s " : " ") +
               (cell >= 0 ? CellName(cell) : std::string("it")) + " (only place in its unit).";
    }
    case TRuleId::FullSegmentLine:
        return std::string(f.StruckDigits.Text().View()) + " leaves " + CellList(f.Struck) + ". " +
               Capital(TheDigitsIn(std::string(f.ReasonDigits.Text().View()), f.Reasons)) +
               " and a full segment of their band leave it no other place there (full segment).";
    case TRuleId::LockedInBox: {
        const int box = f.Reasons.empty() ? -1 : FirstBoxUnit + BoxOf(f.Reasons.front());
        const int line = UnitOf(f, f.Struck, 0, FirstBoxUnit);
        const std::string digit(f.StruckDigits.Text().View());
        return "In " + (box >= 0 ? UnitName(box) : std::string("its box")) + " every " + digit + " lies in " +
               (line >= 0 ? UnitName(line) : std::string("one line")) + " (" + CellList(f.Reasons) + "), so " +
               digit + " leaves " + CellList(f.Struck) + " (locked in a box).";
    }
    case TRuleId::LockedInBand: {
        // The reasons outside the box of the struck cells hold the digit of
        // two boxes of the band in two lines; the third box keeps the third.
        const std::string digit(f.StruckDigits.Text().View());
        const int target = f.Struck.empty() ? -1 : BoxOf(f.Struck.front());
        std::vector<int> pair;
        for (int c : f.Reasons)
            if (BoxOf(c) != target)
                pair.push_back(c);
        const bool rows = !pair.empty() && RowOf(pair.front()) / 3 == RowOf(f.Struck.front()) / 3 &&
                          BoxOf(pair.front()) / 3 == target / 3;
        auto lineOf = [rows](int Cell) { return rows ? RowOf(Cell) : FirstColumnUnit + ColOf(Cell); };
        std::vector<std::string> boxes, lines;
        bool used[UnitCount] = {};
        for (int c : pair) {
            if (!used[FirstBoxUnit + BoxOf(c)])
                boxes.push_back(std::to_string(BoxOf(c) + 1)), used[FirstBoxUnit + BoxOf(c)] = true;
            if (!used[lineOf(c)])
                lines.push_back(std::to_string((rows ? RowOf(c) : ColOf(c)) + 1)), used[lineOf(c)] = true;
        }
        return "In boxes " + Join(boxes) + " the " + digit + "s lie only in " + (rows ? "rows " : "columns ") +
               Join(lines) + " (" + CellList(pair) + "), so in box " + std::to_string(target + 1) + " the " + digit +
               " must stay in the band's third " + (rows ? "row" : "column") + " and leaves " + CellList(f.Struck) +
               " (locked in a band).";
    }
    case TRuleId::LockedInLine: {
        const int line = UnitOf(f, f.Reasons, 0, FirstBoxUnit);
        const int box = f.Reasons.empty() ? -1 : FirstBoxUnit + BoxOf(f.Reasons.front());
        const std::string digit(f.StruckDigits.Text().View());
        return "In " + (line >= 0 ? UnitName(line) : std::string("its line")) + " every " + digit + " lies in " +
               (box >= 0 ? UnitName(box) : std::string("one box")) + " (" + CellList(f.Reasons) + "), so " + digit +
               " leaves " + CellList(f.Struck) + " (locked in a line).";
    }
    case TRuleId::HiddenSubset: {
        const int u = UnitOf(f, f.Reasons);
        const std::string unit = u >= 0 ? UnitName(u) : std::string("their unit");
        return "In " + unit + " the digits " + DigitList(f.ReasonDigits) + " fit only " + CellList(f.Reasons) +
               " (hidden " + Subset(f.Reasons.size()) + " in " + unit + "), so " + DigitList(f.StruckDigits) +
               " leave" + (f.StruckDigits.Count() == 1 ? "s " : " ") + "them.";
    }
    case TRuleId::NakedSubset: {
        const int u = UnitOf(f, f.Reasons);
        const std::string unit = u >= 0 ? UnitName(u) : std::string("their unit");
        return CellList(f.Reasons) + " can only hold " + DigitList(f.ReasonDigits) + " (naked " +
               Subset(f.Reasons.size()) + " in " + unit + "), so " + DigitList(f.StruckDigits) + " leave" +
               (f.StruckDigits.Count() == 1 ? "s " : " ") + CellList(f.Struck) + ".";
    }
    case TRuleId::SwitchToCandidates:
    case TRuleId::None: break;
    }
    return std::string(RuleName(Rule)) + ".";
}

} // namespace

void TMoveMarks::Capture(const TSudoku& Grid)
{
    for (int i = 0; i < CellCount; ++i) {
        const TSudField& c = Grid.Cells[i];
        Cells[i] = {c.Digits, c.HintDigit, c.StrikeDigits, c.ReasonDigits, c.Marks.Contains(TFieldMark::fmHintUnit)};
    }
    FromHint = true;
}

void TMoveMarks::CaptureChanges(const std::array<TDigits, CellCount>& Before, const TSudoku& Grid)
{
    FromHint = false;
    const bool placement = IsPlacementRule(Grid.LastRule);
    for (int i = 0; i < CellCount; ++i) {
        const TDigits& now = Grid.Cells[i].Digits;
        TCell& c = Cells[i];
        c = {Before[i], 0, {}, {}, false};
        if (now == Before[i])
            continue;
        if (placement && now.Count() == 1) {
            c.HintDigit = now.Value();
            continue;
        }
        for (int d = 1; d <= 9; ++d)
            if (Before[i].Contains(d) && !now.Contains(d))
                c.Strikes.Include(d);
    }
}

std::string ExplainSentence(TRuleId Rule, const TMoveMarks& Marks) { return Sentence(Rule, Marks); }

void ExplainMove(int Move, TRuleId Rule, const TMoveMarks& Marks, std::string& Out)
{
    Out += "move " + std::to_string(Move) + ": " + Sentence(Rule, Marks) + '\n';
}

std::string SwitchSentence()
{
    return "No digit can be placed from the values alone any more: every empty cell gets its candidates.";
}

void ExplainSwitch(std::string& Out) { Out += SwitchSentence() + '\n'; }

} // namespace brenlow
