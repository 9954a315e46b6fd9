#include "BL_Solutions.h"

#include "BL_Bits.h"
#include "BL_Propagate.h"
#include "BL_Sudoku.h"

#include <bit>

namespace brenlow {

namespace {

using geometry::CellCount;

// What prunes the search at each node: singles and box-line locks.
constexpr TPropagation Pruning{.BoxLine = true, .Subsets = false};

// One node of the search: each cell's digits left, and which cells with
// one digit have taken it out of their peers already.
struct TNode {
    TCellMasks Cells{};
    TCellSet Placed;

    // False at a contradiction.
    bool Propagate()
    {
        TContradiction why;
        return brenlow::Propagate(Cells, Pruning, why, Placed);
    }
};

struct TCount {
    int Limit = 2;
    int Found = 0;
    std::stop_token Stop;
    bool Stopped = false;

    void Run(TNode Node)
    {
        if (Stop.stop_possible() && Stop.stop_requested()) {
            Stopped = true;
            return;
        }
        if (!Node.Propagate())
            return;
        // The open cell with the fewest digits left, or the digit with the
        // fewest places left in a unit, whichever gives fewer branches.
        int best = -1, bestCount = 10;
        for (int i = 0; i < CellCount && bestCount > 2; ++i)
            if (const int n = Pop(Item(Node.Cells, i)); n > 1 && n < bestCount) {
                best = i;
                bestCount = n;
            }
        if (best < 0) {
            ++Found;
            return;
        }
        int bestUnit = -1;
        unsigned bestDigit = 0;
        for (int u = 0; u < geometry::UnitCount && bestCount > 2; ++u)
            for (unsigned d = 2; d <= AllDigits && bestCount > 2; d <<= 1) {
                int places = 0;
                for (int k = 0; k < 9 && places < bestCount; ++k) {
                    const std::uint16_t m = Item(Node.Cells, geometry::UnitMembers[u][k]);
                    if (m & d) {
                        if (m == d) { // placed already
                            places = 10;
                            break;
                        }
                        ++places;
                    }
                }
                if (places < bestCount) {
                    bestCount = places;
                    bestUnit = u;
                    bestDigit = d;
                }
            }
        if (bestUnit >= 0) {
            for (int k = 0; k < 9 && Found < Limit && !Stopped; ++k) {
                const int cell = geometry::UnitMembers[bestUnit][k];
                if (Item(Node.Cells, cell) & bestDigit) {
                    TNode next = Node;
                    Item(next.Cells, cell) = static_cast<std::uint16_t>(bestDigit);
                    Run(next);
                }
            }
            return;
        }
        for (const int d : BitsOf(Item(Node.Cells, best))) {
            if (Found >= Limit || Stopped)
                break;
            TNode next = Node;
            Item(next.Cells, best) = DigitBit(d);
            Run(next);
        }
    }
};

} // namespace

std::optional<int> CountSolutions(const TCellMasks& Cells, int Limit, std::stop_token Stop)
{
    TCount count;
    count.Limit = Limit < 1 ? 1 : Limit;
    count.Stop = std::move(Stop);
    TNode start;
    for (int i = 0; i < CellCount; ++i)
        Item(start.Cells, i) = static_cast<std::uint16_t>(Item(Cells, i) & AllDigits);
    count.Run(start);
    if (count.Stopped)
        return std::nullopt;
    return count.Found < count.Limit ? count.Found : count.Limit;
}

int CountSolutions(const TCellMasks& Cells, int Limit) { return *CountSolutions(Cells, Limit, std::stop_token()); }

TCellMasks CountingMasks(const TSudoku& Grid)
{
    TCellMasks cells = Grid.CellMasks();
    if (!Grid.CandidateMode)
        for (std::uint16_t& m : cells)
            if (m == 0)
                m = AllDigits;
    return cells;
}

int CountSolutions(const TSudoku& Grid, int Limit) { return CountSolutions(CountingMasks(Grid), Limit); }

} // namespace brenlow
