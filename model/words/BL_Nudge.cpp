/*
 * Turns a found move into a nudge, a hint that stops short of telling the move itself. MakeNudge
 * finds the rule's entry in the table Nudges. At level 1 it calls the entry's Look, which gives a
 * "Look for ..." sentence and an area to shade. Above that, Clues first copies what makes the move
 * into the marks, and then the entry's Clue words it and may add marks. The functions share no
 * state: each reads the move's slots (Units, Cells, Sets, Chain), and what a slot holds depends on
 * the rule, so a Look or Clue fits only the rules it is listed with.
 */
#include "BL_Nudge.h"

#include "BL_Explain.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace brenlow {

using namespace geometry;
using namespace phrase;

namespace {

// ---------------------------------------------------------------- cells and words

std::string Digit(int D) { return std::to_string(D); }

// "a Skyscraper", "an X-Wing", "an ALS-XZ".
std::string A(std::string_view Words)
{
    // Goes by the first letter alone. X counts as a vowel because it is spoken "ex", so "X-Wing"
    // and "XY-chain" take "an" while "Skyscraper" takes "a". Empty words fall back to a blank,
    // which is not in the list, and get "a ".
    const char first = Words.empty() ? ' ' : Words[0];
    const bool an = std::string_view("aeiouAEIOUX").find(first) != std::string_view::npos;
    return (an ? "an " : "a ") + std::string(Words);
}

// A negative unit means there is none and gives the empty set, so a Look can join two units' cells
// without testing either.
TCellSet CellsOf(int Unit) { return Unit >= 0 ? UnitCells[Unit] : TCellSet(); }

// The boxes that hold the cells of Cells, whole.
TCellSet BoxesOf(const TCellSet& Cells)
{
    // A union, so several cells of one box add that box once: r1c1, r2c2 and r5c5 give 18 cells,
    // not 27.
    TCellSet boxes;
    Cells.ForEach([&](int c) { boxes |= UnitCells[FirstBoxUnit + BoxOf(c)]; });
    return boxes;
}

// The cells the move changes: the cell it places a digit in, those it strikes digits from.
TCellSet ChangedCells(const TMove& M)
{
    TCellSet cells = M.StruckCells();
    // Cell 0 is a real cell, so "no placement" has to be a negative number and the test is >= 0,
    // not != 0.
    if (M.PlaceCell >= 0)
        cells.Add(M.PlaceCell);
    return cells;
}

// Every cell the move marks or changes: the boxes of these are the area of
// a rule without a unit of its own.
TCellSet BoxesOfTheMove(const TMove& M) { return BoxesOf(M.MarkedCells() | ChangedCells(M)); }

// The cells of the lines of Units (bit u for unit u).
TCellSet LinesCells(std::uint32_t Units)
{
    TCellSet cells;
    // Stops before the boxes: a box bit in Units is passed over.
    for (int u = 0; u < FirstBoxUnit; ++u)
        if (Units & (1U << u))
            cells |= UnitCells[u];
    return cells;
}

// The three lines of the band (rows or columns) of line Line, as unit bits.
std::uint32_t BandOf(int Line)
{
    // The integer division rounds down to the band's first line. Row 5 is unit 4: 3 * (4 / 3) = 3,
    // and 7 << 3 sets bits 3, 4 and 5, rows 4 to 6. A column is first counted from 0 and the
    // offset put back afterwards. Line must be a row or a column, not a box.
    const int first = Line < FirstColumnUnit ? 3 * (Line / 3) : FirstColumnUnit + 3 * ((Line - FirstColumnUnit) / 3);
    return 7U << first;
}

// The cells with reasons, in grid order, and all their digits together.
struct TReasons {
    // For a subset these are its cells, so their count is its size, and Digits is the union of
    // what they hold: reasons 2 5, 2 7 and 5 7 in three cells give a count of 3 and the digits 2,
    // 5 and 7.
    TCellSet Cells;
    std::uint16_t Digits = 0;

    explicit TReasons(const TMove& M)
    {
        // MarkedCells may also give cells that carry links alone; their reasons are 0 and they
        // stay out.
        M.MarkedCells().ForEach([&](int c) {
            if (const std::uint16_t r = M.Reasons(c); r != 0) {
                Cells.Add(c);
                Digits = static_cast<std::uint16_t>(Digits | r);
            }
        });
    }
};

// ---------------------------------------------------------------- the levels, rule by rule

// Level 1: the words, and the area into Area.
using TLook = std::string (*)(const TRuleEntry& Rule, const TMove& M, const TCellMasks& Cells, TCellSet& Area);
// Level 2: the words; Marks holds what makes the move, for the rule to add to.
using TClue = std::string (*)(const TRuleEntry& Rule, const TMove& M, const TCellMasks& Cells, TMove& Marks);

// ---- the eleven rules and the switch

std::string ClearValueLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = M.Shaded; // the value's units that still hold it elsewhere
    return "Look for a value that is still a candidate in its row, column or box.";
}

std::string ClearValueClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    // Cells[0] is the cell that holds the value, and Digit the value.
    const std::string v = Digit(M.Digit);
    return CellName(M.Cells[0]) + " is " + v + ", and " + v + " is still a candidate in its row, column or box.";
}

// Cross-hatching and the only place in a unit: the unit and the digit.
std::string OnlyPlaceClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    // Names the unit and the digit but not the cell. Clues keeps that cell's reason out of the
    // marks too, so the last step is left to the player.
    return Capital(UnitName(M.Units[0])) + " has only one place for " + Digit(M.PlaceDigit) + ".";
}

std::string CrossHatchLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = CellsOf(M.Units[0]);
    return "Look for a hidden single in " + UnitName(M.Units[0]) + ".";
}

// Marks already has the move's own shading from Clues, so an empty Shaded here means that the move
// shaded nothing.
std::string CrossHatchClue(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TMove& Marks)
{
    // A box whose other cells all hold values needs no line to rule them
    // out: the box itself shows where to look.
    if (Marks.Shaded.Empty())
        Marks.ShadeUnit(M.Units[0]);
    return OnlyPlaceClue(R, M, Cells, Marks);
}

std::string OnlyPlaceLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = CellsOf(M.Units[0]);
    return "Look for a hidden single among the candidates of " + UnitName(M.Units[0]) + ".";
}

std::string LastEmptyCellLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = CellsOf(M.Units[0]);
    return "Look for the last empty cell of " + UnitName(M.Units[0]) + ".";
}

// Clues has left out the reason of the cell to fill. The reasons added here must not bring it
// back, so they go only to cells whose mask is a single digit, the ones that count as holding a
// value.
std::string LastEmptyCellClue(const TRuleEntry&, const TMove& M, const TCellMasks& Cells, TMove& Marks)
{
    // The unit's eight values are its reasons.
    for (const int c : UnitMembers[M.Units[0]])
        if (IsSingleBit(Item(Cells, c)))
            Marks.SetReason(c, Item(Cells, c));
    return Capital(UnitName(M.Units[0])) + " already holds eight digits: its one empty cell takes the ninth.";
}

std::string OnlyPossibleDigitLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    // The rule rests on a row, a column and a box together. The box is taken as the area: nine
    // cells, among them the one to fill, which the words do not name. PlaceCell must be set, as
    // the box is worked out from it.
    const int box = FirstBoxUnit + BoxOf(M.PlaceCell);
    Area = CellsOf(box);
    return "Look for a cell with only one possible digit in " + UnitName(box) + ".";
}

std::string OnlyPossibleDigitClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    // The reverse of OnlyPlaceClue: the cell is named, its digit is not.
    return "The row, column and box of " + CellName(M.PlaceCell) + " already hold eight different digits.";
}

// The switch gives every empty cell its candidates: they are the area.
TCellSet EmptyCells(const TCellMasks& Cells)
{
    // A mask of exactly one digit is read as a value; a cell with any other mask counts as empty.
    TCellSet empty;
    for (int c = 0; c < CellCount; ++c)
        if (!IsSingleBit(Item(Cells, c)))
            empty.Add(c);
    return empty;
}

std::string SwitchLook(const TRuleEntry&, const TMove&, const TCellMasks& Cells, TCellSet& Area)
{
    Area = EmptyCells(Cells);
    return "The values give no more singles: the candidates come next.";
}

std::string SwitchClue(const TRuleEntry&, const TMove&, const TCellMasks& Cells, TMove& Marks)
{
    // Replaces the shading that Clues copied from the move instead of adding to it, so the marks
    // show the same area as the Look.
    Marks.Shaded = EmptyCells(Cells);
    return SwitchSentence();
}

std::string FullSegmentLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    // Widened from the move's line to its whole band: for row 5 the words say rows 4, 5 and 6 and
    // leave open which of them it is.
    const std::uint32_t band = BandOf(M.Units[0]);
    Area = LinesCells(band);
    return "Look for a full segment in " + Lines(band) + ".";
}

std::string FullSegmentClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    // Units[0] is the line and Units[2] the box where its cells are all values; Cells[0] is the
    // cell that already holds the digit.
    const std::string d = Digit(M.Digit);
    return "The cells of " + UnitName(M.Units[0]) + " in " + UnitName(M.Units[2]) + " are all values, none of them " +
           d + ", and " + CellName(M.Cells[0]) + " is " + d + ".";
}

// Locked in a box or in a line: the area is both units.
std::string LockedInBoxLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    // Units[0] is the unit that holds the digit and Units[1] the one its places are confined to.
    // LockedInLineLook keeps the same order, which is why LockedClue can serve both rules.
    Area = CellsOf(M.Units[0]) | CellsOf(M.Units[1]);
    return "Look for a digit that " + UnitName(M.Units[0]) + " holds on one line only.";
}

std::string LockedInLineLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = CellsOf(M.Units[0]) | CellsOf(M.Units[1]);
    return "Look for a digit that " + UnitName(M.Units[0]) + " holds inside one box only.";
}

// "Box 2 holds 4 only in row 3.", "Row 3 holds 4 only in box 2."
std::string LockedClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    return Capital(UnitName(M.Units[0])) + " holds " + Digit(M.Digit) + " only in " + UnitName(M.Units[1]) + ".";
}

std::string LockedInBandLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    const std::uint32_t band = BandOf(M.Units[0]);
    Area = LinesCells(band);
    // Units[0] is a line here, so its number alone tells rows from columns.
    const char* lines = M.Units[0] < FirstColumnUnit ? " rows." : " columns.";
    return "Look for a digit that two boxes of " + Lines(band) + " hold on the same two" + lines;
}

std::string LockedInBandClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    // The reasons outside the box that loses the digit: two boxes, two lines.
    const bool rows = M.Units[0] < FirstColumnUnit;
    // Units[1] is the box that loses the digit, as a unit number; BoxOf counts boxes from 0, so
    // the offset comes off before they are compared.
    const int target = M.Units[1] - FirstBoxUnit;
    std::uint32_t lines = 0, boxes = 0;
    TReasons(M).Cells.ForEach([&](int c) {
        if (BoxOf(c) == target)
            return;
        // The two masks count differently: lines has unit bits, because Lines() reads those, while
        // boxes has plain box numbers from 0. Reasons in boxes 0 and 1 on row units 0 and 2 become
        // "In boxes 1 and 2 the 4s lie only in rows 1 and 3."
        lines |= 1U << (rows ? RowOf(c) : FirstColumnUnit + ColOf(c));
        boxes |= 1U << BoxOf(c);
    });
    std::vector<std::string> numbers;
    for (const int b : BitsOf(boxes))
        numbers.push_back(std::to_string(b + 1));
    return "In boxes " + Join(numbers) + " the " + Digit(M.Digit) + "s lie only in " + Lines(lines) + ".";
}

// Kind brings its own article and a blank at the end ("a hidden "), since the subset's name is
// joined straight on to it. The size is not stored for this: it is the number of cells with
// reasons, so three of them give "triple".
std::string SubsetLook(const char* Kind, const TMove& M, TCellSet& Area)
{
    Area = CellsOf(M.Units[0]);
    return std::string("Look for ") + Kind + Subset(static_cast<std::size_t>(TReasons(M).Cells.Count())) + " in " +
           UnitName(M.Units[0]) + ".";
}

std::string HiddenSubsetLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    return SubsetLook("a hidden ", M, Area);
}

std::string HiddenSubsetClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    // The reasons are the subset's own digits, not all the candidates of its cells, so their union
    // is the list of digits that fit nowhere else in the unit.
    const TReasons r(M);
    return "In " + UnitName(M.Units[0]) + " the digits " + DigitList(r.Digits) + " fit only " + CellList(r.Cells) +
           ".";
}

std::string NakedSubsetLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    return SubsetLook("a naked ", M, Area);
}

std::string NakedSubsetClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    const TReasons r(M);
    return "In " + UnitName(M.Units[0]) + " the cells " + CellList(r.Cells) + " hold only " + DigitList(r.Digits) +
           " between them.";
}

// ---- the patterns

// "Look for an X-Wing on 7.": a pattern of one digit, in the boxes its cells lie in.
std::string OnDigitLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    // The boxes of every marked or changed cell, since these patterns have no single unit that
    // could stand for them.
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + " on " + Digit(M.Digit) + ".";
}

// A fish strikes only in its cover lines.
std::string FishLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = LinesCells(M.Cover);
    return "Look for " + A(R.Words) + " on " + Digit(M.Digit) + ".";
}

std::string FishClue(const TRuleEntry& R, const TMove& M, const TCellMasks&, TMove&)
{
    // Names the base lines, where the pattern is found, while FishLook shaded the cover lines,
    // where it strikes. Both are masks of unit bits.
    return Capital(A(R.Words)) + " on " + Digit(M.Digit) + " in " + Lines(M.Base) + ".";
}

std::string FinnedFishClue(const TRuleEntry& R, const TMove& M, const TCellMasks&, TMove&)
{
    // Sets[0] holds the fins; the count only chooses between "the fin" and "the fins".
    const bool oneFin = M.Sets[0].Count() == 1;
    return Capital(A(R.Words)) + " on " + Digit(M.Digit) + " in " + Lines(M.Base) + ", with " +
           (oneFin ? "the fin " : "the fins ") + CellList(M.Sets[0]) + ".";
}

// Skyscraper, 2-String Kite: the two strong links, each from the chain's
// end to the cell the links share a unit through.
std::string TwoLinksClue(const TRuleEntry& R, const TMove& M, const TCellMasks&, TMove&)
{
    const std::string d = Digit(M.Digit);
    // Needs a chain of four nodes. A node's Unit is the unit of the link that leads to it, so
    // c[1].Unit belongs to the strong link from c[0] to c[1] and c[3].Unit to the one from c[2] to
    // c[3]. The link in the middle is not told.
    const auto& c = M.Chain;
    return Capital(A(R.Words)) + " on " + d + ": " + UnitName(c[1].Unit) + " holds " + d + " only in " +
           NodeName(c[0]) + " and " + NodeName(c[1]) + ", and " + UnitName(c[3].Unit) + " only in " + NodeName(c[2]) +
           " and " + NodeName(c[3]) + ".";
}

std::string EmptyRectangleLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    // The box of the rectangle, the unit of the strong link, and the boxes of the struck cells,
    // which may lie outside both.
    Area = CellsOf(M.Units[0]) | CellsOf(M.Units[1]) | BoxesOf(M.StruckCells());
    return "Look for " + A(R.Words) + " on " + Digit(M.Digit) + " in " + UnitName(M.Units[0]) + ".";
}

std::string EmptyRectangleClue(const TRuleEntry& R, const TMove& M, const TCellMasks&, TMove&)
{
    const std::string d = Digit(M.Digit);
    // Cells[2] is where the two lines of the rectangle cross. Its row number is already a unit
    // number, as rows come first; its column needs the offset. Cells[0] and Cells[1] are the two
    // ends of the strong link.
    const int center = M.Cells[2];
    return Capital(A(R.Words)) + " on " + d + ": " + UnitName(M.Units[0]) + " holds " + d + " only in " +
           UnitName(RowOf(center)) + " and " + UnitName(FirstColumnUnit + ColOf(center)) + ", and " +
           UnitName(M.Units[1]) + " holds " + d + " only in " + CellName(M.Cells[0]) + " and " + CellName(M.Cells[1]) +
           ".";
}

std::string XYWingLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + ": a pivot of two candidates and two pincers it sees.";
}

std::string XYZWingLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + ": a pivot of three candidates and two pincers it sees.";
}

std::string WingClue(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TMove&)
{
    // Cells is the grid's masks, while M.Cells is the move's own list: the pivot first, then the
    // two pincers. The digits come from the grid, so each cell is told with all its candidates,
    // such as "r1c1 (1 and 2)".
    const auto cell = [&](int C) { return CellName(C) + " (" + DigitList(Item(Cells, C)) + ")"; };
    return Capital(A(R.Words)) + " with the pivot " + cell(M.Cells[0]) + " and the pincers " + cell(M.Cells[1]) +
           " and " + cell(M.Cells[2]) + ".";
}

std::string WWingLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + ": two cells of the same two candidates, joined by a strong link.";
}

std::string WWingClue(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TMove&)
{
    // Digit is the one the strong link runs on, between Cells[2] and Cells[3]. Cells[0] and
    // Cells[1] hold the same two candidates, so the mask of the first is enough for both.
    const std::string x = Digit(M.Digit);
    return Capital(A(R.Words)) + ": " + CellName(M.Cells[0]) + " and " + CellName(M.Cells[1]) + " both hold only " +
           DigitList(Item(Cells, M.Cells[0])) + ", and " + UnitName(M.Units[0]) + " holds " + x + " only in " +
           CellName(M.Cells[2]) + " and " + CellName(M.Cells[3]) + ".";
}

std::string ColourTrapLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for simple colouring on " + Digit(M.Digit) + ": a candidate that sees both colours.";
}

std::string ColourWrapLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for simple colouring on " + Digit(M.Digit) + ": one colour that sees itself.";
}

// The two colours: the cells the colouring reads as true and as false.
std::string Colours(const TMove& M)
{
    TCellSet on, off;
    // Reasons mark one colour and links the other. The two tests are independent: a cell with both
    // would be listed under both colours.
    M.MarkedCells().ForEach([&](int c) {
        if (M.Reasons(c) != 0)
            on.Add(c);
        if (M.Links(c) != 0)
            off.Add(c);
    });
    const std::string d = Digit(M.Digit);
    // The verb agrees with the first list only; the second has none, so its length does not
    // matter.
    return "Colour the " + d + "s of the units that hold " + d + " only twice: " + CellList(on) +
           (on.Count() == 1 ? " takes" : " take") + " one colour, " + CellList(off) + " the other.";
}

std::string ColourTrapClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&) { return Colours(M); }

std::string ColourWrapClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    // Cells[0] and Cells[1] are the two cells of one colour that see each other.
    return Colours(M) + " " + CellName(M.Cells[0]) + " and " + CellName(M.Cells[1]) +
           " share a colour and see each other.";
}

// ---- the chains and the almost-locked sets

std::string XChainLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    // The digit is read from the chain's first node, not from M.Digit; one node is enough because
    // the whole chain runs on one digit.
    return "Look for " + A(R.Words) + " on " + Digit(M.Chain[0].Digit) + ".";
}

std::string XChainClue(const TRuleEntry& R, const TMove& M, const TCellMasks&, TMove&)
{
    // ChainLength says how much of Chain is in use, and the last node is found from it, so the
    // chain must have at least one node.
    const TChainNode& last = Item(M.Chain, M.ChainLength - 1);
    return Capital(A(R.Words)) + " on " + Digit(M.Chain[0].Digit) + " from " + NodeName(M.Chain[0]) + " to " +
           NodeName(last) + ".";
}

std::string XYChainLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + ": cells of two candidates, each linked to the next.";
}

std::string AlternatingChainLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + ": strong and weak links in turn.";
}

std::string AlsChainLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + ".";
}

// "An XY-chain from the 4 of r1c1 to the 4 of r8c3."
std::string ChainClue(const TRuleEntry& R, const TMove& M, const TCellMasks&, TMove&)
{
    // Unlike XChainClue this gives a digit for each end, since the links of these chains may pass
    // from one digit to another.
    const TChainNode& first = M.Chain[0];
    const TChainNode& last = Item(M.Chain, M.ChainLength - 1);
    return Capital(A(R.Words)) + " from the " + Digit(first.Digit) + " of " + NodeName(first) + " to the " +
           Digit(last.Digit) + " of " + NodeName(last) + ".";
}

std::string SueDeCoqLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = CellsOf(M.Units[0]) | CellsOf(M.Units[1]);
    return "Look for " + A(R.Words) + " where " + UnitName(M.Units[0]) + " crosses " + UnitName(M.Units[1]) + ".";
}

std::string SueDeCoqClue(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TMove&)
{
    // The union of the candidates of a set's cells: cells with 1 2 and 2 5 give " (1, 2 and 5)",
    // with the blank in front that the sentence needs.
    const auto digits = [&](const TCellSet& Set) {
        std::uint16_t d = 0;
        Set.ForEach([&](int c) { d = static_cast<std::uint16_t>(d | Item(Cells, c)); });
        return " (" + DigitList(d) + ")";
    };
    // Sets[0] is the cells where line and box cross, Sets[1] those in the rest of the line,
    // Sets[2] those in the rest of the box. Cutting the name at its blank turns "row 3" into "row"
    // for "of the row".
    const std::string line = UnitName(M.Units[0]);
    return Capital(A(R.Words)) + " where " + line + " crosses " + UnitName(M.Units[1]) + ": " + CellList(M.Sets[0]) +
           digits(M.Sets[0]) + ", with " + CellList(M.Sets[1]) + " of the " + line.substr(0, line.find(' ')) +
           digits(M.Sets[1]) + " and " + CellList(M.Sets[2]) + " of the box" + digits(M.Sets[2]) + ".";
}

std::string AlsXzLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + ": two almost-locked sets joined by a digit they share.";
}

std::string AlsXzClue(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TMove&)
{
    // Digits start at 1, so a 0 in the second place means that a single digit links the sets: 3
    // and 0 give "linked by 3", 3 and 7 give "linked by 3 and by 7".
    std::string by = Digit(M.Restricted[0]);
    if (M.Restricted[1] != 0)
        by += " and by " + Digit(M.Restricted[1]);
    return Capital(A(R.Words)) + ": " + SetText(Cells, M.Sets[0], M.Units[0]) + " and " +
           SetText(Cells, M.Sets[1], M.Units[1]) + ", linked by " + by + ".";
}

std::string AlsXyWingLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + ": two almost-locked sets, each linked to a third, the pivot.";
}

std::string AlsXyWingClue(const TRuleEntry& R, const TMove& M, const TCellMasks& Cells, TMove&)
{
    // Sets[2], with its unit in Units[2], is the pivot. Both restricted digits are told without a
    // test for 0, so this rule needs both of them set.
    return Capital(A(R.Words)) + ": " + SetText(Cells, M.Sets[0], M.Units[0]) + " and " +
           SetText(Cells, M.Sets[1], M.Units[1]) + ", linked to the pivot " + SetText(Cells, M.Sets[2], M.Units[2]) +
           " by " + Digit(M.Restricted[0]) + " and by " + Digit(M.Restricted[1]) + ".";
}

std::string PatternOverlayLook(const TRuleEntry& R, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for " + A(R.Words) + " on " + Digit(M.Digit) + ": every way to place all nine " + Digit(M.Digit) +
           "s.";
}

std::string PatternOverlayClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    return "Lay out every way to place all nine " + Digit(M.Digit) +
           "s, one in each row, column and box, with room still for all nine of each other digit.";
}

// ---- the forcing chains

std::string CellForcingLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for a forcing chain: every digit of one cell leads to the same result.";
}

std::string CellForcingClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    // For this rule Branches is a mask of digits. UnitForcingClue reads the same field as places
    // in a unit, so the two must not be mixed up.
    return "Assume " + CellName(M.AssumeCell) + " is " + DigitList(M.Branches, " or ") +
           ", each in turn, and follow it.";
}

std::string UnitForcingLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    // The boxes of the changed cells are added because the result may lie outside the unit whose
    // places are tried.
    Area = CellsOf(M.AssumeUnit) | BoxesOf(ChangedCells(M));
    return "Look for a forcing chain: every place of one digit in " + UnitName(M.AssumeUnit) +
           " leads to the same result.";
}

std::string UnitForcingClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    TCellSet places;
    // Bit k of Branches stands for member k of the unit, counted from 0, not for a digit: bits 1
    // and 4 are the second and fifth cells. Collecting them in a set lets CellList name them in
    // grid order.
    for (int k = 0; k < 9; ++k)
        if (M.Branches & (1U << k))
            places.Add(Item(Item(UnitMembers, M.AssumeUnit), k));
    return "Put " + Digit(M.AssumeDigit) + " in " + CellList(places, " or ") + ", each in turn, and follow it.";
}

std::string ContradictionLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for a forcing chain: one candidate leads to a contradiction.";
}

std::string Assume(const TMove& M)
{
    // AssumeFalse turns the assumption round, "Assume r4c2 is not 4". The opening is the same for
    // the plain contradiction and the nested one.
    return "Assume " + CellName(M.AssumeCell) + " is " + (M.AssumeFalse ? "not " : "") + Digit(M.AssumeDigit) +
           " and follow it.";
}

std::string ContradictionClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&) { return Assume(M); }

std::string NestedLook(const TRuleEntry&, const TMove& M, const TCellMasks&, TCellSet& Area)
{
    Area = BoxesOfTheMove(M);
    return "Look for a nested forcing chain: one candidate leads to a contradiction, with assumptions of its own "
           "inside it.";
}

std::string NestedClue(const TRuleEntry&, const TMove& M, const TCellMasks&, TMove&)
{
    std::vector<std::string> inner;
    // Goes by InnerCount, the part of Inner in use.
    for (int i = 0; i < M.InnerCount; ++i) {
        const TInnerContradiction& s = Item(M.Inner, i);
        inner.push_back(CellName(s.Cell) + " as " + Digit(s.Digit));
    }
    std::string words = Assume(M);
    if (!inner.empty())
        words += " Inside it, try " + Join(inner, ", then ") + ".";
    return words;
}

// ---------------------------------------------------------------- the words' table

struct TRuleNudge {
    // Read by the compile-time check alone; MakeNudge finds an entry by its position.
    TRuleId Id;
    TLook Look;
    TClue Clue;
};

// One entry for each entry of the rule table, in its order.
constexpr TRuleNudge Nudges[] = {
    {TRuleId::ClearValueFromPeers, &ClearValueLook, &ClearValueClue},
    {TRuleId::CrossHatchBox, &CrossHatchLook, &CrossHatchClue},
    {TRuleId::OnlyPlaceInUnit, &OnlyPlaceLook, &OnlyPlaceClue},
    {TRuleId::LastEmptyCell, &LastEmptyCellLook, &LastEmptyCellClue},
    {TRuleId::OnlyPossibleDigit, &OnlyPossibleDigitLook, &OnlyPossibleDigitClue},
    {TRuleId::SwitchToCandidates, &SwitchLook, &SwitchClue},
    {TRuleId::FullSegmentLine, &FullSegmentLook, &FullSegmentClue},
    {TRuleId::LockedInBox, &LockedInBoxLook, &LockedClue},
    {TRuleId::LockedInBand, &LockedInBandLook, &LockedInBandClue},
    {TRuleId::LockedInLine, &LockedInLineLook, &LockedClue},
    {TRuleId::HiddenSubset, &HiddenSubsetLook, &HiddenSubsetClue},
    {TRuleId::NakedSubset, &NakedSubsetLook, &NakedSubsetClue},
    {TRuleId::XWing, &FishLook, &FishClue},
    {TRuleId::Skyscraper, &OnDigitLook, &TwoLinksClue},
    {TRuleId::TwoStringKite, &OnDigitLook, &TwoLinksClue},
    {TRuleId::EmptyRectangle, &EmptyRectangleLook, &EmptyRectangleClue},
    {TRuleId::FinnedXWing, &FishLook, &FinnedFishClue},
    {TRuleId::Swordfish, &FishLook, &FishClue},
    {TRuleId::FinnedSwordfish, &FishLook, &FinnedFishClue},
    {TRuleId::Jellyfish, &FishLook, &FishClue},
    {TRuleId::XYWing, &XYWingLook, &WingClue},
    {TRuleId::XYZWing, &XYZWingLook, &WingClue},
    {TRuleId::WWing, &WWingLook, &WWingClue},
    {TRuleId::ColourTrap, &ColourTrapLook, &ColourTrapClue},
    {TRuleId::ColourWrap, &ColourWrapLook, &ColourWrapClue},
    {TRuleId::FinnedJellyfish, &FishLook, &FinnedFishClue},
    {TRuleId::XChain, &XChainLook, &XChainClue},
    {TRuleId::XYChain, &XYChainLook, &ChainClue},
    {TRuleId::SueDeCoq, &SueDeCoqLook, &SueDeCoqClue},
    {TRuleId::AlsXz, &AlsXzLook, &AlsXzClue},
    {TRuleId::AlsXyWing, &AlsXyWingLook, &AlsXyWingClue},
    {TRuleId::AlternatingChain, &AlternatingChainLook, &ChainClue},
    {TRuleId::AlsChain, &AlsChainLook, &ChainClue},
    {TRuleId::PatternOverlay, &PatternOverlayLook, &PatternOverlayClue},
    {TRuleId::CellForcingChain, &CellForcingLook, &CellForcingClue},
    {TRuleId::UnitForcingChain, &UnitForcingLook, &UnitForcingClue},
    {TRuleId::ContradictionChain, &ContradictionLook, &ContradictionClue},
    {TRuleId::NestedContradiction, &NestedLook, &NestedClue},
};

constexpr bool NudgesFollowTheRuleTable()
{
    // The sizes are compared first, so the loop below cannot read past the end of the shorter
    // table.
    if (std::size(Nudges) != RuleTable.size())
        return false;
    for (std::size_t n = 0; n < RuleTable.size(); ++n)
        if (Nudges[n].Id != RuleTable[n].Id)
            return false;
    return true;
}
// MakeNudge uses one index for both tables, so an entry out of place would give a rule another
// rule's words. A rule added or moved in the rule table stops the build here until Nudges follows.
static_assert(NudgesFollowTheRuleTable(), "every rule of the rule table has its nudge, in the table's order");

// What makes the move, without the change: its facts, reasons, links,
// shading, chain and inner contradictions. A placement's own cell keeps no
// reason (it would show the digit to place) but where the reason is a
// forcing chain's assumption, which the words name anyway.
void Clues(TRuleId Rule, const TMove& M, TMove& Out)
{
    // Through the casts only the TMoveFacts part is assigned. Whatever else a clue needs from the
    // move has to be copied by name below, and so does any member added to TMove for one.
    static_cast<TMoveFacts&>(Out) = static_cast<const TMoveFacts&>(M);
    Out.Shaded = M.Shaded;
    Out.Chain = M.Chain;
    Out.Inner = M.Inner;
    const TRuleTier tier = RuleEntry(Rule).Tier;
    const bool assumption = tier == TRuleTier::Forcing || tier == TRuleTier::NestedForcing;
    M.MarkedCells().ForEach([&](int c) {
        // Leaves the lambda for this one cell, so its links are dropped along with its reason. For
        // a move that places nothing PlaceCell is negative and no cell is passed over.
        if (c == M.PlaceCell && !assumption)
            return;
        if (const std::uint16_t r = M.Reasons(c); r != 0)
            Out.SetReason(c, r);
        if (const std::uint16_t l = M.Links(c); l != 0)
            Out.Link(c, l);
    });
}

} // namespace

// Level 1 and anything below it give the Look, any higher level the Clue. Cells must be the digits
// from when the rule found the move, as several clues list candidates from it.
TNudge MakeNudge(TRuleId Rule, const TMove& Move, const TCellMasks& Cells, int Level)
{
    TNudge nudge;
    // None has no entry in either table, so it has to leave with an empty nudge before the index
    // is worked out.
    if (Rule == TRuleId::None)
        return nudge;
    // Rule ids count from 1 in the order of the rule table, so the id less one is the position in
    // RuleTable and in Nudges alike.
    const auto n = static_cast<std::size_t>(static_cast<int>(Rule) - 1);
    const TRuleEntry& rule = RuleTable[n];
    if (Level <= 1) {
        TCellSet area;
        nudge.Words = Nudges[n].Look(rule, Move, Cells, area);
        // Whatever an instance looks like, the area holds every cell it changes.
        const TCellSet changed = ChangedCells(Move);
        // Only cells the Look left out bring in their box; taking the boxes of all changed cells
        // would blur an area that already fits. With row 1 as the area and strikes in r1c5 and
        // r4c5, just the box of r4c5 is added, 18 cells in all.
        area |= BoxesOf(changed - area);
        nudge.Marks.Shaded = area;
    } else {
        // Has to come before the Clue: CrossHatchClue tests the shading copied here, and
        // SwitchClue and LastEmptyCellClue put their own marks over it.
        Clues(Rule, Move, nudge.Marks);
        nudge.Words = Nudges[n].Clue(rule, Move, Cells, nudge.Marks);
    }
    return nudge;
}

} // namespace brenlow
