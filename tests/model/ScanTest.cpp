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
        scan.Build(grid.Cells);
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

// Candidates from the picture are those the cells give, also where an open
// cell comes out with one digit: a value that the cells after it must leave
// out, as it is in the first row's last cell here.
TEST(GridScanTest, CandidatesFromThePictureAreThoseOfTheCells)
{
    TCellMasks masks{};
    for (int c = 0; c < 8; ++c)
        masks[static_cast<std::size_t>(c)] = DigitBit(c + 1);
    masks[8] = DigitBit(1) | DigitBit(2); // typed digits; the row leaves it 9 alone
    TSudoku cells, picture;
    cells.LoadDigits(masks, /*Candidates=*/false);
    picture.LoadDigits(masks, /*Candidates=*/false);
    EXPECT_TRUE(cells.ComputeCandidates());
    TGridScan scan;
    scan.Build(picture.Cells);
    picture.ComputeCandidates(scan);
    for (int i = 0; i < CellCount; ++i)
        ASSERT_EQ(picture.Cells[i].Digits, cells.Cells[i].Digits) << "cell " << i;
    EXPECT_EQ(cells.Cells[17].Digits.Mask(), AllDigits & ~(DigitBit(9) | DigitBit(7) | DigitBit(8)));
}

} // namespace
} // namespace brenlow::test
