#include "BL_Solutions.h"

#include "BL_Sudoku.h"

#include <bit>
#include <utility>

namespace brenlow {

namespace {

using geometry::CellCount;

struct TSearch {
    TCellMasks Allowed{};
    std::array<std::uint16_t, 9> Row{}, Col{}, Box{}; // digits placed
    std::array<std::uint8_t, CellCount> Open{};       // the cells still to fill
    int OpenCount = 0;
    int Found = 0;
    int Limit = 2;

    static int BoxOf(int I) { return 3 * (I / 27) + (I % 9) / 3; }

    // Places digit Bit in cell I, or takes it away again.
    void Toggle(int I, unsigned Bit)
    {
        const auto b = static_cast<std::uint16_t>(Bit);
        Row[static_cast<std::size_t>(I / 9)] ^= b;
        Col[static_cast<std::size_t>(I % 9)] ^= b;
        Box[static_cast<std::size_t>(BoxOf(I))] ^= b;
    }

    [[nodiscard]] unsigned Options(int I) const
    {
        return Allowed[static_cast<std::size_t>(I)] &
               ~(Row[static_cast<std::size_t>(I / 9)] | Col[static_cast<std::size_t>(I % 9)] |
                 Box[static_cast<std::size_t>(BoxOf(I))]);
    }

    // Fills the open cells from position Depth of Open on.
    void Run(int Depth)
    {
        if (Depth == OpenCount) {
            ++Found;
            return;
        }
        // The open cell with the fewest digits left goes first.
        int best = Depth, bestCount = 10;
        for (int k = Depth; k < OpenCount; ++k) {
            const int n = std::popcount(Options(Open[static_cast<std::size_t>(k)]));
            if (n < bestCount) {
                best = k;
                bestCount = n;
                if (n <= 1)
                    break;
            }
        }
        if (bestCount == 0)
            return;
        std::swap(Open[static_cast<std::size_t>(Depth)], Open[static_cast<std::size_t>(best)]);
        const int cell = Open[static_cast<std::size_t>(Depth)];
        for (unsigned options = Options(cell); options != 0 && Found < Limit; options &= options - 1) {
            const unsigned bit = options & (0U - options);
            Toggle(cell, bit);
            Run(Depth + 1);
            Toggle(cell, bit);
        }
        std::swap(Open[static_cast<std::size_t>(Depth)], Open[static_cast<std::size_t>(best)]);
    }
};

} // namespace

int CountSolutions(const TCellMasks& Cells, int Limit)
{
    TSearch s;
    s.Limit = Limit < 1 ? 1 : Limit;
    for (int i = 0; i < CellCount; ++i) {
        const unsigned mask = Cells[static_cast<std::size_t>(i)] & 0x3FEU;
        s.Allowed[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(mask);
        if (std::has_single_bit(mask)) { // a value: placed at once, or a contradiction
            if (s.Options(i) == 0)
                return 0;
            s.Toggle(i, mask);
        } else {
            s.Open[static_cast<std::size_t>(s.OpenCount++)] = static_cast<std::uint8_t>(i);
        }
    }
    s.Run(0);
    return s.Found < s.Limit ? s.Found : s.Limit;
}

int CountSolutions(const TSudoku& Grid, int Limit)
{
    TCellMasks cells = Grid.CellMasks();
    if (!Grid.CandidateMode)
        for (std::uint16_t& m : cells)
            if (m == 0)
                m = 0x3FE; // 1..9
    return CountSolutions(cells, Limit);
}

} // namespace brenlow
