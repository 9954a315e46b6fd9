#include "BL_Solutions.h"

#include "BL_Sudoku.h"

#include <bit>

namespace brenlow {

namespace {

using geometry::CellCount;
constexpr std::uint16_t AnyDigit = 0x3FE; // bits 1..9

// The 20 cells that share a unit with each cell.
using TPeerTable = std::array<std::array<std::uint8_t, 20>, CellCount>;
constexpr TPeerTable Peers = [] {
    TPeerTable t{};
    for (int i = 0; i < CellCount; ++i) {
        int n = 0;
        for (int j = 0; j < CellCount; ++j)
            if (j != i && (geometry::RowOf(j) == geometry::RowOf(i) || geometry::ColOf(j) == geometry::ColOf(i) ||
                           geometry::BoxOf(j) == geometry::BoxOf(i)))
                t[static_cast<std::size_t>(i)][static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(j);
    }
    return t;
}();

// One node of the search: each cell's digits left, and which cells with
// one digit have taken it out of their peers already.
struct TNode {
    TCellMasks Cells{};
    std::array<bool, CellCount> Placed{};

    // Naked and hidden singles until nothing changes; false at a
    // contradiction (a cell without a digit, a digit without a place in a
    // unit, or one cell that alone could take two digits of a unit).
    bool Propagate()
    {
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = 0; i < CellCount; ++i) {
                const std::uint16_t m = Cells[static_cast<std::size_t>(i)];
                if (m == 0)
                    return false;
                if (Placed[static_cast<std::size_t>(i)] || !std::has_single_bit(m))
                    continue;
                Placed[static_cast<std::size_t>(i)] = true;
                for (const std::uint8_t p : Peers[static_cast<std::size_t>(i)]) {
                    std::uint16_t& peer = Cells[p];
                    if (peer & m) {
                        peer = static_cast<std::uint16_t>(peer & ~m);
                        if (peer == 0)
                            return false;
                        changed = true;
                    }
                }
            }
            for (int u = 0; u < geometry::UnitCount; ++u) {
                std::uint16_t once = 0, twice = 0;
                for (int k = 0; k < 9; ++k) {
                    const std::uint16_t m = Cells[static_cast<std::size_t>(geometry::UnitMembers[u][k])];
                    twice = static_cast<std::uint16_t>(twice | (once & m));
                    once = static_cast<std::uint16_t>(once | m);
                }
                if (once != AnyDigit)
                    return false;
                const auto unique = static_cast<std::uint16_t>(once & ~twice);
                if (unique == 0)
                    continue;
                for (int k = 0; k < 9; ++k) {
                    std::uint16_t& m = Cells[static_cast<std::size_t>(geometry::UnitMembers[u][k])];
                    const auto only = static_cast<std::uint16_t>(m & unique);
                    if (only == 0 || only == m)
                        continue;
                    if (!std::has_single_bit(only))
                        return false;
                    m = only;
                    changed = true;
                }
            }
            if (!changed) { // both kinds of line, then round again if either removed a digit
                const bool rows = LockedCandidates(/*Rows=*/true);
                const bool columns = LockedCandidates(/*Rows=*/false);
                changed = rows || columns;
            }
        }
        return true;
    }

    std::uint16_t& At(bool Rows, int Line, int Pos) { return Cells[static_cast<std::size_t>(Rows ? Line * 9 + Pos : Pos * 9 + Line)]; }

    // Where a box holds a digit only along one line, the rest of the line
    // loses it; where a line holds a digit only inside one box, the rest of
    // the box loses it. All nine digits at once, on the lines' three
    // segments (a line's three cells in one box). True when a digit went.
    bool LockedCandidates(bool Rows)
    {
        std::array<std::array<std::uint16_t, 3>, 9> seg{};
        for (int line = 0; line < 9; ++line)
            for (int b = 0; b < 3; ++b)
                seg[static_cast<std::size_t>(line)][static_cast<std::size_t>(b)] =
                    static_cast<std::uint16_t>(At(Rows, line, 3 * b) | At(Rows, line, 3 * b + 1) | At(Rows, line, 3 * b + 2));
        bool changed = false;
        auto drop = [&](std::uint16_t& M, std::uint16_t Digits) {
            if (M & Digits) {
                M = static_cast<std::uint16_t>(M & ~Digits);
                changed = true;
            }
        };
        for (int line = 0; line < 9; ++line) {
            const int first = line - line % 3; // the first line of its band
            for (int b = 0; b < 3; ++b) {
                const std::uint16_t here = seg[static_cast<std::size_t>(line)][static_cast<std::size_t>(b)];
                std::uint16_t otherLines = 0, otherBoxes = 0;
                for (int k = 0; k < 3; ++k) {
                    if (first + k != line)
                        otherLines |= seg[static_cast<std::size_t>(first + k)][static_cast<std::size_t>(b)];
                    if (k != b)
                        otherBoxes |= seg[static_cast<std::size_t>(line)][static_cast<std::size_t>(k)];
                }
                // In the box, only on this line: the line's other boxes lose it.
                if (const auto pointing = static_cast<std::uint16_t>(here & ~otherLines))
                    for (int pos = 0; pos < 9; ++pos)
                        if (pos / 3 != b)
                            drop(At(Rows, line, pos), pointing);
                // On the line, only in this box: the box's other lines lose it.
                if (const auto claiming = static_cast<std::uint16_t>(here & ~otherBoxes))
                    for (int k = 0; k < 3; ++k)
                        if (first + k != line)
                            for (int pos = 3 * b; pos < 3 * b + 3; ++pos)
                                drop(At(Rows, first + k, pos), claiming);
            }
        }
        return changed;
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
            if (const int n = std::popcount(Node.Cells[static_cast<std::size_t>(i)]); n > 1 && n < bestCount) {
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
            for (unsigned d = 2; d <= AnyDigit && bestCount > 2; d <<= 1) {
                int places = 0;
                for (int k = 0; k < 9 && places < bestCount; ++k) {
                    const std::uint16_t m = Node.Cells[static_cast<std::size_t>(geometry::UnitMembers[u][k])];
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
                if (Node.Cells[static_cast<std::size_t>(cell)] & bestDigit) {
                    TNode next = Node;
                    next.Cells[static_cast<std::size_t>(cell)] = static_cast<std::uint16_t>(bestDigit);
                    Run(next);
                }
            }
            return;
        }
        for (unsigned options = Node.Cells[static_cast<std::size_t>(best)]; options != 0 && Found < Limit && !Stopped;
             options &= options - 1) {
            TNode next = Node;
            next.Cells[static_cast<std::size_t>(best)] = static_cast<std::uint16_t>(options & (0U - options));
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
        start.Cells[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(Cells[static_cast<std::size_t>(i)] & AnyDigit);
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
                m = AnyDigit;
    return cells;
}

int CountSolutions(const TSudoku& Grid, int Limit) { return CountSolutions(CountingMasks(Grid), Limit); }

} // namespace brenlow
