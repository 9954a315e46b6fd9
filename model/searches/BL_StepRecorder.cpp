/*
 * Keeps a numbered log of a propagation and, for a digit lost by a cell, the index of the step
 * that took it. The propagation tells a reason first, which stays in FReason, and each removal
 * that follows copies it; placements are steps of their own. Needs are looked up when the reason
 * is told, so they point at steps logged before. At the end Needed walks these links back from the
 * goal or the breakdown and hands out only the steps it meets, renumbered.
 */
#include "BL_StepRecorder.h"

#include "BL_Bits.h"

namespace brenlow {

using TWhy = TTraceStep::TWhy;
using TKind = TTraceStep::TKind;

TStepRecorder::TStepRecorder(const TCellMasks& Cells, const std::vector<TTraceStep>& Before, const TTraceGoal& Goal,
                             const TFurther& Further)
    : FBefore(Before), FGoal(Goal), FFurther(Further), FStart(Cells)
{
    for (auto& s : FStepOf)
        s.fill(-1);
    FPlace.fill(-1);
}

void TStepRecorder::NeedsOfCell(const TCellMasks& M, int Cell, std::uint16_t Digits, std::vector<int>& Needs) const
{
    // With 2, 5 and 7 at the start and only 5 left, the steps that took 2 and 7 are added. One
    // step may have taken both and is then added twice, which Needed allows for.
    for (const int d : BitsOf<std::uint16_t>(Item(FStart, Cell) & ~Item(M, Cell) & Digits))
        if (const int s = Item(Item(FStepOf, Cell), d); s >= 0)
            Needs.push_back(s);
}

void TStepRecorder::NeedsOfDigit(const TCellMasks& M, const TCellSet& Cells, int Digit, std::vector<int>& Needs) const
{
    Cells.ForEach([&](int c) { NeedsOfCell(M, c, DigitBit(Digit), Needs); });
}

void TStepRecorder::Place(const TCellMasks& M, TTraceStep Step)
{
    const int index = static_cast<int>(FSteps.size());
    // M is the grid before the placement, so these are the digits this step itself takes; digits
    // lost earlier keep the step that took them.
    for (const int d : BitsOf<std::uint16_t>(Item(M, Step.Cell) & ~DigitBit(Step.Digit)))
        Item(Item(FStepOf, Step.Cell), d) = index;
    Item(FPlace, Step.Cell) = index;
    // Lost reads FFrom to tie the removals in the peers to this placement.
    FFrom = index;
    FSteps.push_back(std::move(Step));
}

void TStepRecorder::Remove(int Cell, int Digit)
{
    // Taken before the step is appended, so it is the index the new step gets.
    Item(Item(FStepOf, Cell), Digit) = static_cast<int>(FSteps.size());
    TTraceStep& s = FSteps.emplace_back(FReason);
    s.Kind = TKind::Remove;
    s.Cell = Cell;
    s.Digit = Digit;
}

void TStepRecorder::Given(const TCellMasks& M, const TTraceStep& Step)
{
    if (Step.Kind == TKind::Place) {
        Place(M, Step);
        return;
    }
    Item(Item(FStepOf, Step.Cell), Step.Digit) = static_cast<int>(FSteps.size());
    FSteps.push_back(Step);
}

void TStepRecorder::Single(const TCellMasks& M, int Cell)
{
    // No step explains a digit that was alone from the start: -2 keeps the cell from counting as
    // placed in Reached, and FFrom = -1 makes Lost add no need.
    if (Item(FStart, Cell) == Item(M, Cell)) { // a digit of the grid as it was: its peers lose it
        Item(FPlace, Cell) = -2;
        FFrom = -1;
        return;
    }
    TTraceStep s;
    s.Why = TWhy::LastDigit;
    s.Cell = Cell;
    s.Digit = LowestBit(Item(M, Cell));
    NeedsOfCell(M, Cell, AllDigits, s.Needs);
    Place(M, std::move(s));
}

void TStepRecorder::OnlyPlace(const TCellMasks& M, int Cell, int Digit, int Unit)
{
    TTraceStep s;
    s.Why = TWhy::LastPlace;
    s.Cell = Cell;
    s.Digit = Digit;
    s.Unit = Unit;
    // The other cells of the unit must have lost the digit since the start; those that never had
    // it add no need.
    TCellSet others = Item(UnitCells, Unit);
    others.Remove(Cell);
    NeedsOfDigit(M, others, Digit, s.Needs);
    Place(M, std::move(s));
}

void TStepRecorder::Lost(int Cell, int Peer, std::uint16_t Digit)
{
    FReason = {};
    FReason.Why = TWhy::Peer;
    // Two cells may share a line and a box; the first shared unit in CellUnits is the one named.
    for (const int u : Item(geometry::CellUnits, Cell))
        if (Item(UnitCells, u).Has(Peer)) {
            FReason.Unit = u;
            break;
        }
    if (FFrom >= 0)
        FReason.Needs.push_back(FFrom);
    Remove(Peer, LowestBit(Digit));
}

void TStepRecorder::Lock(const TCellMasks& M, int Unit, int Other, int Digit)
{
    TCellSet holders;
    Item(UnitCells, Unit).ForEach([&](int c) {
        // Only cells without a recorded placement (-1) count as holders.
        if (Item(FPlace, c) == -1 && (Item(M, c) & DigitBit(Digit)))
            holders.Add(c);
    });
    FReason = {};
    FReason.Why = TWhy::Locked;
    FReason.Unit = Unit;
    FReason.Other = Other;
    FReason.Cells = holders;
    FReason.Digits = DigitBit(Digit);
    NeedsOfDigit(M, Item(UnitCells, Unit) - holders, Digit, FReason.Needs);
}

void TStepRecorder::Subset(const TCellMasks& M, bool Hidden, int Unit, const TCellSet& Cells, std::uint16_t Digits)
{
    FReason = {};
    FReason.Why = Hidden ? TWhy::HiddenSubset : TWhy::NakedSubset;
    FReason.Unit = Unit;
    FReason.Cells = Cells;
    FReason.Digits = Digits;
    // A hidden subset rests on its digits being gone from the rest of the unit, a naked one on
    // what its own cells have lost.
    if (Hidden) {
        for (const int d : BitsOf(Digits))
            NeedsOfDigit(M, Item(UnitCells, Unit) - Cells, d, FReason.Needs);
    } else {
        Cells.ForEach([&](int c) { NeedsOfCell(M, c, AllDigits, FReason.Needs); });
    }
}

bool TStepRecorder::Further(const TCellMasks& M, TCellMasks& Gone)
{
    TFurtherStep found;
    if (!FFurther || !FFurther(M, found))
        return false;
    FReason = {};
    FReason.Why = TWhy::Pattern;
    FReason.Text = std::move(found.Text);
    const std::uint16_t digits = found.Digit != 0 ? DigitBit(found.Digit) : AllDigits;
    found.Basis.ForEach([&](int c) { NeedsOfCell(M, c, digits, FReason.Needs); });
    Gone = found.Gone;
    return true;
}

void TStepRecorder::Removed(int Cell, std::uint16_t Digits)
{
    for (const int d : BitsOf(Digits))
        Remove(Cell, d);
}

bool TStepRecorder::Reached(const TCellMasks& M) const
{
    if (FGoal.PlaceCell >= 0) // placed by a step of its own, which the words can name
        return Item(FPlace, FGoal.PlaceCell) >= 0 && Item(M, FGoal.PlaceCell) == DigitBit(FGoal.PlaceDigit);
    // A goal that asks for nothing never counts as reached, so only a breakdown can end such a
    // branch with success.
    bool any = false;
    for (int c = 0; c < geometry::CellCount; ++c) {
        const std::uint16_t gone = Item(FGoal.Remove, c);
        any = any || gone != 0;
        if (Item(M, c) & gone)
            return false;
    }
    return any;
}

std::vector<TTraceStep> TStepRecorder::Needed(const TCellMasks& M, const TContradiction& Why) const
{
    std::vector<int> todo;
    if (Why.Kind == TContradiction::TKind::EmptyCell) {
        NeedsOfCell(M, Why.Cell, AllDigits, todo);
    } else if (Why.Kind == TContradiction::TKind::NoPlace) {
        NeedsOfDigit(M, Item(UnitCells, Why.Unit), Why.Digit, todo);
    } else if (FGoal.PlaceCell >= 0) {
        todo.push_back(Item(FPlace, FGoal.PlaceCell));
    } else {
        for (int c = 0; c < geometry::CellCount; ++c)
            NeedsOfCell(M, c, Item(FGoal.Remove, c), todo);
    }
    std::vector<bool> needed(FSteps.size(), false);
    while (!todo.empty()) {
        const int s = todo.back();
        todo.pop_back();
        // A step already marked is not walked again, so needs shared by several steps do no harm.
        if (s < 0 || Item(needed, s))
            continue;
        Item(needed, s) = true;
        for (const int n : Item(FSteps, s).Needs)
            todo.push_back(n);
    }
    std::vector<int> newIndex(FSteps.size(), -1);
    std::vector<TTraceStep> out;
    for (std::size_t s = 0; s < FSteps.size(); ++s) {
        if (!needed[s])
            continue;
        newIndex[s] = static_cast<int>(out.size());
        out.push_back(FSteps[s]);
        // Needs point backwards and the needs of a kept step are kept too, so their new indexes
        // are set by now. With steps 0, 2 and 5 kept, the needs 0 and 2 of step 5 become 0 and 1.
        for (int& n : out.back().Needs)
            n = Item(newIndex, n);
    }
    return out;
}

} // namespace brenlow
