// The steps of a propagation written out one by one, each with its reason
// and the steps it needs, as the propagation takes them (BL_Propagate.h,
// PropagateStepByStep): the recorder that the words of a forcing chain's
// branch are made from (BL_Trace.h).
#pragma once

#include "BL_CellSet.h"
#include "BL_Move.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brenlow {

struct TTraceStep {
    enum class TKind : std::uint8_t { Place, Remove } Kind = TKind::Place;
    // Assumed: the branch's assumption. Peer: the digit placed in a cell
    // that shares Unit. LastDigit: the cell's only digit left. LastPlace:
    // Unit's only place for the digit. Locked: Unit holds the digit only in
    // Cells, which lie in unit Other too. NakedSubset: Cells of Unit hold
    // only Digits. HiddenSubset: Digits fit only Cells in Unit.
    // Pattern: a rule beyond these, told by Text.
    enum class TWhy : std::uint8_t { Assumed, Peer, LastDigit, LastPlace, Locked, NakedSubset, HiddenSubset, Pattern } Why =
        TWhy::Assumed;
    int Cell = -1;
    int Digit = 0;
    int Unit = -1;
    int Other = -1;
    TCellSet Cells;
    std::uint16_t Digits = 0;
    std::vector<int> Needs; // the earlier steps this one follows from
    std::string Text;       // Pattern: its words
};

// A further rule a branch may use when the others find nothing: on Cells,
// the digits it removes (Gone, by cell) and its words; Basis, the cells
// whose digits it looks at (Digit: only that digit of them, 0: all).
struct TFurtherStep {
    TCellMasks Gone{};
    TCellSet Basis;
    int Digit = 0;
    std::string Text;
};
using TFurther = std::function<bool(const TCellMasks& Cells, TFurtherStep& Step)>;

// What a branch is followed to: a digit placed, digits removed from cells,
// or (neither) a contradiction.
struct TTraceGoal {
    int PlaceCell = -1;
    int PlaceDigit = 0;
    TCellMasks Remove{}; // by cell, bit d for digit d
};

// What the propagation tells as it goes one step at a time. It calls the
// reason of a step first (Single, OnlyPlace, Lock, Subset, Further), with
// the grid as it is before the step, then Lost or Removed for each cell
// that loses digits through it; the recorder keeps, for every digit gone
// from a cell, the step that took it, and so the steps each one needs.
class TStepRecorder {
public:
    // The propagation takes one step at a time for it (BL_Propagate.cpp).
    static constexpr bool StepByStep = true;

    // Cells: the grid the propagation starts from; Before, the steps it is
    // given first (assumptions, and digits ruled out already); Goal, where
    // it may stop; Further, its rule for when the others find nothing.
    TStepRecorder(const TCellMasks& Cells, const std::vector<TTraceStep>& Before, const TTraceGoal& Goal,
                  const TFurther& Further);

    [[nodiscard]] const std::vector<TTraceStep>& Before() const { return FBefore; }

    // A step of Before, taken.
    void Given(const TCellMasks& M, const TTraceStep& Step);
    // Cell's one digit leaves its peers: a step of its own where the cell
    // had more digits at the start.
    void Single(const TCellMasks& M, int Cell);
    // Digit goes to Cell, its one place in Unit.
    void OnlyPlace(const TCellMasks& M, int Cell, int Digit, int Unit);
    // The digit of the single in Cell leaves Peer.
    void Lost(int Cell, int Peer, std::uint16_t Digit);
    // Unit holds Digit only where it crosses Other, which loses it elsewhere.
    void Lock(const TCellMasks& M, int Unit, int Other, int Digit);
    // Cells of Unit hold only Digits between them (Hidden false), or
    // Digits fit only Cells in Unit (Hidden true).
    void Subset(const TCellMasks& M, bool Hidden, int Unit, const TCellSet& Cells, std::uint16_t Digits);
    // The further rule on M: true when it applies, with the digits it
    // removes in Gone.
    bool Further(const TCellMasks& M, TCellMasks& Gone);
    // Cell loses Digits through the reason told last.
    void Removed(int Cell, std::uint16_t Digits);

    // Whether the goal holds in M.
    [[nodiscard]] bool Reached(const TCellMasks& M) const;
    // The steps that the goal (Why of kind None) or the breakdown Why
    // needs in M, the grid the propagation ended with, in order.
    [[nodiscard]] std::vector<TTraceStep> Needed(const TCellMasks& M, const TContradiction& Why) const;

private:
    // Every digit of Digits that Cell had at the start and has lost in M.
    void NeedsOfCell(const TCellMasks& M, int Cell, std::uint16_t Digits, std::vector<int>& Needs) const;
    // Digit gone from every cell of Cells.
    void NeedsOfDigit(const TCellMasks& M, const TCellSet& Cells, int Digit, std::vector<int>& Needs) const;
    // Adds Step, a placement, taking the other digits of its cell in M.
    void Place(const TCellMasks& M, TTraceStep Step);
    // Adds a removal of Digit from Cell for the reason told last.
    void Remove(int Cell, int Digit);

    std::vector<TTraceStep> FBefore;
    TTraceGoal FGoal;
    TFurther FFurther;
    TCellMasks FStart;
    // For each digit gone from a cell, the step that took it (-1: gone
    // before the propagation began).
    std::array<std::array<int, 10>, geometry::CellCount> FStepOf{};
    // The step that placed each cell's digit: -1 none, -2 a digit of the
    // first grid.
    std::array<int, geometry::CellCount> FPlace{};
    std::vector<TTraceStep> FSteps;
    int FFrom = -1;     // the step of the single whose digit leaves its peers
    TTraceStep FReason; // the reason of the removals that come
};

} // namespace brenlow
