/*
 * Turns a rule's move into English: a sentence with its title and parts and, for forcing chains, a
 * summary and branches. MakeHintWords reaches the rule's function through Tell and the Sentences
 * table; that function writes into a TTold, whose TPhrasing notes the cuts between parts while the
 * text grows. For forcing chains ForcingBranches follows each assumption with TraceOn and turns
 * the traced steps into phrases; if one branch cannot be followed, the sentence falls back to a
 * plain statement. A branch that goes on with a pattern calls Tell again for the words inside a
 * step.
 */
#include "BL_Explain.h"

#include "BL_Trace.h"

#include <bit>
#include <string_view>
#include <vector>

namespace brenlow {

using namespace geometry;

namespace {

// ---------------------------------------------------------------- phrases

std::string CellName(int Cell)
{
    // Rows and columns count from 0 and are below 9, so one character each is enough: row 2,
    // column 4 gives "r3c5".
    return {'r', static_cast<char>('1' + RowOf(Cell)), 'c', static_cast<char>('1' + ColOf(Cell))};
}

// "row 3", "column 5", "box 2" (boxes count left to right, then down).
std::string UnitName(int Unit)
{
    // Units are numbered rows first, then columns, then boxes, so the two borders tell the kind:
    // FirstColumnUnit + 4 is "column 5".
    if (Unit < FirstColumnUnit)
        return "row " + std::to_string(Unit + 1);
    if (Unit < FirstBoxUnit)
        return "column " + std::to_string(Unit - FirstColumnUnit + 1);
    return "box " + std::to_string(Unit - FirstBoxUnit + 1);
}

// "a", "a and b", "a, b and c"; Last parts the last two.
std::string Join(const std::vector<std::string>& Items, const char* Last = " and ")
{
    std::string text;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        // The separator is put before an item, so a single item stands bare and an empty list
        // gives an empty text.
        if (i > 0)
            text += i + 1 == Items.size() ? Last : ", ";
        text += Items[i];
    }
    return text;
}

// The digits of a mask: "2, 4 and 7" (or with Last "2, 4 or 7").
std::string DigitList(std::uint16_t Mask, const char* Last = " and ")
{
    std::vector<std::string> items;
    // Only bits 1 to 9 are read, lowest first, so the list is in rising order; an empty mask gives
    // an empty text.
    for (int d = 1; d <= 9; ++d)
        if (Mask & DigitBit(d))
            items.push_back(std::to_string(d));
    return Join(items, Last);
}

// The digits of a mask run together: "247".
std::string DigitText(std::uint16_t Mask)
{
    std::string text;
    for (int d = 1; d <= 9; ++d)
        if (Mask & DigitBit(d))
            text += static_cast<char>('0' + d);
    return text;
}

std::string CellList(const std::vector<int>& Cells, const char* Last = " and ")
{
    // The names keep the order of the list, so the caller decides it.
    std::vector<std::string> names;
    for (int c : Cells)
        names.push_back(CellName(c));
    return Join(names, Last);
}

std::string Capital(std::string Text)
{
    // A text that opens with a digit, such as "3 leaves r1c2", comes back unchanged; the callers
    // that pass removals here rely on that.
    if (!Text.empty() && Text[0] >= 'a' && Text[0] <= 'z')
        Text[0] = static_cast<char>(Text[0] - 'a' + 'A');
    return Text;
}

// "a 7", "an 8".
std::string ADigit(const std::string& Digit) { return (Digit == "8" ? "an " : "a ") + Digit; }

// "the 5 in r1c4", "the 5s in r1c4 and r2c7".
std::string TheDigitsIn(const std::string& Digit, const std::vector<int>& Cells)
{
    // An empty list would give "the 5s in " with nothing behind it, so CrossHatchSentence tests
    // for one before it calls.
    return "the " + Digit + (Cells.size() == 1 ? "" : "s") + " in " + CellList(Cells);
}

std::string Subset(std::size_t N)
{
    // N is a number of cells. Sizes without a word of their own fall to the default: 5 gives
    // "5-set".
    switch (N) {
    case 2: return "pair";
    case 3: return "triple";
    case 4: return "quad";
    default: return std::to_string(N) + "-set";
    }
}

// ---------------------------------------------------------------- the record, gathered

// The cells with reasons and with struck digits, in grid order, and all
// their digits together.
struct TFacts {
    std::vector<int> Reasons, Struck;
    std::uint16_t ReasonDigits = 0, StruckDigits = 0;

    explicit TFacts(const TMove& M)
    {
        // The two tests are independent: a cell with both reasons and struck digits goes into both
        // lists.
        M.MarkedCells().ForEach([&](int c) {
            if (const std::uint16_t r = M.Reasons(c); r != 0) {
                Reasons.push_back(c);
                ReasonDigits |= r;
            }
            if (const std::uint16_t s = M.Struck(c); s != 0) {
                Struck.push_back(c);
                StruckDigits |= s;
            }
        });
    }
};

// The verb agrees with the number of digits, not of cells: "4 leaves", "2 and 4 leave". The spaces
// on both sides are part of the text, so callers add none.
std::string Leave(std::uint16_t Digits) { return Pop(Digits) == 1 ? " leaves " : " leave "; }

// "5 leaves r1c2 and r1c3, and 7 leaves r4c4".
std::string Removals(const TMove& Move)
{
    // Grouped by digit, not by cell: 5 and 7 struck from r1c2 and 7 from r4c4 give "5 leaves r1c2
    // and 7 leaves r1c2 and r4c4". The text starts with a digit, or is empty when nothing is
    // struck.
    std::vector<std::string> parts;
    for (int d = 1; d <= 9; ++d) {
        std::vector<int> cells;
        Move.StruckCells().ForEach([&](int c) {
            if (Move.Struck(c) & DigitBit(d))
                cells.push_back(c);
        });
        if (!cells.empty())
            parts.push_back(std::to_string(d) + " leaves " + CellList(cells));
    }
    return Join(parts);
}

// The cells struck: "r1c5, which sees" or "r1c5 and r9c7, which see".
std::string WhichSee(const TMove& Move) { return Move.StruckCells().Count() == 1 ? ", which sees" : ", which see"; }

// ---------------------------------------------------------------- a sentence and its parts

// A sentence as it is read out part by part: its text, its title where it
// opens with one ("X-Wing on 9"), and where its parts end. A part ends at
// "; then " (the next link of a chain, the next step of a branch) and where
// the next sentence starts with a capital letter; the words put each cut
// where they make the sentence.
class TPhrasing {
public:
    TPhrasing& operator+=(std::string_view Text)
    {
        FText += Text;
        return *this;
    }
    // Another sentence's text and cuts; its first part goes on with the one
    // open here.
    TPhrasing& operator+=(const TPhrasing& Other)
    {
        // The cuts of Other count from its own start, so they are moved by the length already
        // here: after 10 characters the cut {4, 11} becomes {14, 21}. Other's title is not taken
        // over and becomes plain text.
        const std::size_t at = FText.size();
        FText += Other.FText;
        for (const TCut& c : Other.FCuts)
            FCuts.push_back({at + c.End, at + c.Next});
        return *this;
    }
    // The rule's name and what it works on, opening the sentence.
    TPhrasing& Title(std::string_view Text)
    {
        // FTitle is a length from the start of the text, so the title must be the first thing
        // added; otherwise TitleInto would return the words before it as well.
        FText += Text;
        FTitle = FText.size();
        return *this;
    }
    // The next part, after "; then ".
    TPhrasing& Then() { return Cut("; then "); }
    // The next sentence, after a space; only for one that starts with a
    // capital letter.
    TPhrasing& Next() { return Cut(" "); }
    // Without its full stop at the end, for a pattern's words inside a step.
    void DropStop()
    {
        // A cut ends in a space, so a full stop at the end lies behind the last cut and the
        // positions stay valid when it goes.
        if (!FText.empty() && FText.back() == '.')
            FText.pop_back();
    }

    // Empty again, its space kept.
    void Clear()
    {
        FText.clear();
        FCuts.clear();
        FTitle = 0;
    }

    [[nodiscard]] const std::string& Text() const { return FText; }
    // The text handed to Out, Out's space kept for the next one.
    void SwapText(std::string& Out)
    {
        // Title and parts must be read before this, as text and cuts are gone afterwards. FText
        // then holds what Out held and FTitle is unchanged, so Clear has to run before the next
        // sentence is built.
        FText.swap(Out);
        FCuts.clear();
    }
    [[nodiscard]] bool Titled() const { return FTitle > 0; }
    void TitleInto(std::string& Out) const { Out.assign(FText, 0, FTitle); }
    // The parts in order, none of them empty, in the space Out's strings have.
    void PartsInto(std::vector<std::string>& Out) const
    {
        // In "a; then b" the cut is {1, 8}: the parts are the characters from 0 to 1 and from 8
        // on, and the separator between them belongs to neither.
        std::size_t n = 0, from = 0;
        const auto add = [&](std::size_t To) {
            // Drops an empty stretch, as when a cut lies at the very start or the text ends with a
            // separator.
            if (To <= from)
                return;
            // Strings already in Out are written over, which reuses their memory; a new one is
            // added only when they run out, and the resize at the end drops those left from a
            // longer sentence.
            if (n == Out.size())
                Out.emplace_back();
            Out[n++].assign(FText, from, To - from);
        };
        for (const TCut& c : FCuts) {
            add(c.End);
            from = c.Next;
        }
        add(FText.size());
        Out.resize(n);
    }

private:
    struct TCut {
        std::size_t End, Next; // where a part ends, and where the next begins
    };
    TPhrasing& Cut(std::string_view Between)
    {
        // The end is taken before the separator is added and the next start after it, so the
        // separator stays in the full text but in no part.
        const std::size_t end = FText.size();
        FText += Between;
        FCuts.push_back({end, FText.size()});
        return *this;
    }

    std::string FText;
    std::vector<TCut> FCuts;
    std::size_t FTitle = 0;
};

// What the words make of a hint in one pass: its sentence in parts, and for
// a forcing chain told step by step its summary without the steps and the
// branches the steps come from.
struct TTold {
    TPhrasing Sentence;
    bool Stepwise = false; // Summary and Branches are set
    std::string Summary;
    std::vector<THintBranch> Branches;

    // MakeHintWords keeps one TTold from hint to hint, so whatever is not reset here would show up
    // in the next hint.
    void Clear()
    {
        Sentence.Clear();
        Stepwise = false;
        Summary.clear();
        Branches.clear();
    }
};

// ---------------------------------------------------------------- the eleven rules

using TSentence = void (*)(const TRuleEntry& Rule, const TMove& Move, const TCellMasks& Cells, TTold& Out);

void CrossHatchSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    // With no reason cells the sentence names "the values" instead. The verb is "rules" for
    // exactly one reason cell and "rule" otherwise, which fits both "the 5s" and "the values".
    const TFacts f(M);
    const std::string d = std::to_string(M.PlaceDigit);
    const std::string box = UnitName(M.Units[0]);
    (Out.Sentence += CellName(M.PlaceCell) + " = " + d + ".").Next() +=
        Capital(box) + " needs " + ADigit(d) + ", and " +
        (f.Reasons.empty() ? std::string("the values") : TheDigitsIn(d, f.Reasons)) +
        (f.Reasons.size() == 1 ? " rules" : " rule") + " out every other empty cell of " + box + " (cross-hatching).";
}

void LastEmptyCellSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    const std::string d = std::to_string(M.PlaceDigit);
    const std::string unit = UnitName(M.Units[0]);
    (Out.Sentence += CellName(M.PlaceCell) + " = " + d + ".").Next() +=
        "It is the last empty cell of " + unit + ", and " + d + " is the one digit " + unit +
        " still lacks (last empty cell).";
}

void OnlyPossibleDigitSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    // The digits in brackets are the union of the move's reasons, so a digit that several cells
    // show is named once.
    const std::string d = std::to_string(M.PlaceDigit);
    (Out.Sentence += CellName(M.PlaceCell) + " = " + d + ".").Next() +=
        "Its row, column and box already hold every other digit (" + DigitList(TFacts(M).ReasonDigits) +
        "), so only " + d + " is left (only possible digit).";
}

void ClearValueSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    // Cells[0] is the cell with the value, and the struck cells are the peers that lose it; their
    // number decides between "peer" and "peers".
    const TFacts f(M);
    const std::string v = std::to_string(M.Digit);
    Out.Sentence += CellName(M.Cells[0]) + " is " + v + ", so " + v + " leaves its peer" +
                    (f.Struck.size() > 1 ? "s " : " ") + CellList(f.Struck) + " (clearing a value from its peers).";
}

void OnlyPlaceSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    const std::string cell = CellName(M.PlaceCell), digit = std::to_string(M.PlaceDigit);
    // Struck digits of the placed cell itself: with 3, 5 and 8 in r1c1 and 5 placed, the sentence
    // says that 3 and 8 leave r1c1.
    const std::uint16_t struck = M.Struck(M.PlaceCell);
    (Out.Sentence += cell + " = " + digit + ".").Next() +=
        Capital(UnitName(M.Units[0])) + " has no other place for " + digit + ", so " + DigitList(struck) +
        Leave(struck) + cell + " (only place in its unit).";
}

void FullSegmentSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    // The sentence opens with a digit and the one after it with "The", lifted by Capital: the
    // capital letter is what Next asks for.
    const TFacts f(M);
    (Out.Sentence += DigitText(f.StruckDigits) + " leaves " + CellList(f.Struck) + ".").Next() +=
        Capital(TheDigitsIn(DigitText(f.ReasonDigits), f.Reasons)) +
        " and a full segment of their band leave it no other place there (full segment).";
}

// Locked in a box or in a line: Units[0] the unit whose every place for the
// digit lies in Units[1].
void LockedSentence(const TRuleEntry& R, const TMove& M, const TCellMasks&, TTold& Out)
{
    // Serves both the box and the line rule: the order of Units tells which unit is closed in the
    // other, and R.Words supplies the name in brackets.
    const TFacts f(M);
    const std::string digit = std::to_string(M.Digit);
    Out.Sentence += "In " + UnitName(M.Units[0]) + " every " + digit + " lies in " + UnitName(M.Units[1]) + " (" +
                    CellList(f.Reasons) + "), so " + digit + " leaves " + CellList(f.Struck) + " (" +
                    std::string(R.Words) + ").";
}

void LockedInBandSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    // The reasons outside the box that loses the digit hold it in two boxes
    // of the band on two lines; the third box keeps the third line.
    const TFacts f(M);
    const std::string digit = std::to_string(M.Digit);
    // Units[0] is used only for the direction, rows or columns, and Units[1] for the box that
    // loses the digit.
    const bool rows = M.Units[0] < FirstColumnUnit;
    const int target = M.Units[1] - FirstBoxUnit;
    std::vector<int> pair;
    for (int c : f.Reasons)
        if (BoxOf(c) != target)
            pair.push_back(c);
    // Lines are numbered as units, so that rows, columns and boxes can share the array used
    // without getting in each other's way.
    auto lineOf = [rows](int Cell) { return rows ? RowOf(Cell) : FirstColumnUnit + ColOf(Cell); };
    std::vector<std::string> boxes, lines;
    bool used[UnitCount] = {};
    // Each box and line is named once, in the order met. For r1c1 and r2c5 with the third box as
    // target, this gives boxes 1 and 2 and rows 1 and 2, and the digit stays in the third row of
    // box 3.
    for (int c : pair) {
        if (!used[FirstBoxUnit + BoxOf(c)])
            boxes.push_back(std::to_string(BoxOf(c) + 1)), used[FirstBoxUnit + BoxOf(c)] = true;
        if (!used[lineOf(c)])
            lines.push_back(std::to_string((rows ? RowOf(c) : ColOf(c)) + 1)), used[lineOf(c)] = true;
    }
    Out.Sentence += "In boxes " + Join(boxes) + " the " + digit + "s lie only in " + (rows ? "rows " : "columns ") +
                    Join(lines) + " (" + CellList(pair) + "), so in box " + std::to_string(target + 1) + " the " +
                    digit + " must stay in the band's third " + (rows ? "row" : "column") + " and leaves " +
                    CellList(f.Struck) + " (locked in a band).";
}

void HiddenSubsetSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    // The digits struck here go from the subset's own cells, which the sentence has just listed,
    // so it ends with "them" and not with a second list.
    const TFacts f(M);
    const std::string unit = UnitName(M.Units[0]);
    Out.Sentence += "In " + unit + " the digits " + DigitList(f.ReasonDigits) + " fit only " + CellList(f.Reasons) +
                    " (hidden " + Subset(f.Reasons.size()) + " in " + unit + "), so " + DigitList(f.StruckDigits) +
                    Leave(f.StruckDigits) + "them.";
}

void NakedSubsetSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    // Unlike in a hidden subset, the digits go from other cells than the subset's, so the struck
    // cells get a list of their own.
    const TFacts f(M);
    Out.Sentence += CellList(f.Reasons) + " can only hold " + DigitList(f.ReasonDigits) + " (naked " +
                    Subset(f.Reasons.size()) + " in " + UnitName(M.Units[0]) + "), so " + DigitList(f.StruckDigits) +
                    Leave(f.StruckDigits) + CellList(f.Struck) + ".";
}

void SwitchRuleSentence(const TRuleEntry&, const TMove&, const TCellMasks&, TTold& Out)
{
    Out.Sentence += SwitchSentence();
}

// ---------------------------------------------------------------- the advanced rules

// Each sentence opens with its title, the rule's name and what it works on,
// and a colon: "X-Wing on 3: ...". The removals that start a sentence begin
// with a digit, so they go on in the part before.

std::string NodeName(const TChainNode& N)
{
    std::string name;
    // A node can be a group of cells that act as one in a link; a group of two reads "r1c1/r1c2".
    for (int k = 0; k < N.Count; ++k) {
        if (k > 0)
            name += '/';
        name += CellName(Item(N.Cells, k));
    }
    return name;
}

std::string Lines(std::uint32_t Units)
{
    std::vector<std::string> numbers;
    bool rows = true;
    // Bit u stands for unit u. The word is chosen by the last unit found, so the mask must hold
    // only rows or only columns.
    for (int u = 0; u < UnitCount; ++u)
        if (Units & (1U << u)) {
            rows = u < FirstColumnUnit;
            numbers.push_back(std::to_string(rows ? u + 1 : u - FirstColumnUnit + 1));
        }
    return (rows ? "rows " : "columns ") + Join(numbers);
}

void FishSentence(const TRuleEntry& R, const TMove& M, const TCellMasks&, TTold& Out)
{
    // The cover lines run across the base lines, and the digit leaves the rest of the cover. If
    // rows 2 and 6 hold 3 only in columns 4 and 8, the sentence ends with no other cell of those
    // columns holding 3. The test against AllMembers tells covers that are rows from covers that
    // are columns.
    const std::string d = std::to_string(M.Digit);
    Out.Sentence.Title(std::string(R.Words) + " on " + d) +=
        ": " + Lines(M.Base) + " hold " + d + " only in " + Lines(M.Cover) + ", so no other cell of those " +
        (M.Cover & AllMembers ? "rows" : "columns") + " can hold " + d + ": " + Removals(M) + ".";
}

// "the fin r2c7" or "the fins r2c7 and r3c7".
std::string Fins(const TCellSet& Fins)
{
    std::vector<int> cells;
    Fins.ForEach([&](int c) { cells.push_back(c); });
    return (cells.size() == 1 ? "the fin " : "the fins ") + CellList(cells);
}

void FinnedFishSentence(const TRuleEntry& R, const TMove& M, const TCellMasks&, TTold& Out)
{
    const std::string d = std::to_string(M.Digit);
    // Sashimi: a base line holds the digit only once outside the fins.
    bool sashimi = false;
    // Only rows and columns are looked at. Counted are the cells of a base line that the move
    // marks as reasons; a single line with exactly one of them is enough to change the name.
    for (int u = 0; u < FirstBoxUnit; ++u)
        if (M.Base & (1U << u)) {
            int places = 0;
            UnitCells[u].ForEach([&](int c) { places += M.Reasons(c) != 0 ? 1 : 0; });
            sashimi = sashimi || places == 1;
        }
    std::string words(R.Words);
    // Everything up to the first space is replaced, so a name of the form "finned x" becomes
    // "sashimi x"; Capital lifts the first letter afterwards.
    if (sashimi)
        words.replace(0, words.find(' '), "sashimi");
    // Sets[0] holds the fins. Fins and struck cells are counted apart, since one fin can go with
    // several struck cells and the other way round.
    const bool oneFin = M.Sets[0].Count() == 1, oneStruck = M.StruckCells().Count() == 1;
    const std::string across = M.Cover & AllMembers ? "rows" : "columns";
    Out.Sentence.Title(Capital(words) + " on " + d) +=
        ": " + Lines(M.Base) + " hold " + d + " only in " + Lines(M.Cover) + " and in " + Fins(M.Sets[0]) +
        ", so either " + (oneFin ? "the fin is " : "a fin is ") + d + " or no other cell of those " + across +
        " is. " + Capital(Removals(M)) + (oneStruck ? ", which lies in those " : ", which lie in those ") + across +
        (oneStruck ? " and sees " : " and see ") + (oneFin ? "the fin." : "every fin.");
}

void EmptyRectangleSentence(const TRuleEntry& R, const TMove& M, const TCellMasks&, TTold& Out)
{
    const std::string d = std::to_string(M.Digit);
    const int near = M.Cells[0], far = M.Cells[1], center = M.Cells[2];
    const std::string box = UnitName(M.Units[0]);
    // Tells which line of the box the near cell looks along. If near shares the row of center and
    // holds the digit, the box cannot have it in that row, so it must be in the column of center;
    // otherwise the two change places.
    const bool fromRow = RowOf(near) == RowOf(center);
    TPhrasing& s = Out.Sentence;
    s.Title(std::string(R.Words) + " on " + d) += ": " + box + " holds " + d + " only in " + UnitName(RowOf(center)) +
                                                  " and " + UnitName(FirstColumnUnit + ColOf(center)) + ", and " +
                                                  UnitName(M.Units[1]) + " holds " + d + " only in " +
                                                  CellName(near) + " and " + CellName(far) + ".";
    s.Next() += "If " + CellName(near) + " is " + d + ", " + box + "'s " + d + " is in " +
                (fromRow ? UnitName(FirstColumnUnit + ColOf(center)) : UnitName(RowOf(center))) + "; if not, " +
                CellName(far) + " is.";
    s.Next() += "Either way " + Removals(M) + ".";
}

void TwoLinksSentence(const TRuleEntry& R, const TMove& M, const TCellMasks&, TTold& Out)
{
    const std::string d = std::to_string(M.Digit);
    // Nodes 0 and 1 are the only two places in one unit, nodes 2 and 3 in another, and nodes 1 and
    // 2 see each other. A node's Unit belongs to the link that leads to it, so c[2].Unit is the
    // unit the middle nodes share. At most one middle node holds the digit, hence at least one of
    // the outer nodes does.
    const auto& c = M.Chain;
    Out.Sentence.Title(std::string(R.Words) + " on " + d) +=
        ": " + UnitName(c[1].Unit) + " holds " + d + " only in " + NodeName(c[1]) + " and " + NodeName(c[0]) + ", " +
        UnitName(c[3].Unit) + " only in " + NodeName(c[2]) + " and " + NodeName(c[3]) + "; " + NodeName(c[1]) +
        " and " + NodeName(c[2]) + " share " + UnitName(c[2].Unit) + ", so at most one of them is " + d + ", and " +
        NodeName(c[0]) + " or " + NodeName(c[3]) + " is. " + Capital(Removals(M)) + WhichSee(M) + " both.";
}

void WingSentence(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, bool Xyz, TTold& Out)
{
    // Cells[0] sees the other two, and OtherDigit is the digit that leaves. With 1 and 2 in p, 1
    // and 3 in a, 2 and 3 in b, a is 3 when p is 1, and b is 3 when p is 2. In the Xyz form p may
    // be 3 itself, so a struck cell must see all three.
    const int p = M.Cells[0], a = M.Cells[1], b = M.Cells[2];
    const std::string z = std::to_string(M.OtherDigit);
    // Read from the grid passed in, which therefore has to be the one the move was found on; after
    // the move the lists in brackets could be shorter.
    const auto digits = [&](int Cell, const char* Last) { return DigitList(Item(Cells, Cell), Last); };
    Out.Sentence.Title(R.Words) += ": " + CellName(p) + " holds only " + digits(p, " and ") + ", and it sees " +
                                   CellName(a) + " (" + digits(a, " or ") + ") and " + CellName(b) + " (" +
                                   digits(b, " or ") + "): whichever digit " + CellName(p) + " holds, " +
                                   (Xyz ? "one of the three" : "one of those two") + " is " + z + ". " +
                                   Capital(Removals(M)) + WhichSee(M) + (Xyz ? " all three." : " both.");
}

void XYWingSentence(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    WingSentence(R, M, Cells, false, Out);
}

void XYZWingSentence(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    WingSentence(R, M, Cells, true, Out);
}

void WWingSentence(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    // Both a and b hold the same two digits, so one list does for both. The unit puts x in e1 or
    // e2, each of which is seen by one of a and b, so one of these cannot be x: with 2 and 6 in
    // both and x = 2, one of them is 6.
    const int a = M.Cells[0], b = M.Cells[1], e1 = M.Cells[2], e2 = M.Cells[3];
    const std::string x = std::to_string(M.Digit), y = std::to_string(M.OtherDigit);
    Out.Sentence.Title(R.Words) += ": " + CellName(a) + " and " + CellName(b) + " both hold only " +
                                   DigitList(Item(Cells, a)) + "; " + UnitName(M.Units[0]) + " holds " + x +
                                   " only in " + CellName(e1) + " and " + CellName(e2) + ", which see one each, so " +
                                   CellName(a) + " and " + CellName(b) + " are not both " + x +
                                   ", and one of them is " + y + ". " + Capital(Removals(M)) + WhichSee(M) + " both.";
}

// A colouring's title and its two colours: "Simple colouring on 4", ": the
// cells paired by units ...".
void Colours(const TMove& M, TPhrasing& Out)
{
    std::vector<int> on, off;
    // One colour is recorded in the move as reasons, the other as links.
    M.MarkedCells().ForEach([&](int c) {
        if (M.Reasons(c) != 0)
            on.push_back(c);
        if (M.Links(c) != 0)
            off.push_back(c);
    });
    const std::string d = std::to_string(M.Digit);
    // Left without a full stop, as the callers go on in different ways: the trap ends the sentence
    // here, the wrap adds its own clause after a semicolon.
    Out.Title("Simple colouring on " + d) += ": the cells paired by units that hold " + d +
                                             " only twice take two colours, " + CellList(on) + " one and " +
                                             CellList(off) + " the other, and one colour holds every " + d;
}

void ColourTrapSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    Colours(M, Out.Sentence);
    // One of the two colours holds the digit throughout, so a cell that sees a cell of each cannot
    // hold it, whichever colour it is.
    Out.Sentence += ". " + Capital(Removals(M)) + WhichSee(M) + " both colours.";
}

void ColourWrapSentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    Colours(M, Out.Sentence);
    // Cells[0] and Cells[1] are the clashing pair: two cells that see each other cannot both hold
    // the digit, so their whole colour is ruled out.
    Out.Sentence += "; " + CellName(M.Cells[0]) + " and " + CellName(M.Cells[1]) +
                    " share a colour and see each other, so that colour holds no " + std::to_string(M.Digit) +
                    ", and " + Removals(M) + ".";
}

// "if A is not 3, B is 3 (row 1); then C is not 3 (box 2); ... . So A is 3
// or D is 3, and ...": each link after the first its own part.
void ChainWalk(const TMove& Move, TPhrasing& Out)
{
    const TChainNode& first = Move.Chain[0];
    Out += "if " + NodeName(first) + " is not " + std::to_string(first.Digit);
    for (int i = 1; i < Move.ChainLength; ++i) {
        const TChainNode& n = Item(Move.Chain, i);
        // The first link goes on in the opening part, so that the assumption is not read out
        // without any consequence.
        if (i == 1)
            Out += ", ";
        else
            Out.Then();
        std::string link = NodeName(n) + (n.Strong ? " is " : " is not ") + std::to_string(n.Digit) + " (";
        // A Unit of 0 or more is a real unit shared with the node before. The negative values are
        // marks for the other kinds of link: through an almost-locked set, by seeing each other,
        // or inside one cell.
        if (n.Unit >= 0) {
            link += UnitName(n.Unit);
        } else if (n.Unit == TChainNode::ThroughSet) {
            std::vector<int> cells;
            n.Set.ForEach([&](int c) { cells.push_back(c); });
            link += "almost-locked set " + CellList(cells);
        } else if (n.Unit == TChainNode::Seeing) {
            link += "they see each other";
        } else {
            // Inside one cell a strong link works because only two digits are left, so without the
            // one it is the other; a weak one because the cell cannot hold both.
            link += n.Strong ? "its other digit" : "same cell";
        }
        Out += link + ')';
    }
    // The walk starts from "the first is not" and ends with "the last is", so at least one of the
    // two ends holds. That is all the removals rest on; the nodes between are not decided.
    const TChainNode& last = Item(Move.Chain, Move.ChainLength - 1);
    (Out += ".").Next() += "So " + NodeName(first) + " is " + std::to_string(first.Digit) + " or " + NodeName(last) +
                           " is " + std::to_string(last.Digit) + ", and " + Removals(Move) + ".";
}

void XChainSentence(const TRuleEntry& R, const TMove& M, const TCellMasks&, TTold& Out)
{
    // An X-chain keeps to one digit, so the first node's digit can stand in the title.
    // ChainSentence leaves it out, since it serves chains that may change digits.
    Out.Sentence.Title(Capital(std::string(R.Words)) + " on " + std::to_string(M.Chain[0].Digit)) += ": ";
    ChainWalk(M, Out.Sentence);
}

void ChainSentence(const TRuleEntry& R, const TMove& M, const TCellMasks&, TTold& Out)
{
    Out.Sentence.Title(Capital(std::string(R.Words))) += ": ";
    ChainWalk(M, Out.Sentence);
}

// ---------------------------------------------------------------- almost-locked sets

// "r1c1 and r1c2 in row 1 (1, 2 and 4)", "r5c5 (3 and 8)".
std::string SetText(const TCellMasks& Cells, const TCellSet& Set, int Unit)
{
    std::vector<int> cells;
    std::uint16_t digits = 0;
    Set.ForEach([&](int c) {
        cells.push_back(c);
        // The digits of the cells are taken together: 1 and 2 in one cell and 2 and 4 in the other
        // give "1, 2 and 4", three digits for two cells.
        digits = static_cast<std::uint16_t>(digits | Item(Cells, c));
    });
    // The unit is named only for several cells, so Unit is not read for a set of one.
    return CellList(cells) + (cells.size() > 1 ? " in " + UnitName(Unit) : std::string()) + " (" + DigitList(digits) + ")";
}

void SueDeCoqSentence(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    std::uint16_t digits[3] = {};
    std::vector<int> cells[3];
    // Set 0 lies in the crossing, set 1 in the rest of the line, set 2 in the rest of the box. For
    // each one its cells and the union of their digits are gathered.
    for (std::size_t k = 0; k < 3; ++k)
        M.Sets[k].ForEach([&](int c) {
            cells[k].push_back(c);
            digits[k] = static_cast<std::uint16_t>(digits[k] | Item(Cells, c));
        });
    const std::size_t n = cells[0].size() + cells[1].size() + cells[2].size();
    const std::string line = UnitName(M.Units[0]), box = UnitName(M.Units[1]);
    TPhrasing& s = Out.Sentence;
    // The word before the first space of the line's name is taken alone, so "row 3" gives "of the
    // row". The count n stands for cells and digits alike, because the pattern has as many digits
    // as cells.
    s.Title(R.Words) += ": where " + line + " crosses " + box + ", " + CellList(cells[0]) + " hold " +
                        DigitList(digits[0]) + "; with " + CellList(cells[1]) + " of the " +
                        line.substr(0, line.find(' ')) + " (" + DigitList(digits[1]) + ") and " + CellList(cells[2]) +
                        " of the box (" + DigitList(digits[2]) + "), which share no digit, these " +
                        std::to_string(n) + " cells hold " + std::to_string(n) + " digits, each once.";
    // A digit of the crossing that the box set lacks must be used up inside the line, and likewise
    // the other way round. With 1 to 5 in three crossing cells, 1 and 2 in the line cell and 3 and
    // 4 in the box cell, the line loses 1, 2 and 5 and the box loses 3, 4 and 5.
    s.Next() += "So the rest of " + line + " loses " +
                DigitList(static_cast<std::uint16_t>(digits[1] | (digits[0] & ~digits[2]))) + " and the rest of " +
                box + " loses " + DigitList(static_cast<std::uint16_t>(digits[2] | (digits[0] & ~digits[1]))) + ": " +
                Removals(M) + ".";
}

// The cells struck by a move on almost-locked sets: ", which sees every 3
// in both" or ", which see every 3 or 7 in both".
std::string SeeEvery(const TMove& M)
{
    std::uint16_t digits = 0;
    // The digits are collected over all struck cells and joined with "or", since one cell need not
    // lose each of them.
    M.ForEachStruck([&](int, std::uint16_t D) { digits = static_cast<std::uint16_t>(digits | D); });
    return WhichSee(M) + " every " + DigitList(digits, " or ") + " in both";
}

void AlsXzSentence(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    const std::string x = std::to_string(M.Restricted[0]);
    TPhrasing& s = Out.Sentence;
    s.Title(R.Words) += ": " + SetText(Cells, M.Sets[0], M.Units[0]) + " and " + SetText(Cells, M.Sets[1], M.Units[1]) +
                        " each hold one digit more than cells.";
    // A set with one digit more than cells becomes locked as soon as it loses one: two cells with
    // 1, 2 and 4 must hold 1 and 2 once 4 is gone. As x cannot be in both sets, at least one set
    // loses it.
    s.Next() += "Every " + x + " of one sees every " + x + " of the other, so they do not both hold " + x +
                ", and one of them is locked";
    // A second restricted digit of 0 marks the form with one link only; the sentence then ends
    // here.
    if (M.Restricted[1] == 0) {
        s += ": each other digit that both hold is in one of them. " + Capital(Removals(M)) + SeeEvery(M) + ".";
        return;
    }
    const std::string y = std::to_string(M.Restricted[1]);
    // A set without both x and y would have too few digits for its cells, so each set holds
    // exactly one of them and all its other digits. SeeEvery is left out, because a locked set's
    // digits can also leave cells that see only that set.
    s += "; the same goes for " + y + ", so both are locked: each holds all its digits but " + x + " and " + y +
         ", and " + x + " and " + y + " are each in one of them. " + Capital(Removals(M)) + ".";
}

void AlsXyWingSentence(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    // Restricted[0] links the first set to the pivot and Restricted[1] the second one; Sets[2] is
    // the pivot.
    const std::string x = std::to_string(M.Restricted[0]), y = std::to_string(M.Restricted[1]);
    TPhrasing& s = Out.Sentence;
    s.Title(R.Words) += ": " + SetText(Cells, M.Sets[0], M.Units[0]) + ", " + SetText(Cells, M.Sets[1], M.Units[1]) +
                        " and the pivot " + SetText(Cells, M.Sets[2], M.Units[2]) +
                        " each hold one digit more than cells.";
    // If the pivot holds x, the first set lacks x and is locked; if it holds y, the second is. The
    // pivot has only one digit to spare, so one of the two cases must come true.
    s.Next() += "The first and the pivot do not both hold " + x + ", nor the second and the pivot " + y +
                ", for those digits see each other there; the pivot cannot lack both," +
                " so the first or the second is locked, and each other digit that both hold is in one of them. " +
                Capital(Removals(M)) + SeeEvery(M) + ".";
}

void PatternOverlaySentence(const TRuleEntry&, const TMove& M, const TCellMasks&, TTold& Out)
{
    const std::string d = std::to_string(M.Digit);
    // Listed here with "or" after "none uses"; Removals then names the same cells again as the
    // result.
    std::vector<int> cells;
    M.StruckCells().ForEach([&](int c) { cells.push_back(c); });
    Out.Sentence.Title("Pattern overlay on " + d) +=
        ": of the ways to place all nine " + d + "s, one in each row, column and box, on cells that can hold " +
        ADigit(d) + ", and leave room for all nine of each other digit, none uses " + CellList(cells, " or ") +
        ", so " + Removals(M) + ".";
}

// ---------------------------------------------------------------- the forcing chains

// What every branch of a forcing chain does.
std::string Conclusion(const TMove& Move)
{
    // Both forms must contain ", so " right after "in every case": ForcingSentence cuts the text
    // at that place to keep the first half for its stepwise wording.
    if (Move.PlaceCell >= 0)
        return "place " + std::to_string(Move.PlaceDigit) + " in " + CellName(Move.PlaceCell) + " in every case, so " +
               CellName(Move.PlaceCell) + " = " + std::to_string(Move.PlaceDigit) + ".";
    // The first half speaks of the first struck cell only, while Removals covers the whole move.
    const int first = Move.StruckCells().First();
    return "remove " + DigitList(Move.Struck(first)) + " from " + CellName(first) + " in every case, so " +
           Removals(Move) + ".";
}

// ---- a branch step by step

std::string CellList(const TCellSet& Cells)
{
    std::vector<int> cells;
    Cells.ForEach([&](int c) { cells.push_back(c); });
    return CellList(cells);
}

// The words of the patterns a branch went on with, as they were made: a
// pattern's sentence inside a step keeps its parts.
struct TPatternWords {
    std::vector<TPhrasing> Told;

    [[nodiscard]] const TPhrasing* Find(const std::string& Text) const
    {
        // A step carries its pattern only as a string, so the whole text is the key. The pointer
        // is good only until Told grows.
        for (const TPhrasing& p : Told)
            if (p.Text() == Text)
                return &p;
        return nullptr;
    }
};

// Why a step of a branch follows, in brackets.
void StepReason(const TTraceStep& S, const TPatternWords& Patterns, TPhrasing& Out)
{
    using enum TTraceStep::TWhy;
    switch (S.Why) {
    case Peer: Out += "(" + UnitName(S.Unit) + ")"; return;
    case LastDigit: Out += "(only digit left)"; return;
    case LastPlace: Out += "(only place in " + UnitName(S.Unit) + ")"; return;
    case Locked:
        Out += "(" + UnitName(S.Unit) + " holds " + std::to_string(S.Digit) + " only in " + CellList(S.Cells) + ", in " +
               UnitName(S.Other) + ")";
        return;
    case NakedSubset:
        Out += "(" + CellList(S.Cells) + " hold only " + DigitList(S.Digits) + ", in " + UnitName(S.Unit) + ")";
        return;
    case HiddenSubset:
        Out += "(" + DigitList(S.Digits) + " fit only " + CellList(S.Cells) + " in " + UnitName(S.Unit) + ")";
        return;
    case Pattern:
        Out += "(";
        // A pattern that is found is added with its cuts, so it is still read out in parts inside
        // the step. If it is not found, the plain text goes in as one piece.
        if (const TPhrasing* told = Patterns.Find(S.Text))
            Out += *told;
        else
            Out += S.Text;
        Out += ")";
        return;
    case Assumed: return;
    }
}

// Whether two removals say the same but for their cells.
bool SameReason(const TTraceStep& A, const TTraceStep& B)
{
    // Cell is left out on purpose. Needs is compared as well, so two removals with the same words
    // that rest on different steps are not merged.
    return A.Kind == TTraceStep::TKind::Remove && B.Kind == A.Kind && A.Why == B.Why && A.Digit == B.Digit &&
           A.Unit == B.Unit && A.Other == B.Other && A.Cells == B.Cells && A.Digits == B.Digits && A.Needs == B.Needs &&
           A.Text == B.Text;
}

std::string Breakdown(const TContradiction& W)
{
    // What is not an empty cell is read as a unit without a place, so the caller has to rule out
    // kind None first, as Phrases does.
    if (W.Kind == TContradiction::TKind::EmptyCell)
        return CellName(W.Cell) + " has no digit left";
    return UnitName(W.Unit) + " has no place for " + std::to_string(W.Digit);
}

// A branch with each phrase's words in parts, as its sentence tells them.
struct TToldBranch {
    // Phrases runs in step with Branch.Phrases: the same index has the same words, here with their
    // cuts and there as plain text.
    THintBranch Branch;
    std::vector<TPhrasing> Phrases;
};

// The steps of a branch after its assumption as phrases, "a (why)", the
// removals for the same reason told together, and its breakdown last.
void Phrases(const TTrace& T, const TPatternWords& Patterns, TToldBranch& Out)
{
    const std::vector<TTraceStep>& s = T.Steps;
    for (std::size_t k = 0; k < s.size(); ++k) {
        // The assumption is told by the branch's title already.
        if (s[k].Why == TTraceStep::TWhy::Assumed)
            continue;
        const std::string digit = std::to_string(s[k].Digit);
        TPhrasing words;
        THintPhrase p{{}, {s[k]}};
        if (s[k].Kind == TTraceStep::TKind::Place) {
            words += CellName(s[k].Cell) + " is " + digit + " ";
        } else {
            std::vector<int> cells{s[k].Cell};
            // Only removals next to each other are gathered, and k moves along with them. If 5
            // leaves r1c2 and then r1c3 through the same lock, the phrase begins "r1c2 and r1c3
            // are not 5", and both steps are kept in p.
            while (k + 1 < s.size() && SameReason(s[k], s[k + 1])) {
                p.Steps.push_back(s[++k]);
                cells.push_back(s[k].Cell);
            }
            words += CellList(cells) + (cells.size() == 1 ? " is not " : " are not ") + digit + " ";
        }
        // After a merged run k stands at its last step, whose reason is the same as the first
        // one's.
        StepReason(s[k], Patterns, words);
        p.Text = words.Text();
        Out.Branch.Phrases.push_back(std::move(p));
        Out.Phrases.push_back(std::move(words));
    }
    // The breakdown follows from the steps but is none of them, so its phrase has an empty list of
    // steps.
    if (T.Breakdown.Kind != TContradiction::TKind::None) {
        TPhrasing words;
        words += Breakdown(T.Breakdown);
        Out.Branch.Phrases.push_back({words.Text(), {}});
        Out.Phrases.push_back(std::move(words));
    }
}

// "a (why); then b (why); ..."
TPhrasing Steps(const TToldBranch& B)
{
    TPhrasing steps;
    for (std::size_t k = 0; k < B.Phrases.size(); ++k) {
        // A branch without phrases gives an empty text, which ForcingSentence tests for.
        if (k > 0)
            steps.Then();
        steps += B.Phrases[k];
    }
    return steps;
}

// Declared ahead because the calls go round: the table behind Tell holds the forcing chains'
// functions, and these reach NextPattern, which calls Tell.
void Tell(TRuleId Rule, const TMove& Move, const TCellMasks& Cells, TTold& Out);

// The patterns a branch goes on with where the basic rules stop, as the
// forcing chains use them: the first that applies, told in its own words,
// which Patterns keeps with their parts.
bool NextPattern(const TCellMasks& Cells, TFurtherStep& Step, TPatternWords& Patterns)
{
    // One record for each thread, used again by the next call, so whatever Step needs is copied
    // out of it below.
    static thread_local TMove move;
    const TRuleEntry* pattern = FirstPattern(Cells, move);
    if (!pattern)
        return false;
    move.ForEachStruck([&](int c, std::uint16_t d) { Item(Step.Gone, c) = d; });
    // The recorder takes a pattern's result only as removals, so a placement is passed on as the
    // loss of the cell's other digits: with 3, 5 and 8 in the cell and 5 placed, 3 and 8 go.
    if (move.PlaceCell >= 0)
        Item(Step.Gone, move.PlaceCell) =
            static_cast<std::uint16_t>(Item(Cells, move.PlaceCell) & ~(1U << move.PlaceDigit));
    // The cells whose earlier losses make the pattern possible. Cells that only lose digits
    // through it are taken out, as it does not rest on them; shaded cells are added last and so
    // count even if they are struck.
    Step.Basis = (move.MarkedCells() - move.StruckCells()) | move.Shaded;
    // With a digit set, only the removals of that digit count as needs of the step; with 0, the
    // basis cells' other losses count too.
    Step.Digit = move.Digit;
    TTold told;
    Tell(pattern->Id, move, Cells, told);
    told.Sentence.DropStop();
    // Copied before the sentence is moved into Patterns, because StepReason later finds the
    // sentence by this very text. A pattern met again in another branch is stored once.
    Step.Text = told.Sentence.Text();
    if (!Patterns.Find(Step.Text))
        Patterns.Told.push_back(std::move(told.Sentence));
    return true;
}

// What the branches of a forcing chain lead to: the move's change.
TTraceGoal GoalOf(const TMove& M)
{
    TTraceGoal goal;
    goal.PlaceCell = M.PlaceCell;
    goal.PlaceDigit = M.PlaceDigit;
    // If a move both places and strikes, the placement decides alone: Reached and Needed look at
    // the removals only when PlaceCell is negative.
    M.ForEachStruck([&](int c, std::uint16_t d) { Item(goal.Remove, c) = d; });
    return goal;
}

TTraceStep Assumption(int Cell, int Digit, bool False)
{
    // Why stays at its default, Assumed, and Needs stays empty. By the first, Phrases leaves the
    // step out; by the second, the walk back in Needed ends here.
    TTraceStep s;
    s.Kind = False ? TTraceStep::TKind::Remove : TTraceStep::TKind::Place;
    s.Cell = Cell;
    s.Digit = Digit;
    return s;
}

// Follows Given to Goal (none: a breakdown) into a branch titled Title;
// false when the rules the words know cannot.
bool Follow(const TCellMasks& Cells, std::string Title, std::vector<TTraceStep> Given, const TTraceGoal& Goal,
            bool WithPatterns, bool MustBreak, TPatternWords& Patterns, std::vector<TToldBranch>& Out)
{
    TTrace trace;
    TFurther further;
    // Without patterns the function stays empty and the recorder skips it. It holds Patterns by
    // reference, which is enough because it is used only inside the TraceOn call below.
    if (WithPatterns)
        further = [&Patterns](const TCellMasks& On, TFurtherStep& Step) { return NextPattern(On, Step, Patterns); };
    // With MustBreak a branch that merely reaches its goal counts as a failure, since the argument
    // needs a contradiction.
    if (!TraceOn(Cells, Given, Goal, trace, further) ||
        (MustBreak && trace.Breakdown.Kind == TContradiction::TKind::None))
        return false;
    // Given is moved only now, after the trace has read it; the branch keeps the assumptions as
    // they were handed in, even those no step needed.
    TToldBranch b{{std::move(Title), std::move(Given), {}, trace.Breakdown}, {}};
    Phrases(trace, Patterns, b);
    Out.push_back(std::move(b));
    return true;
}

// The branches of the forcing chains step by step.
bool ForcingBranches(TRuleId Rule, const TMove& M, const TCellMasks& Cells, std::vector<TToldBranch>& Out)
{
    using enum TRuleId;
    // Shared by the branches of one chain, so a pattern that turns up in two of them is kept once.
    TPatternWords patterns;
    switch (Rule) {
    case CellForcingChain:
    case UnitForcingChain:
        // The bits mean different things: in a cell chain bit k is digit k, 1 to 9; in a unit
        // chain it is the k-th member of the unit, 0 to 8. The loop to 9 covers both. Bits 4 and 5
        // in a cell chain on r4c2 give the branches "If r4c2 is 4" and "If r4c2 is 5".
        for (int k = 0; k < 10; ++k) {
            if (!(M.Branches & (1U << k)))
                continue;
            const int cell = Rule == CellForcingChain
                                 ? M.AssumeCell
                                 : Item(Item(UnitMembers, M.AssumeUnit), k);
            const int digit = Rule == CellForcingChain ? k : M.AssumeDigit;
            // MustBreak is false: a branch may reach the goal or break down, as a case that cannot
            // be leaves the conclusion to the others. The first one that does neither fails the
            // whole chain; branches already in Out are then ignored by the callers.
            if (!Follow(Cells, "If " + CellName(cell) + " is " + std::to_string(digit), {Assumption(cell, digit, false)},
                        GoalOf(M), true, false, patterns, Out))
                return false;
        }
        return true;
    case ContradictionChain:
        // The empty goal can never be reached, so the trace succeeds only with a breakdown.
        return Follow(Cells,
                      "If " + CellName(M.AssumeCell) + " were " + (M.AssumeFalse ? "not " : "") +
                          std::to_string(M.AssumeDigit),
                      {Assumption(M.AssumeCell, M.AssumeDigit, M.AssumeFalse)}, {}, true, true, patterns, Out);
    case NestedContradiction: {
        // Each inner assumption with the outer one and the digits ruled out
        // before it, then the outer one with all of them ruled out.
        std::vector<TTraceStep> before{Assumption(M.AssumeCell, M.AssumeDigit, false)};
        const std::string outer = "If " + CellName(M.AssumeCell) + " were " + std::to_string(M.AssumeDigit);
        for (int i = 0; i < M.InnerCount; ++i) {
            const TInnerContradiction& s = Item(M.Inner, i);
            // A copy, because the inner assumption must not stay for the next round; only its
            // opposite goes into before, once it has been refuted. With inner assumptions A and B
            // the traces start from outer and A, then outer, not A and B, and last outer, not A
            // and not B.
            std::vector<TTraceStep> inner = before;
            inner.push_back(Assumption(s.Cell, s.Digit, false));
            if (!Follow(Cells, "If " + CellName(s.Cell) + " were " + std::to_string(s.Digit) + " as well", inner, {},
                        false, true, patterns, Out))
                return false;
            before.push_back(Assumption(s.Cell, s.Digit, true));
        }
        // The last branch carries the outer assumption and the refuted digits together. Its title
        // points back to these, or names the outer assumption when there are none.
        return Follow(Cells, M.InnerCount > 0 ? "Then, without those" : outer, before, {}, false, true, patterns,
                      Out);
    }
    default: return false;
    }
}

// The branches as the hint hands them out, their words in parts left behind.
void KeepBranches(std::vector<TToldBranch>& Told, TTold& Out)
{
    Out.Stepwise = true;
    Out.Branches.reserve(Told.size());
    // The branches are moved out, so Told is spent after this; the callers finish their sentence
    // from it first.
    for (TToldBranch& b : Told)
        Out.Branches.push_back(std::move(b.Branch));
}

std::string Outcome(const TMove& Move)
{
    return Move.PlaceCell >= 0 ? CellName(Move.PlaceCell) + " = " + std::to_string(Move.PlaceDigit) : Removals(Move);
}

// A cell or unit forcing chain: its title and the rest of its head, then
// where the words can tell them its branches step by step, "If r4c2 is 4,
// a; then b. If r4c2 is 5, ... . So ...". The summary leaves the steps out.
void ForcingSentence(TRuleId Rule, const std::string& Title, const std::string& Head, const TMove& M,
                     const TCellMasks& Cells, TTold& Out)
{
    TPhrasing& s = Out.Sentence;
    s.Title(Title) += Head;
    std::vector<TToldBranch> branches;
    std::string conclusion = Conclusion(M);
    // On failure the sentence is just title, head and conclusion. Stepwise stays false, so
    // MakeHintWords uses the same text as the summary.
    if (!ForcingBranches(Rule, M, Cells, branches)) {
        s += conclusion;
        return;
    }
    // Made before the conclusion is shortened, so the summary ends with the result.
    Out.Summary = Title + Head + conclusion;
    // "place 5 in r1c1 in every case, so r1c1 = 5." is cut to "place 5 in r1c1 in every case":
    // with the branches told in full, the result is stated once, after them.
    conclusion.resize(conclusion.find(", so "));
    s += conclusion + ".";
    for (const TToldBranch& b : branches) {
        s.Next() += b.Branch.Title + ", ";
        const TPhrasing steps = Steps(b);
        // No phrase is left when the goal follows from the assumption alone, as when the branch's
        // own digit is the one placed or takes away the struck ones in its cell.
        if (steps.Text().empty())
            s += "it holds no other digit";
        else
            s += steps;
        // Which ending fits depends on the branch: one that broke down is closed as impossible,
        // one that reached the goal just ends.
        s += b.Branch.Breakdown.Kind != TContradiction::TKind::None ? ", so it cannot be." : ".";
    }
    s.Next() += "So " + Outcome(M) + ".";
    KeepBranches(branches, Out);
}

void CellForcingSentence(const TRuleEntry&, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    // In a cell chain the bits of Branches are digits, so the mask can be listed as it is.
    ForcingSentence(TRuleId::CellForcingChain, "Cell forcing chain on " + CellName(M.AssumeCell),
                    ": whether it is " + DigitList(M.Branches, " or ") + ", the rules then ", M, Cells, Out);
}

void UnitForcingSentence(const TRuleEntry&, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    std::vector<std::string> places;
    // In a unit chain the bits are positions within the unit, so each one is turned into its
    // cell's name.
    for (int k = 0; k < 9; ++k)
        if (M.Branches & (1U << k))
            places.push_back(CellName(Item(Item(UnitMembers, M.AssumeUnit), k)));
    ForcingSentence(TRuleId::UnitForcingChain,
                    "Unit forcing chain on " + std::to_string(M.AssumeDigit) + " in " + UnitName(M.AssumeUnit),
                    ": wherever it goes there (" + Join(places, " or ") + "), the rules then ", M, Cells, Out);
}

std::string Why(const TContradiction& W)
{
    // The phrases are worded to follow "the rules would ". Kind None gets a general phrase, so
    // that the sentence is complete without a known breakdown.
    switch (W.Kind) {
    case TContradiction::TKind::EmptyCell: return "leave " + CellName(W.Cell) + " without a digit";
    case TContradiction::TKind::NoPlace: return "leave " + UnitName(W.Unit) + " no place for " + std::to_string(W.Digit);
    case TContradiction::TKind::None: break;
    }
    return "contradict themselves";
}

void ContradictionSentence(const TRuleEntry&, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    const std::string cell = CellName(M.AssumeCell), digit = std::to_string(M.AssumeDigit);
    const std::string title = "Forcing chain";
    const std::string head = ": if " + cell + " were " + (M.AssumeFalse ? "not " : "") + digit + ", the rules would ";
    // The result is the opposite of the assumption: if "not 5" breaks down, the cell is 5; if 5
    // breaks down, 5 leaves the cell.
    const std::string outcome = M.AssumeFalse ? cell + " = " + digit : digit + " leaves " + cell;
    TPhrasing& s = Out.Sentence;
    s.Title(title) += head;
    std::vector<TToldBranch> branch;
    if (!ForcingBranches(TRuleId::ContradictionChain, M, Cells, branch)) {
        // Without traced steps the only breakdown known is the one the move itself recorded. It
        // can differ from the one the words would reach on their own way.
        s += Why(M.Why) + ", so " + outcome + ".";
        return;
    }
    // The summary names the breakdown the steps reach.
    const std::string why = Why(branch.front().Branch.Breakdown);
    Out.Summary = title + head + why + ", so " + outcome + ".";
    s += why + ": ";
    // ForcingBranches makes a single branch for this rule, so the front one is the whole story.
    s += Steps(branch.front());
    (s += ".").Next() += "So " + outcome + ".";
    KeepBranches(branch, Out);
}

void NestedSentence(const TRuleEntry&, const TMove& M, const TCellMasks& Cells, TTold& Out)
{
    const std::string cell = CellName(M.AssumeCell), digit = std::to_string(M.AssumeDigit);
    // The summary names the breakdowns the steps reach.
    std::vector<TToldBranch> branches;
    std::vector<TContradiction> why;
    const bool stepwise = ForcingBranches(TRuleId::NestedContradiction, M, Cells, branches);
    if (stepwise) {
        // Either way the list gets the inner breakdowns in their order and the outer one last,
        // InnerCount + 1 in all. The loop over the inner ones and why.back() below depend on that.
        for (const TToldBranch& b : branches)
            why.push_back(b.Branch.Breakdown);
    } else {
        for (int i = 0; i < M.InnerCount; ++i)
            why.push_back(Item(M.Inner, i).Why);
        why.push_back(M.Why);
    }
    const std::string title = "Nested forcing chain";
    std::string head = ": if " + cell + " were " + digit + ", ";
    for (int i = 0; i < M.InnerCount; ++i) {
        const TInnerContradiction& s = Item(M.Inner, i);
        head += CellName(s.Cell) + " could not be " + std::to_string(s.Digit) + ", since with both the rules would " +
                Why(Item(why, i)) + "; ";
    }
    // With no inner contradictions the "and then" has nothing to follow, so the clause starts
    // plainly.
    head += (M.InnerCount > 0 ? "and then the rules would " : "the rules would ") + Why(why.back()) + ".";
    const std::string outcome = "So " + digit + " leaves " + cell + ".";
    TPhrasing& s = Out.Sentence;
    s.Title(title) += head;
    if (!stepwise) {
        s.Next() += outcome;
        return;
    }
    // The space is written out here; in the sentence it comes from Next, which also makes the cut.
    Out.Summary = title + head + " " + outcome;
    for (const TToldBranch& b : branches) {
        s.Next() += b.Branch.Title + ", ";
        // A stepwise nested chain has had each of its branches end in a breakdown, so no ending
        // has to be chosen as in ForcingSentence; the full stop is enough.
        s += Steps(b);
        s += ".";
    }
    s.Next() += outcome;
    KeepBranches(branches, Out);
}

// ---------------------------------------------------------------- the words' table

struct TRuleSentence {
    TRuleId Id;
    TSentence Sentence;
};

// One entry for each entry of the rule table, in its order.
constexpr TRuleSentence Sentences[] = {
    {TRuleId::ClearValueFromPeers, &ClearValueSentence},
    {TRuleId::CrossHatchBox, &CrossHatchSentence},
    {TRuleId::OnlyPlaceInUnit, &OnlyPlaceSentence},
    {TRuleId::LastEmptyCell, &LastEmptyCellSentence},
    {TRuleId::OnlyPossibleDigit, &OnlyPossibleDigitSentence},
    {TRuleId::SwitchToCandidates, &SwitchRuleSentence},
    {TRuleId::FullSegmentLine, &FullSegmentSentence},
    {TRuleId::LockedInBox, &LockedSentence},
    {TRuleId::LockedInBand, &LockedInBandSentence},
    {TRuleId::LockedInLine, &LockedSentence},
    {TRuleId::HiddenSubset, &HiddenSubsetSentence},
    {TRuleId::NakedSubset, &NakedSubsetSentence},
    {TRuleId::XWing, &FishSentence},
    {TRuleId::Skyscraper, &TwoLinksSentence},
    {TRuleId::TwoStringKite, &TwoLinksSentence},
    {TRuleId::EmptyRectangle, &EmptyRectangleSentence},
    {TRuleId::FinnedXWing, &FinnedFishSentence},
    {TRuleId::Swordfish, &FishSentence},
    {TRuleId::FinnedSwordfish, &FinnedFishSentence},
    {TRuleId::Jellyfish, &FishSentence},
    {TRuleId::XYWing, &XYWingSentence},
    {TRuleId::XYZWing, &XYZWingSentence},
    {TRuleId::WWing, &WWingSentence},
    {TRuleId::ColourTrap, &ColourTrapSentence},
    {TRuleId::ColourWrap, &ColourWrapSentence},
    {TRuleId::FinnedJellyfish, &FinnedFishSentence},
    {TRuleId::XChain, &XChainSentence},
    {TRuleId::XYChain, &ChainSentence},
    {TRuleId::SueDeCoq, &SueDeCoqSentence},
    {TRuleId::AlsXz, &AlsXzSentence},
    {TRuleId::AlsXyWing, &AlsXyWingSentence},
    {TRuleId::AlternatingChain, &ChainSentence},
    {TRuleId::AlsChain, &ChainSentence},
    {TRuleId::PatternOverlay, &PatternOverlaySentence},
    {TRuleId::CellForcingChain, &CellForcingSentence},
    {TRuleId::UnitForcingChain, &UnitForcingSentence},
    {TRuleId::ContradictionChain, &ContradictionSentence},
    {TRuleId::NestedContradiction, &NestedSentence},
};

constexpr bool SentencesFollowTheRuleTable()
{
    // Compared first, so that the loop cannot read past the end of Sentences.
    if (std::size(Sentences) != RuleTable.size())
        return false;
    // Tell uses one index for both tables, so an entry out of place would give a rule another
    // rule's words. As this runs at compile time, a new rule without a sentence stops the build.
    for (std::size_t n = 0; n < RuleTable.size(); ++n)
        if (Sentences[n].Id != RuleTable[n].Id)
            return false;
    return true;
}
static_assert(SentencesFollowTheRuleTable(), "every rule of the rule table has its sentence, in the table's order");

// A step of the eleven rules told by what it changed.
std::string ChangeSentence(const TRuleEntry& Rule, const TMove& M, const TCellMasks& Before)
{
    const std::string words(Rule.Words);
    // Only rules of the placement kind are told as a placement. Another rule that fills a cell
    // goes on below and is told by the digits the cell lost.
    if (Rule.Kind == TRuleKind::Placement && M.PlaceCell >= 0)
        return CellName(M.PlaceCell) + " = " + std::to_string(M.PlaceDigit) + " (" + words + ").";
    // What left each cell: the struck digits, and those of a placement's cell.
    TCellMasks lost{};
    M.StruckCells().ForEach([&](int c) { Item(lost, c) = M.Struck(c); });
    // Written after the struck digits and in their place: Before is the grid ahead of the move, so
    // what the cell held besides the placed digit is its full loss.
    if (M.PlaceCell >= 0)
        Item(lost, M.PlaceCell) = static_cast<std::uint16_t>(
            Item(Before, M.PlaceCell) & ~DigitBit(M.PlaceDigit));
    std::string text;
    // Grouped by digit as in Removals, but joined with semicolons and with the placed cell's
    // losses included: 5 placed in r1c1 out of 3, 5 and 8 gives "3 leaves r1c1; 8 leaves r1c1" and
    // the rule's name.
    for (int d = 1; d <= 9; ++d) {
        std::vector<int> cells;
        for (int c = 0; c < CellCount; ++c)
            if (Item(lost, c) & DigitBit(d))
                cells.push_back(c);
        if (cells.empty())
            continue;
        if (!text.empty())
            text += "; ";
        text += std::to_string(d) + " leaves " + CellList(cells);
    }
    return text + " (" + words + ").";
}

void Tell(TRuleId Rule, const TMove& Move, const TCellMasks& Cells, TTold& Out)
{
    // The ids count from 1 in the order of the table, so the entry is one below the id. None has
    // no entry and must be sorted out before the call, as MakeHintWords does.
    const auto n = static_cast<std::size_t>(static_cast<int>(Rule) - 1);
    Sentences[n].Sentence(RuleTable[n], Move, Cells, Out);
}

} // namespace

std::string_view THintWords::AfterTitle() const
{
    // When the title opens the summary, exactly its length is skipped. The view points into
    // Summary, so it is good only while this object lives and Summary is not changed.
    return TitleOpensSummary ? std::string_view(Summary).substr(Title.size()) : std::string_view(Summary);
}

void MakeHintWords(TRuleId Rule, const TMove& Move, const TCellMasks& Cells, THintWords& Out)
{
    // Only a stepwise hint sets branches, so those of an earlier hint in the same Out have to go
    // first.
    Out.Branches.clear();
    if (Rule == TRuleId::None) {
        Out.Title.clear();
        Out.TitleOpensSummary = false;
        Out.Summary.clear();
        Out.Sentence.clear();
        Out.Parts.clear();
        return;
    }
    // Made in the same space hint after hint.
    static thread_local TTold told;
    // The object still holds the last hint's leftovers. A pattern told inside a branch gets a
    // TTold of its own in NextPattern, so the nested Tell does not write into this one.
    told.Clear();
    Tell(Rule, Move, Cells, told);
    TPhrasing& s = told.Sentence;
    // Noted for AfterTitle: a title made from the rule's name below does not stand in the text, so
    // nothing may be cut off for it.
    Out.TitleOpensSummary = s.Titled();
    if (Out.TitleOpensSummary) {
        s.TitleInto(Out.Title);
    } else if (Rule == TRuleId::SwitchToCandidates) {
        Out.Title.assign("Switch to candidates");
    } else {
        Out.Title.assign(RuleEntry(Rule).Words);
        Out.Title = Capital(std::move(Out.Title));
    }
    // Has to come before SwapText, which hands the text away and drops the cuts.
    s.PartsInto(Out.Parts);
    if (told.Stepwise) {
        // Swapped, not copied: told gets the old contents of Out in exchange and clears them at
        // the next hint.
        Out.Summary.swap(told.Summary);
        Out.Branches.swap(told.Branches);
    } else {
        // Without steps the summary is the sentence itself, copied while the text is still here.
        Out.Summary.assign(s.Text());
    }
    s.SwapText(Out.Sentence);
}

THintWords HintWords(TRuleId Rule, const TMove& Move, const TCellMasks& Cells)
{
    THintWords words;
    MakeHintWords(Rule, Move, Cells, words);
    return words;
}

std::string HintSentence(TRuleId Rule, const TMove& Move, const TCellMasks& Cells)
{
    return HintWords(Rule, Move, Cells).Sentence;
}

std::string ShortSentence(TRuleId Rule, const TMove& Move)
{
    if (Rule == TRuleId::None)
        return {};
    if (Rule == TRuleId::SwitchToCandidates)
        return SwitchSentence();
    // A placement is told by cell and digit alone, without the digits it strikes; other moves by
    // their removals. No grid is needed, which sets this apart from the full sentence.
    const std::string change = Move.PlaceCell >= 0
                                   ? CellName(Move.PlaceCell) + " = " + std::to_string(Move.PlaceDigit)
                                   : Removals(Move);
    return change + " (" + std::string(RuleEntry(Rule).Words) + ").";
}

std::string HintSummary(TRuleId Rule, const TMove& Move, const TCellMasks& Cells)
{
    return HintWords(Rule, Move, Cells).Summary;
}

std::vector<THintBranch> HintBranches(TRuleId Rule, const TMove& Move, const TCellMasks& Cells)
{
    return HintWords(Rule, Move, Cells).Branches;
}

std::string StepSentence(TRuleId Rule, const TMove& Move, const TCellMasks& Before)
{
    if (Rule == TRuleId::None)
        return {};
    if (Rule == TRuleId::SwitchToCandidates)
        return SwitchSentence();
    // The advanced sentences quote the digits of cells, so they are given the grid as it was
    // before the move.
    if (IsAdvancedRule(Rule))
        return HintWords(Rule, Move, Before).Sentence;
    return ChangeSentence(RuleEntry(Rule), Move, Before);
}

std::string SwitchSentence()
{
    return "No digit can be placed from the values alone any more: every empty cell gets its candidates.";
}

void ExplainLine(int Move, const std::string& Sentence, std::string& Out)
{
    // Adds to Out without clearing it, so a whole solution can be gathered line by line; the third
    // move gives "move 3: ", its sentence and a line break.
    Out += "move ";
    Out += std::to_string(Move);
    Out += ": ";
    Out += Sentence;
    Out += '\n';
}

// The sentences' own names, handed out.
namespace phrase {
// The brenlow:: in front is needed: inside this namespace the bare name would find the function
// being defined, which would then call itself.
std::string CellName(int Cell) { return brenlow::CellName(Cell); }
std::string UnitName(int Unit) { return brenlow::UnitName(Unit); }
std::string Lines(std::uint32_t Units) { return brenlow::Lines(Units); }
std::string Join(const std::vector<std::string>& Items, const char* Last) { return brenlow::Join(Items, Last); }
std::string DigitList(std::uint16_t Mask, const char* Last) { return brenlow::DigitList(Mask, Last); }
std::string CellList(const TCellSet& Cells, const char* Last)
{
    // The inner function takes a list, so the cells of the set are copied out in the order ForEach
    // visits them.
    std::vector<int> cells;
    Cells.ForEach([&](int c) { cells.push_back(c); });
    return brenlow::CellList(cells, Last);
}
std::string Capital(std::string Text) { return brenlow::Capital(std::move(Text)); }
std::string ADigit(int Digit) { return brenlow::ADigit(std::to_string(Digit)); }
std::string Subset(std::size_t N) { return brenlow::Subset(N); }
std::string NodeName(const TChainNode& Node) { return brenlow::NodeName(Node); }
std::string SetText(const TCellMasks& Cells, const TCellSet& Set, int Unit)
{
    return brenlow::SetText(Cells, Set, Unit);
}
} // namespace phrase

} // namespace brenlow
