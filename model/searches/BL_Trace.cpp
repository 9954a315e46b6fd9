#include "BL_Trace.h"

#include <algorithm>
#include <bit>

namespace brenlow {

namespace {

using TWhy = TTraceStep::TWhy;
using TKind = TTraceStep::TKind;

constexpr std::uint16_t Bit(int D) { return static_cast<std::uint16_t>(1U << D); }

// A branch being followed: each cell's digits, the cells placed, and for
// every digit gone from a cell the step that took it (-1: gone before the
// branch began).
class TTracer {
public:
    TTracer(const TCellMasks& Cells, const std::vector<TTraceStep>& Before) : FStart(Cells), FCells(Cells)
    {
        for (auto& s : FStepOf)
            s.fill(-1);
        FPlace.fill(-1);
        for (const TTraceStep& s : Before)
            Apply(TTraceStep(s));
    }

    bool Run(const TTraceGoal& Goal, TTrace& Trace, const TFurther& Further)
    {
        for (;;) {
            if (Broken(Trace.Breakdown) || Reached(Goal))
                break;
            if (!(Single() || LastPlace() || Locked() || NakedSubset() || HiddenSubset() || Pattern(Further)))
                return false;
        }
        Trace.Steps = Needed(Goal, Trace.Breakdown);
        return true;
    }

private:
    // Every digit of the branch's first grid that Cell has lost.
    void NeedsOfCell(int Cell, std::uint16_t Digits, std::vector<int>& Needs) const
    {
        const auto c = static_cast<std::size_t>(Cell);
        for (const int d : BitsOf<std::uint16_t>(FStart[c] & ~FCells[c] & Digits))
            if (const int s = Item(FStepOf[c], d); s >= 0)
                Needs.push_back(s);
    }
    // Digit gone from every cell of Cells.
    void NeedsOfDigit(const TCellSet& Cells, int Digit, std::vector<int>& Needs) const
    {
        Cells.ForEach([&](int c) { NeedsOfCell(c, Bit(Digit), Needs); });
    }

    int Apply(TTraceStep Step)
    {
        const int index = static_cast<int>(FSteps.size());
        const auto c = static_cast<std::size_t>(Step.Cell);
        if (Step.Kind == TKind::Place) {
            for (const int d : BitsOf<std::uint16_t>(FCells[c] & ~Bit(Step.Digit)))
                Item(FStepOf[c], d) = index;
            FCells[c] = static_cast<std::uint16_t>(FCells[c] & Bit(Step.Digit));
            FPlace[c] = index;
        } else {
            FCells[c] = static_cast<std::uint16_t>(FCells[c] & ~Bit(Step.Digit));
            FStepOf[c][static_cast<std::size_t>(Step.Digit)] = index;
        }
        const bool place = Step.Kind == TKind::Place;
        const int cell = Step.Cell, digit = Step.Digit;
        FSteps.push_back(std::move(Step));
        if (place)
            ClearPeers(cell, digit, index);
        return index;
    }

    void ClearPeers(int Cell, int Digit, int From)
    {
        Item(PeerCells, Cell).ForEach([&](int p) {
            if (!(Item(FCells, p) & Bit(Digit)))
                return;
            TTraceStep s;
            s.Kind = TKind::Remove;
            s.Why = TWhy::Peer;
            s.Cell = p;
            s.Digit = Digit;
            for (const int u : Item(geometry::CellUnits, Cell))
                if (Item(UnitCells, u).Has(p)) {
                    s.Unit = u;
                    break;
                }
            if (From >= 0)
                s.Needs.push_back(From);
            Apply(std::move(s));
        });
    }

    [[nodiscard]] bool Placed(int Cell) const { return Item(FPlace, Cell) != -1; } // -2: a digit of the first grid

    bool Broken(TContradiction& Why) const
    {
        for (int c = 0; c < geometry::CellCount; ++c)
            if (Item(FCells, c) == 0) {
                Why = {TContradiction::TKind::EmptyCell, c, -1, 0};
                return true;
            }
        for (int u = 0; u < geometry::UnitCount; ++u) {
            std::uint16_t any = 0;
            Item(UnitCells, u).ForEach([&](int c) { any |= Item(FCells, c); });
            for (int d = 1; d <= 9; ++d)
                if (!(any & Bit(d))) {
                    Why = {TContradiction::TKind::NoPlace, -1, u, d};
                    return true;
                }
        }
        return false;
    }

    [[nodiscard]] bool Reached(const TTraceGoal& Goal) const
    {
        if (Goal.PlaceCell >= 0) // placed by a step of its own, which the words can name
            return Item(FPlace, Goal.PlaceCell) >= 0 &&
                   Item(FCells, Goal.PlaceCell) == Bit(Goal.PlaceDigit);
        bool any = false;
        for (int c = 0; c < geometry::CellCount; ++c) {
            const std::uint16_t gone = Item(Goal.Remove, c);
            any = any || gone != 0;
            if (Item(FCells, c) & gone)
                return false;
        }
        return any;
    }

    // A cell with one digit left that is not placed yet.
    bool Single()
    {
        for (int c = 0; c < geometry::CellCount; ++c) {
            const std::uint16_t m = Item(FCells, c);
            if (Placed(c) || Pop(m) != 1)
                continue;
            TTraceStep s;
            s.Why = Item(FStart, c) == m ? TWhy::Peer : TWhy::LastDigit;
            s.Cell = c;
            s.Digit = LowestBit(m);
            if (s.Why == TWhy::Peer) { // a digit of the grid as it was: its peers lose it
                Item(FPlace, c) = -2;
                ClearPeers(c, s.Digit, -1);
                return true;
            }
            NeedsOfCell(c, 0x3FE, s.Needs);
            Apply(std::move(s));
            return true;
        }
        return false;
    }

    bool LastPlace()
    {
        for (int u = 0; u < geometry::UnitCount; ++u)
            for (int d = 1; d <= 9; ++d) {
                int place = -1, count = 0;
                Item(UnitCells, u).ForEach([&](int c) {
                    if (Item(FCells, c) & Bit(d))
                        place = c, ++count;
                });
                if (count != 1 || Placed(place))
                    continue;
                TTraceStep s;
                s.Why = TWhy::LastPlace;
                s.Cell = place;
                s.Digit = d;
                s.Unit = u;
                TCellSet others = Item(UnitCells, u);
                others.Remove(place);
                NeedsOfDigit(others, d, s.Needs);
                Apply(std::move(s));
                return true;
            }
        return false;
    }

    [[nodiscard]] TCellSet Holders(int Unit, int Digit) const
    {
        TCellSet h;
        Item(UnitCells, Unit).ForEach([&](int c) {
            if (!Placed(c) && (Item(FCells, c) & Bit(Digit)))
                h.Add(c);
        });
        return h;
    }

    // Removes Digit from the cells of Targets, each step with the same reason.
    bool RemoveAll(const TCellSet& Targets, std::uint16_t Digits, const TTraceStep& Reason)
    {
        bool any = false;
        Targets.ForEach([&](int c) {
            for (const int d : BitsOf<std::uint16_t>(Item(FCells, c) & Digits)) {
                TTraceStep s = Reason;
                s.Kind = TKind::Remove;
                s.Cell = c;
                s.Digit = d;
                Apply(std::move(s));
                any = true;
            }
        });
        return any;
    }

    // A digit that a box holds on one line only leaves the rest of the
    // line, and one that a line holds in one box only the rest of the box.
    bool Locked()
    {
        for (int u = 0; u < geometry::UnitCount; ++u)
            for (int d = 1; d <= 9; ++d) {
                const TCellSet h = Holders(u, d);
                if (h.Count() < 2)
                    continue;
                for (int v = 0; v < geometry::UnitCount; ++v) {
                    const bool crossing = (u >= geometry::FirstBoxUnit) != (v >= geometry::FirstBoxUnit);
                    if (!crossing || (h & Item(UnitCells, v)) != h)
                        continue;
                    const TCellSet rest = Item(UnitCells, v) - Item(UnitCells, u);
                    TTraceStep why;
                    why.Why = TWhy::Locked;
                    why.Unit = u;
                    why.Other = v;
                    why.Cells = h;
                    why.Digits = Bit(d);
                    NeedsOfDigit(Item(UnitCells, u) - h, d, why.Needs);
                    if (RemoveAll(rest, Bit(d), why))
                        return true;
                }
            }
        return false;
    }

    // N cells of a unit that hold only N digits between them, 2 <= N <= 4.
    bool NakedSubset()
    {
        for (int u = 0; u < geometry::UnitCount; ++u) {
            std::array<int, 9> open{};
            int n = 0;
            Item(UnitCells, u).ForEach([&](int c) {
                if (!Placed(c))
                    Item(open, n++) = c;
            });
            for (unsigned pick = 1; pick < (1U << n); ++pick) {
                const int size = Pop(pick);
                if (size < 2 || size > 4 || size >= n)
                    continue;
                std::uint16_t digits = 0;
                TCellSet cells;
                for (int k = 0; k < n; ++k)
                    if (pick >> k & 1U) {
                        digits |= Item(FCells, Item(open, k));
                        cells.Add(Item(open, k));
                    }
                if (Pop(digits) != size)
                    continue;
                TTraceStep why;
                why.Why = TWhy::NakedSubset;
                why.Unit = u;
                why.Cells = cells;
                why.Digits = digits;
                cells.ForEach([&](int c) { NeedsOfCell(c, 0x3FE, why.Needs); });
                if (RemoveAll(Item(UnitCells, u) - cells, digits, why))
                    return true;
            }
        }
        return false;
    }

    // N digits of a unit that fit only N of its cells, 2 <= N <= 4.
    bool HiddenSubset()
    {
        for (int u = 0; u < geometry::UnitCount; ++u) {
            std::array<TCellSet, 10> holders{};
            std::uint16_t open = 0;
            for (int d = 1; d <= 9; ++d) {
                Item(holders, d) = Holders(u, d);
                if (Item(holders, d).Count() >= 1)
                    open |= Bit(d);
            }
            for (unsigned pick = 2; pick < 0x400; pick += 2) {
                const auto digits = static_cast<std::uint16_t>(pick);
                const int size = Pop(digits);
                if (size < 2 || size > 4 || (digits & ~open))
                    continue;
                TCellSet cells;
                for (int d = 1; d <= 9; ++d)
                    if (digits & Bit(d))
                        cells |= Item(holders, d);
                if (cells.Count() != size)
                    continue;
                TTraceStep why;
                why.Why = TWhy::HiddenSubset;
                why.Unit = u;
                why.Cells = cells;
                why.Digits = digits;
                for (int d = 1; d <= 9; ++d)
                    if (digits & Bit(d))
                        NeedsOfDigit(Item(UnitCells, u) - cells, d, why.Needs);
                if (RemoveAll(cells, static_cast<std::uint16_t>(0x3FE & ~digits), why))
                    return true;
            }
        }
        return false;
    }

    bool Pattern(const TFurther& Further)
    {
        TFurtherStep found;
        if (!Further || !Further(FCells, found))
            return false;
        TTraceStep why;
        why.Why = TWhy::Pattern;
        why.Text = std::move(found.Text);
        found.Basis.ForEach([&](int c) { NeedsOfCell(c, found.Digit != 0 ? Bit(found.Digit) : 0x3FE, why.Needs); });
        bool any = false;
        for (int c = 0; c < geometry::CellCount; ++c)
            if (Item(found.Gone, c) & Item(FCells, c)) {
                TCellSet one;
                one.Add(c);
                any = RemoveAll(one, Item(found.Gone, c), why) || any;
            }
        return any;
    }

    // The steps the goal or the breakdown needs, in order.
    std::vector<TTraceStep> Needed(const TTraceGoal& Goal, const TContradiction& Why) const
    {
        std::vector<int> todo;
        if (Why.Kind == TContradiction::TKind::EmptyCell) {
            NeedsOfCell(Why.Cell, 0x3FE, todo);
        } else if (Why.Kind == TContradiction::TKind::NoPlace) {
            NeedsOfDigit(Item(UnitCells, Why.Unit), Why.Digit, todo);
        } else if (Goal.PlaceCell >= 0) {
            todo.push_back(Item(FPlace, Goal.PlaceCell));
        } else {
            for (int c = 0; c < geometry::CellCount; ++c)
                NeedsOfCell(c, Item(Goal.Remove, c), todo);
        }
        std::vector<bool> needed(FSteps.size(), false);
        while (!todo.empty()) {
            const int s = todo.back();
            todo.pop_back();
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
            for (int& n : out.back().Needs)
                n = Item(newIndex, n);
        }
        return out;
    }

    TCellMasks FStart;
    TCellMasks FCells;
    std::array<std::array<int, 10>, geometry::CellCount> FStepOf{};
    std::array<int, geometry::CellCount> FPlace{};
    std::vector<TTraceStep> FSteps;
};

} // namespace

bool TraceOn(const TCellMasks& Cells, const std::vector<TTraceStep>& Before, const TTraceGoal& Goal, TTrace& Trace,
             const TFurther& Further)
{
    Trace = {};
    TTracer tracer(Cells, Before);
    return tracer.Run(Goal, Trace, Further);
}

} // namespace brenlow
