/*
 * Turns a move found on the grid into an English sentence that names its cells, units and digits.
 * Either Capture copies the marks of a hint or CaptureChanges compares the digits before and after
 * a step, and both fill a TMoveMarks that ExplainSentence or ExplainMove then puts into words. For
 * the eleven basic rules the marks are first gathered into lists of cells, digits and fully marked
 * units, and a case per rule builds the text from them. The advanced rules go another way:
 * DescribeAdvancedMove writes their sentence from the move itself when the driver finds it, and
 * the marks only carry that text along.
 */
#include "BL_Explain.h"

#include "BL_RuleTable.h"

#include <vector>

namespace brenlow {

using namespace geometry;

namespace {

std::string CellName(int Cell)
{
    // RowOf and ColOf count from 0, so row 0 and column 3 give "r1c4". The braces list the four
    // characters of the string one by one.
    return {'r', static_cast<char>('1' + RowOf(Cell)), 'c', static_cast<char>('1' + ColOf(Cell))};
}

// "row 3", "column 5", "box 2" (boxes count left to right, then down).
std::string UnitName(int Unit)
{
    // Units are numbered rows first, then columns, then boxes, so these tests must stay in rising
    // order: a row number would also pass the second one.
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
        // The separator goes in front of each item but the first, and the last one gets " and ".
        // One item stands alone, and an empty list gives an empty text.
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
    // Target stays -1 and Digit 0 when the move places nothing; the sentences test Target to tell
    // the two kinds of move apart.
    int Target = -1, Digit = 0;    // the placement, if any
    std::vector<int> Reasons;      // cells with reason digits
    std::vector<int> Struck;       // cells with struck digits
    // Unions over all the cells of the lists above, so they no longer tell which cell holds which
    // digit. Where that matters, the cell's own entry in the marks is read again.
    TDigits StruckDigits, ReasonDigits;
    std::vector<int> Units;        // units all of whose cells are marked
};

// Cells and units are visited in rising number, so each list comes out sorted and its front is the
// lowest cell. Later code takes the front as the representative of its box or row.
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
        // A unit counts only if all nine members carry the unit mark; the loop stops at the first
        // that does not. The marks don't say which unit they were set for, so a unit wholly
        // covered by other marked units is listed as well.
        for (int k = 0; k < 9 && all; ++k)
            all = M.Cells[UnitMembers[u][k]].Unit;
        if (all)
            f.Units.push_back(u);
    }
    return f;
}

// Membership is looked up from the cell's side, through the units listed for it in CellUnits.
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
    // F.Units is in rising order, so a row wins over a column and a column over a box when several
    // fit. From and To (exclusive) narrow the choice: 0 to FirstBoxUnit admits only lines.
    for (int u : F.Units)
        if (u >= From && u < To) {
            // Without this start value an empty list would fit every unit and the first marked one
            // would be named for no reason.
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
    // Only a small letter is changed. A sentence that starts with a digit, such as "5 leaves
    // r1c2", passes through as it is.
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

// N is the number of cells in the subset, which equals the number of digits they share.
std::string Subset(std::size_t N)
{
    switch (N) {
    case 2: return "pair";
    case 3: return "triple";
    case 4: return "quad";
    default: return std::to_string(N) + "-set";
    }
}

// None is answered before the table is asked, as RuleName does, so that RuleEntry gets only real
// rules.
std::string_view RuleWords(TRuleId Rule) { return Rule == TRuleId::None ? std::string_view() : RuleEntry(Rule).Words; }

// A move without a hint of its own is told by what it changed.
std::string ChangeSentence(TRuleId Rule, const TFacts& F, const TMoveMarks& M)
{
    if (F.Target >= 0)
        return CellName(F.Target) + " = " + std::to_string(F.Digit) + " (" + std::string(RuleWords(Rule)) + ").";
    std::string text;
    for (int d = 1; d <= 9; ++d) {
        // The strikes are stored by cell but told by digit. If r1c2 loses 5 and 7 and r1c3 loses
        // 5, the text is "5 leaves r1c2 and r1c3; 7 leaves r1c2".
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
    // This comes before the FromHint test because an advanced sentence was written from the move
    // itself and holds equally for a hint and for a step. The rule's bare words serve when no
    // sentence was captured.
    if (IsBeyondEleven(Rule))
        return M.Advanced.empty() ? std::string(RuleWords(Rule)) + "." : M.Advanced;
    const TFacts f = Gather(M);
    // The cases below speak of reasons and marked units, which CaptureChanges leaves empty, so a
    // step told from its changes must turn off here.
    if (!M.FromHint)
        return ChangeSentence(Rule, f, M);
    const std::string d = std::to_string(f.Digit);
    // CellName has no answer for -1, so a move without a placement gets an empty name. Only the
    // placement cases use target and d.
    const std::string target = f.Target >= 0 ? CellName(f.Target) : std::string();
    switch (Rule) {
    // Needs a placement, as the box is taken from the target. The verb follows the number of
    // reasons: "the 5 in r1c4 rules", "the 5s in r1c4 and r2c7 rule", and with no reason cells
    // "the values rule".
    case TRuleId::CrossHatchBox: {
        const std::string box = UnitName(FirstBoxUnit + BoxOf(f.Target));
        return target + " = " + d + ". " + Capital(box) + " needs " + ADigit(d) + ", and " +
               (f.Reasons.empty() ? std::string("the values") : TheDigitsIn(d, f.Reasons)) +
               (f.Reasons.size() == 1 ? " rules" : " rule") + " out every other empty cell of " + box +
               " (cross-hatching).";
    }
    case TRuleId::LastEmptyCell: {
        // The target lies in a row, a column and a box, and only the marks tell which of them the
        // rule meant. Without a wholly marked unit the text falls back to "its unit".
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
        // The digit is read from the strikes and not from the value cell, so the sentence still
        // works when no reason cell with a single digit was found.
        const std::string v(f.StruckDigits.Text().View());
        return (value >= 0 ? CellName(value) + " is " + v : "The value " + v) + ", so " + v + " leaves its peer" +
               (f.Struck.size() > 1 ? "s " : " ") + CellList(f.Struck) + " (clearing a value from its peers).";
    }
    // The hint shows this move as strikes in one cell and not as a placement, so the cell comes
    // from the first reason and the digit from the reason digits. If r2c3 holds 4, 6 and 9 and
    // only it can take 6, then 6 is the reason and 4 and 9 are struck.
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
        // The line is sought through the struck cells, which lie on it outside the box. The search
        // ends before the boxes, so a marked box can't be named as the line.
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
        // The band runs along rows when the other boxes stand beside the target box, and along
        // columns when they stand above or below it. With the target at index 0, a reason in box
        // index 2 gives 2 / 3 == 0 / 3, so rows; one in box index 3 gives 1, so columns.
        const bool rows = !pair.empty() && RowOf(pair.front()) / 3 == RowOf(f.Struck.front()) / 3 &&
                          BoxOf(pair.front()) / 3 == target / 3;
        auto lineOf = [rows](int Cell) { return rows ? RowOf(Cell) : FirstColumnUnit + ColOf(Cell); };
        std::vector<std::string> boxes, lines;
        // One array serves boxes and lines because both are indexed by unit number and these don't
        // overlap. It keeps a box or line with several reason cells from being named twice.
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
        // The mirror of the box case: here the reasons lie on the line and share one box, so the
        // line is sought through them and the box is taken from the first.
        const int line = UnitOf(f, f.Reasons, 0, FirstBoxUnit);
        const int box = f.Reasons.empty() ? -1 : FirstBoxUnit + BoxOf(f.Reasons.front());
        const std::string digit(f.StruckDigits.Text().View());
        return "In " + (line >= 0 ? UnitName(line) : std::string("its line")) + " every " + digit + " lies in " +
               (box >= 0 ? UnitName(box) : std::string("one box")) + " (" + CellList(f.Reasons) + "), so " + digit +
               " leaves " + CellList(f.Struck) + " (locked in a line).";
    }
    // The reason cells are also the struck ones: they keep the reason digits and lose the others,
    // hence "leave them". With 2 and 7 confined to r3c1 and r3c4, a 5 in either cell goes.
    case TRuleId::HiddenSubset: {
        const int u = UnitOf(f, f.Reasons);
        const std::string unit = u >= 0 ? UnitName(u) : std::string("their unit");
        return "In " + unit + " the digits " + DigitList(f.ReasonDigits) + " fit only " + CellList(f.Reasons) +
               " (hidden " + Subset(f.Reasons.size()) + " in " + unit + "), so " + DigitList(f.StruckDigits) +
               " leave" + (f.StruckDigits.Count() == 1 ? "s " : " ") + "them.";
    }
    // The opposite of the hidden case: the reason cells keep their digits, and those digits leave
    // other cells, so the struck cells are named separately.
    case TRuleId::NakedSubset: {
        const int u = UnitOf(f, f.Reasons);
        const std::string unit = u >= 0 ? UnitName(u) : std::string("their unit");
        return CellList(f.Reasons) + " can only hold " + DigitList(f.ReasonDigits) + " (naked " +
               Subset(f.Reasons.size()) + " in " + unit + "), so " + DigitList(f.StruckDigits) + " leave" +
               (f.StruckDigits.Count() == 1 ? "s " : " ") + CellList(f.Struck) + ".";
    }
    default: break;
    }
    // Reached by a rule without a case above, which is told by its name alone.
    return std::string(RuleName(Rule)) + ".";
}

} // namespace

// Has to run while the hint is still on the grid: the next NextMove clears these marks, whether it
// carries the hint out or searches anew.
void TMoveMarks::Capture(const TSudoku& Grid)
{
    for (int i = 0; i < CellCount; ++i) {
        const TSudField& c = Grid.Cells[i];
        // The braces fill the entry by position, so this order must match the fields of TCell;
        // CaptureChanges fills it in the same order.
        Cells[i] = {c.Digits, c.HintDigit, c.StrikeDigits, c.ReasonDigits, c.Marks.Contains(TFieldMark::fmHintUnit),
                    c.LinkDigits};
    }
    FromHint = true;
    // The grid gives an empty text unless its last rule is an advanced one, so no sentence of an
    // earlier advanced move sticks to a basic one.
    Advanced = Grid.AdvancedSentence();
}

// Before must hold the digits from before the step, while Grid is read after it, with LastRule
// still naming the rule that made the step.
void TMoveMarks::CaptureChanges(const std::array<TDigits, CellCount>& Before, const TSudoku& Grid)
{
    FromHint = false;
    Advanced = Grid.AdvancedSentence();
    const bool placement = IsPlacementRule(Grid.LastRule);
    for (int i = 0; i < CellCount; ++i) {
        const TDigits& now = Grid.Cells[i].Digits;
        TCell& c = Cells[i];
        // Each entry is reset before the comparison, so nothing from an earlier capture remains in
        // cells that did not change.
        c = {Before[i], 0, {}, {}, false, 0};
        if (now == Before[i])
            continue;
        // A placement is told as one digit and not as strikes. A cell going from 2, 5, 7 to 5
        // becomes "= 5", and one going from empty to 5 has lost nothing, so the comparison below
        // would miss it. Under other rules a cell left with one digit is still told by what it
        // lost.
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

// Appends one line to Out and keeps what is already there, so a whole solution can be gathered by
// repeated calls.
void ExplainMove(int Move, TRuleId Rule, const TMoveMarks& Marks, std::string& Out)
{
    Out += "move " + std::to_string(Move) + ": " + Sentence(Rule, Marks) + '\n';
}

std::string SwitchSentence()
{
    return "No digit can be placed from the values alone any more: every empty cell gets its candidates.";
}

// Written without a move number, as the switch changes the phase and places nothing.
void ExplainSwitch(std::string& Out) { Out += SwitchSentence() + '\n'; }

} // namespace brenlow

// ---------------------------------------------------------------- the advanced rules

namespace brenlow {

namespace {

// A chain node may be a group of cells that act as one; the slash, as in "r1c2/r1c3", keeps it
// apart from a list of separate nodes.
std::string NodeName(const TChainNode& N)
{
    std::string name;
    for (int k = 0; k < N.Count; ++k) {
        if (k > 0)
            name += '/';
        name += CellName(N.Cells[static_cast<std::size_t>(k)]);
    }
    return name;
}

// "5 leaves r1c2 and r1c3, and 7 leaves r4c4".
std::string Removals(const TAdvancedMove& Move)
{
    std::vector<std::string> parts;
    for (int d = 1; d <= 9; ++d) {
        std::vector<int> cells;
        // In these masks bit d stands for digit d, and bit 0 is not used. Going through the digits
        // first gathers all the cells that lose the same one.
        for (int c = 0; c < CellCount; ++c)
            if (Move.Strike[static_cast<std::size_t>(c)] & (1U << d))
                cells.push_back(c);
        if (!cells.empty())
            parts.push_back(std::to_string(d) + " leaves " + CellList(cells));
    }
    return Join(parts);
}

// The cells struck: "r1c5, which sees" or "r1c5 and r9c7, which see".
std::string WhichSee(const TAdvancedMove& Move)
{
    // Counts cells and not digits: one cell that loses two digits still takes "sees".
    int n = 0;
    for (std::uint16_t s : Move.Strike)
        n += s != 0 ? 1 : 0;
    return n == 1 ? ", which sees" : ", which see";
}

// Expects units of one kind, all rows or all columns, since one word is put before all the
// numbers. Bits 1 and 4 give "rows 2 and 5".
std::string Lines(std::uint32_t Units)
{
    std::vector<std::string> numbers;
    bool rows = true;
    for (int u = 0; u < UnitCount; ++u)
        if (Units & (1U << u)) {
            rows = u < FirstColumnUnit;
            numbers.push_back(std::to_string(rows ? u + 1 : u - FirstColumnUnit + 1));
        }
    return (rows ? "rows " : "columns ") + Join(numbers);
}

// Last is the separator before the final digit and brings its own spaces, so one mask can read as
// "2 and 5" for what a cell holds or "2 or 5" for a choice. Join offers only "and".
std::string DigitsOf(std::uint16_t Mask, const char* Last)
{
    std::vector<std::string> items;
    for (int d = 1; d <= 9; ++d)
        if (Mask & (1U << d))
            items.push_back(std::to_string(d));
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? Last : ", ";
        text += items[i];
    }
    return text;
}

// Tells the chain as an argument: suppose the first node is not its digit and follow the links
// until the last node must hold its own. So one end or the other is true, which is what justifies
// the removals. Needs a chain of at least one node.
std::string ChainWalk(const TAdvancedMove& Move)
{
    const TChainNode& first = Move.Chain[0];
    std::string text = "if " + NodeName(first) + " is not " + std::to_string(first.Digit);
    for (int i = 1; i < Move.ChainLength; ++i) {
        const TChainNode& n = Move.Chain[static_cast<std::size_t>(i)];
        text += i == 1 ? ", " : "; then ";
        text += NodeName(n) + (n.Strong ? " is " : " is not ") + std::to_string(n.Digit) + " (";
        // Each node carries the link that leads to it. A negative Unit means the link stays inside
        // a cell: a strong one turns to the only other digit there, a weak one says the cell can't
        // hold two digits.
        if (n.Unit >= 0)
            text += UnitName(n.Unit);
        else
            text += n.Strong ? "its other digit" : "same cell";
        text += ')';
    }
    const TChainNode& last = Move.Chain[static_cast<std::size_t>(Move.ChainLength - 1)];
    text += ". So " + NodeName(first) + " is " + std::to_string(first.Digit) + " or " + NodeName(last) + " is " +
            std::to_string(last.Digit) + ", and " + Removals(Move) + ".";
    return text;
}

// The result continues "the rules would", so each phrase must begin with a plain verb.
std::string Why(const TContradiction& W)
{
    switch (W.Kind) {
    case TContradiction::TKind::EmptyCell: return "leave " + CellName(W.Cell) + " without a digit";
    case TContradiction::TKind::NoPlace:
        return "leave " + UnitName(W.Unit) + " no place for " + std::to_string(W.Digit);
    case TContradiction::TKind::None: break;
    }
    return "contradict themselves";
}

// Continues "the rules then" and so starts with a verb too. A placement comes first and is told
// alone.
std::string Conclusion(const TAdvancedMove& Move)
{
    if (Move.PlaceCell >= 0)
        return "place " + std::to_string(Move.PlaceDigit) + " in " + CellName(Move.PlaceCell) + " in every case, so " +
               CellName(Move.PlaceCell) + " = " + std::to_string(Move.PlaceDigit) + ".";
    std::string removed;
    // Stops at the first struck cell, which serves as the example of what every case removes;
    // Removals then lists all the strikes.
    for (int c = 0; c < CellCount && removed.empty(); ++c)
        if (Move.Strike[static_cast<std::size_t>(c)] != 0)
            removed = DigitsOf(Move.Strike[static_cast<std::size_t>(c)], " and ") + " from " + CellName(c);
    return "remove " + removed + " in every case, so " + Removals(Move) + ".";
}

} // namespace

// Cells must be the candidates from before the move, because the wing sentences quote what the
// cells held. AdvancedMove therefore calls this before it strikes anything.
std::string DescribeAdvancedMove(TRuleId Rule, const TAdvancedMove& Move, const TCellMasks& Cells)
{
    const std::string name(RuleEntry(Rule).Words);
    const std::string d = std::to_string(Move.Digit);
    switch (Rule) {
    case TRuleId::XWing:
    case TRuleId::Swordfish:
    case TRuleId::Jellyfish:
        // Base lines and cover lines are of opposite kinds. The low nine bits of Cover are the
        // rows: with base rows 2 and 5 and cover columns 3 and 7 those bits are zero, and the text
        // speaks of "those columns".
        return name + " on " + d + ": " + Lines(Move.Base) + " hold " + d + " only in " + Lines(Move.Cover) +
               ", so no other cell of those " + (Move.Cover & 0x1FF ? "rows" : "columns") + " can hold " + d +
               ": " + Removals(Move) + ".";
    case TRuleId::Skyscraper:
    case TRuleId::TwoStringKite: {
        // Nodes 0 and 3 are the free ends, 1 and 2 the linked middle. Each node's Unit is its link
        // to the node before, so c[1] and c[3] name the units with only two places and c[2] the
        // unit shared by the middle.
        const auto& c = Move.Chain;
        return name + " on " + d + ": " + UnitName(c[1].Unit) + " holds " + d + " only in " + NodeName(c[1]) +
               " and " + NodeName(c[0]) + ", " + UnitName(c[3].Unit) + " only in " + NodeName(c[2]) + " and " +
               NodeName(c[3]) + "; " + NodeName(c[1]) + " and " + NodeName(c[2]) + " share " + UnitName(c[2].Unit) +
               ", so at most one of them is " + d + ", and " + NodeName(c[0]) + " or " + NodeName(c[3]) + " is. " +
               Capital(Removals(Move)) + WhichSee(Move) + " both.";
    }
    case TRuleId::XYWing:
    case TRuleId::XYZWing: {
        // The first cell is the pivot, the other two the wings. With pivot 1 2 and wings 1 3 and 2
        // 3, a pivot of 1 forces 3 in the first wing and a pivot of 2 forces it in the second. In
        // the XYZ form the pivot may be 3 itself, so a struck cell must see all three.
        const int p = Move.Cells[0], a = Move.Cells[1], b = Move.Cells[2];
        const std::string z = std::to_string(Move.OtherDigit);
        const bool xyz = Rule == TRuleId::XYZWing;
        return name + ": " + CellName(p) + " holds only " + DigitsOf(Cells[static_cast<std::size_t>(p)], " and ") +
               ", and it sees " + CellName(a) + " (" + DigitsOf(Cells[static_cast<std::size_t>(a)], " or ") +
               ") and " + CellName(b) + " (" + DigitsOf(Cells[static_cast<std::size_t>(b)], " or ") +
               "): whichever digit " + CellName(p) + " holds, " + (xyz ? "one of the three" : "one of those two") +
               " is " + z + ". " + Capital(Removals(Move)) + WhichSee(Move) + (xyz ? " all three." : " both.");
    }
    case TRuleId::WWing: {
        // The first two cells hold the same pair, the last two are the only places for x in the
        // linking unit. If both pair cells were x, neither place could take it, so at least one of
        // them is y.
        const int a = Move.Cells[0], b = Move.Cells[1], e1 = Move.Cells[2], e2 = Move.Cells[3];
        const std::string x = d, y = std::to_string(Move.OtherDigit);
        return name + ": " + CellName(a) + " and " + CellName(b) + " both hold only " +
               DigitsOf(Cells[static_cast<std::size_t>(a)], " and ") + "; " + UnitName(Move.LinkUnit) + " holds " +
               x + " only in " + CellName(e1) + " and " + CellName(e2) + ", which see one each, so " + CellName(a) +
               " and " + CellName(b) + " are not both " + x + ", and one of them is " + y + ". " +
               Capital(Removals(Move)) + WhichSee(Move) + " both.";
    }
    case TRuleId::ColourTrap:
    case TRuleId::ColourWrap: {
        // The two colours travel in the masks that otherwise hold reasons and links: a cell with a
        // Reason bit has one colour, a cell with a Link bit the other.
        std::vector<int> on, off;
        for (int c = 0; c < CellCount; ++c) {
            if (Move.Reason[static_cast<std::size_t>(c)] != 0)
                on.push_back(c);
            if (Move.Link[static_cast<std::size_t>(c)] != 0)
                off.push_back(c);
        }
        const std::string chain = "the cells paired by units that hold " + d + " only twice take two colours, " +
                                  CellList(on) + " one and " + CellList(off) + " the other, and one colour holds " +
                                  "every " + d;
        // In a trap the struck cells see both colours, one of which must be true. In a wrap two
        // cells of one colour see each other, so that colour as a whole is false.
        if (Rule == TRuleId::ColourTrap)
            return "Simple colouring on " + d + ": " + chain + ". " + Capital(Removals(Move)) + WhichSee(Move) +
                   " both colours.";
        return "Simple colouring on " + d + ": " + chain + "; " + CellName(Move.Cells[0]) + " and " +
               CellName(Move.Cells[1]) + " share a colour and see each other, so that colour holds no " + d +
               ", and " + Removals(Move) + ".";
    }
    case TRuleId::XChain:
    case TRuleId::XYChain:
    case TRuleId::AlternatingChain: {
        // An X-chain keeps to one digit, so it is named at the start; the other chains may change
        // digit, and each step tells its own.
        const std::string on = Rule == TRuleId::XChain ? " on " + std::to_string(Move.Chain[0].Digit) : "";
        return Capital(name) + on + ": " + ChainWalk(Move);
    }
    case TRuleId::CellForcingChain:
        return "Cell forcing chain on " + CellName(Move.AssumeCell) + ": whether it is " +
               DigitsOf(Move.Branches, " or ") + ", the rules then " + Conclusion(Move);
    case TRuleId::UnitForcingChain: {
        std::vector<int> places;
        // Here Branches holds places in the unit, bits 0 to 8, and not digits as in the cell
        // forcing chain. Bits 0 and 4 stand for the unit's first and fifth member.
        for (int k = 0; k < 9; ++k)
            if (Move.Branches & (1U << k))
                places.push_back(UnitMembers[static_cast<std::size_t>(Move.AssumeUnit)][static_cast<std::size_t>(k)]);
        std::string where;
        for (std::size_t i = 0; i < places.size(); ++i)
            where += (i == 0 ? "" : i + 1 == places.size() ? " or " : ", ") + CellName(places[i]);
        return "Unit forcing chain on " + std::to_string(Move.AssumeDigit) + " in " + UnitName(Move.AssumeUnit) +
               ": wherever it goes there (" + where + "), the rules then " + Conclusion(Move);
    }
    case TRuleId::ContradictionChain: {
        const std::string cell = CellName(Move.AssumeCell), digit = std::to_string(Move.AssumeDigit);
        // The conclusion is the reverse of the assumption: if "not 5" fails, the cell is 5; if 5
        // fails, 5 leaves the cell.
        return "Forcing chain: if " + cell + " were " + (Move.AssumeFalse ? "not " : "") + digit +
               ", the rules would " + Why(Move.Why) + ", so " +
               (Move.AssumeFalse ? cell + " = " + digit : digit + " leaves " + cell) + ".";
    }
    default: break;
    }
    return name + ": " + Removals(Move) + ".";
}

} // namespace brenlow
