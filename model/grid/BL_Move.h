// The record of one move: what it places or removes, and the cells, units,
// links and facts that justify it. Every rule fills one; the grid turns it
// into marks (a hint) or changes (a step), and the words of a move are made
// from it too.
#pragma once

#include "BL_CellSet.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace brenlow {

// One end of a link in a chain: a digit in one cell, or in two or three
// cells where a box and a line cross (a group: the digit is in one of them).
struct TChainNode {
    std::uint8_t Digit = 0;
    std::uint8_t Count = 0; // cells, 1..3
    std::array<std::uint8_t, 3> Cells{};
    // How the chain came here from the node before: Unit >= 0 a link along
    // that unit, else one of the links below; Strong: "if the one before is
    // not, this one is" (else "if the one before is, this one is not").
    static constexpr std::int8_t InCell = -1;   // within one cell
    static constexpr std::int8_t ThroughSet = -2; // through the almost-locked set Set: the one
                                                  // before missing, the set holds this one
    static constexpr std::int8_t Seeing = -3;   // cells that see each other without a unit in common
    std::int8_t Unit = InCell;
    bool Strong = false;
    TCellSet Set;
};

// How an assumption broke down.
struct TContradiction {
    enum class TKind : std::uint8_t { None, EmptyCell, NoPlace } Kind = TKind::None;
    int Cell = -1; // EmptyCell: the cell left without a digit
    int Unit = -1; // NoPlace: the unit left without a place for Digit
    int Digit = 0;
};

inline constexpr int MaxChainNodes = 48;

// A contradiction inside an assumption: with Digit in Cell as well, the
// rules broke down as Why says, so the assumption leaves Digit out of Cell.
struct TInnerContradiction {
    int Cell = -1;
    int Digit = 0;
    TContradiction Why;
};

inline constexpr int MaxInnerContradictions = 16;

class TMove;

// What takes the instances a rule's search walks past when every move of the
// rule is wanted, not only its first (see TMove::Found).
class TMoveSink {
public:
    // Takes a copy of Move, a whole instance; true when the walk is to go on.
    virtual bool Take(const TMove& Move) = 0;

protected:
    ~TMoveSink() = default;
};

// What a move's words need beyond its change and marks; each rule says
// which it fills in.
struct TMoveFacts {
    int Digit = 0;                            // the digit the move is about
    int OtherDigit = 0;                       // wings: the digit removed; W-Wing: the linked digit
    std::array<int, 4> Cells{-1, -1, -1, -1}; // cells with a role
    std::array<int, 3> Units{-1, -1, -1};     // units with a role
    std::uint32_t Base = 0, Cover = 0;        // fish: base and cover lines (unit bits)
    std::array<TCellSet, 3> Sets{};           // groups of cells with a role: fins, almost-locked sets
    std::array<int, 2> Restricted{};          // almost-locked sets: the digits that link them
    int ChainLength = 0;                      // chains: the nodes of TMove::Chain in use
    // Forcing chains: the assumption (a cell's digits, a digit's places in a
    // unit, or one candidate assumed true or false) and how it broke down.
    int AssumeCell = -1;
    int AssumeUnit = -1;
    int AssumeDigit = 0;
    bool AssumeFalse = false;
    std::uint16_t Branches = 0; // the cell's digits, or the unit's members (bit k)
    TContradiction Why;
    int InnerCount = 0; // nested assumptions: the contradictions of TMove::Inner in use
};

class TMove : public TMoveFacts {
public:
    // Whether the finder writes the why as well as the change. A step made
    // without a hint of its own shows nothing and is told by its change
    // alone, so the driver asks for the change only; a rule may then leave
    // out what costs it a search of its own.
    bool Justify = true;

    // Set while every instance of a rule is listed; Clear keeps it.
    TMoveSink* Sink = nullptr;
    // A rule's search calls this where the record holds a whole instance.
    // Without a sink the walk ends there (true): the first instance is the
    // move. With one, the sink takes the instance; when it wants more, the
    // record starts again empty and the walk goes on (false).
    [[nodiscard]] bool Found() { return Sink == nullptr || FoundInSink(); }

    // ---- the change
    // A digit placed (PlaceCell >= 0). A hint shows it as the digit to
    // place, or, with PlaceShownAsStrikes, as the cell's other digits struck
    // and the digit as its reason.
    int PlaceCell = -1;
    int PlaceDigit = 0;
    bool PlaceShownAsStrikes = false;
    void Place(int Cell, int Digit, bool ShownAsStrikes = false)
    {
        PlaceCell = Cell;
        PlaceDigit = Digit;
        PlaceShownAsStrikes = ShownAsStrikes;
    }
    // Digits removed, cell by cell (bit d for digit d).
    void Strike(int Cell, std::uint16_t Digits)
    {
        if (Digits == 0)
            return;
        std::uint16_t& struck = Item(FStrike, Cell);
        struck = FStruckCells.Has(Cell) ? static_cast<std::uint16_t>(struck | Digits) : Digits;
        FStruckCells.Add(Cell);
    }
    void StrikeAll(const TCellSet& Cells, int Digit)
    {
        const auto bit = static_cast<std::uint16_t>(1U << Digit);
        const TCellSet struckBefore = Cells & FStruckCells;
        Cells.ForEach([&](int c) {
            std::uint16_t& struck = Item(FStrike, c);
            struck = struckBefore.Has(c) ? static_cast<std::uint16_t>(struck | bit) : bit;
        });
        FStruckCells |= Cells;
    }
    // Calls Fn(cell, digits) for each cell with struck digits, in grid order.
    template <class F> void ForEachStruck(F&& Fn) const
    {
        FStruckCells.ForEach([&](int c) { Fn(c, Item(FStrike, c)); });
    }
    [[nodiscard]] std::uint16_t Struck(int Cell) const
    {
        return FStruckCells.Has(Cell) ? Item(FStrike, Cell) : std::uint16_t{0};
    }
    [[nodiscard]] const TCellSet& StruckCells() const { return FStruckCells; }

    // ---- why
    // The digits of a cell that justify the move (for a chain: the ones it
    // reads as true), and the ones a chain reads as false.
    void Reason(int Cell, std::uint16_t Digits) { WhyOf(Cell).Reason |= Digits; }
    void SetReason(int Cell, std::uint16_t Digits) { WhyOf(Cell).Reason = Digits; }
    void Link(int Cell, std::uint16_t Digits) { WhyOf(Cell).Link |= Digits; }
    [[nodiscard]] std::uint16_t Reasons(int Cell) const
    {
        return FCells.Has(Cell) ? Item(FWhy, Cell).Reason : std::uint16_t{0};
    }
    [[nodiscard]] std::uint16_t Links(int Cell) const
    {
        return FCells.Has(Cell) ? Item(FWhy, Cell).Link : std::uint16_t{0};
    }
    // Every cell with struck, reason or link digits.
    [[nodiscard]] TCellSet MarkedCells() const { return FCells | FStruckCells; }
    // The cells shaded as the units (or the parts of them) the move looks at.
    TCellSet Shaded;
    void ShadeUnit(int Unit) { Shaded |= UnitCells[Unit]; }

    // Chains in order, from the first node to the last (ChainLength nodes).
    std::array<TChainNode, MaxChainNodes> Chain{};

    // A nested assumption's inner contradictions, in the order it used them
    // (InnerCount of them).
    std::array<TInnerContradiction, MaxInnerContradictions> Inner{};

    // Empties the record in a few stores: the per-cell digits count only
    // for the cells of the sets, which start empty again.
    void Clear()
    {
        FCells = FStruckCells = Shaded = TCellSet();
        PlaceCell = -1;
        PlaceDigit = 0;
        PlaceShownAsStrikes = false;
        static constexpr TMoveFacts noFacts{};
        static_cast<TMoveFacts&>(*this) = noFacts;
    }

private:
    // Found with a sink listening: what it says.
    bool FoundInSink();

    struct TWhy {
        std::uint16_t Reason = 0, Link = 0;
    };
    // A cell's reason and link digits, empty when the cell comes in.
    TWhy& WhyOf(int Cell)
    {
        TWhy& why = Item(FWhy, Cell);
        if (!FCells.Has(Cell)) {
            why = TWhy();
            FCells.Add(Cell);
        }
        return why;
    }

    std::array<std::uint16_t, geometry::CellCount> FStrike{};
    std::array<TWhy, geometry::CellCount> FWhy{};
    TCellSet FCells;       // cells with reason or link digits
    TCellSet FStruckCells; // cells with struck digits
};

// Whether two records make the same change: the same digit placed in the
// same cell, the same candidates struck.
[[nodiscard]] inline bool SameChange(const TMove& A, const TMove& B)
{
    if (A.PlaceCell != B.PlaceCell || A.PlaceDigit != B.PlaceDigit || !(A.StruckCells() == B.StruckCells()))
        return false;
    bool same = true;
    A.ForEachStruck([&](int c, std::uint16_t d) { same = same && B.Struck(c) == d; });
    return same;
}

} // namespace brenlow
