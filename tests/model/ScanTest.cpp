// The grid's picture against the cells it is taken from.
#include "BL_Scan.h"
#include "BL_Sudoku.h"

#include <gtest/gtest.h>

#include <random>

namespace brenlow::test {
namespace {

using namespace geometry;

// Each unit's places and holders, counted cell by cell, on grids of random
// digit sets (any mix of digits, members and counts, the full set included).
TEST(GridScanTest, PlacesAndHoldersAreThoseOfTheCells)
{
    std::mt19937 random(20261215);
    for (int round = 0; round < 200; ++round) {
        TCellMasks masks{};
        for (auto& m : masks)
            m = static_cast<std::uint16_t>((random() & 0x3FEU) | (round % 7 == 0 ? 0x3FEU : 0U));
        TSudoku grid;
        grid.LoadDigits(masks, /*Candidates=*/true);
        TGridScan scan;
        scan.Build(grid);
        scan.NeedHolders();
        for (int u = 0; u < UnitCount; ++u) {
            unsigned once = 0, twice = 0;
            for (int d = 1; d <= 9; ++d) {
                unsigned places = 0;
                for (int k = 0; k < 9; ++k)
                    if (masks[static_cast<std::size_t>(UnitMembers[u][k])] & DigitBit(d))
                        places |= 1U << k;
                ASSERT_EQ(scan.Places[u][d], places) << "unit " << u << ", digit " << d << ", round " << round;
                once |= (places != 0 ? 1U : 0U) << d;
                twice |= ((places & (places - 1)) != 0 ? 1U : 0U) << d;
            }
            ASSERT_EQ(scan.HeldOnce[u], once) << "unit " << u;
            ASSERT_EQ(scan.HeldTwice[u], twice) << "unit " << u;
        }
    }
}

} // namespace
} // namespace brenlow::test
