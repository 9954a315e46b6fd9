// The steps of the propagation written out one by one, each with its
// reason and the steps it needs, for the words of a forcing chain: a person
// can check every step against the grid and the steps before it.
#pragma once

#include "BL_CellSet.h"
#include "BL_Move.h"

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

// One branch followed from an assumption until it reaches its goal: the
// steps the goal needs, in the order taken.
struct TTrace {
    std::vector<TTraceStep> Steps;
    TContradiction Breakdown; // Kind None: the goal was reached without one
};

// What a branch is followed to: a digit placed, digits removed from cells,
// or (neither) a contradiction.
struct TTraceGoal {
    int PlaceCell = -1;
    int PlaceDigit = 0;
    TCellMasks Remove{}; // by cell, bit d for digit d
};

// Follows Cells from the steps Before (its assumptions, and what a caller
// holds as ruled out already), by singles, box-line locks and naked and
// hidden subsets, and Further where those find nothing, until Goal holds or
// a contradiction comes. False when neither comes (the rules of the branch
// reach further than these). Trace then holds only the steps needed, the
// Before ones among them.
bool TraceOn(const TCellMasks& Cells, const std::vector<TTraceStep>& Before, const TTraceGoal& Goal, TTrace& Trace,
             const TFurther& Further = {});

} // namespace brenlow
