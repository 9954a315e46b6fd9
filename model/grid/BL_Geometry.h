// The fixed shape of the 9x9 grid, computed once at compile time.
//
// Cells are numbered row-major, 0..80: the cell in row R, column C is R*9 + C.
// Units are numbered 0..26:
//
//    0..8   rows        member k of row R     = (R, k)
//    9..17  columns     member k of column C  = (k, C)
//   18..26  boxes       member k of box B     = (3*(B/3) + k/3, 3*(B%3) + k%3)
//
//   +-------+-------+-------+
//   | 18    | 19    | 20    |     boxes left to right, then top to bottom;
//   +-------+-------+-------+     the members of a box are read row-major
//   | 21    | 22    | 23    |
//   +-------+-------+-------+
//   | 24    | 25    | 26    |
//   +-------+-------+-------+
//
// A line is a row or a column unit (0..17); band i is the three lines
// 3i, 3i+1, 3i+2; a segment is members 0-2, 3-5 or 6-8 of a line, the
// cells it shares with one box.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brenlow::geometry {

inline constexpr int CellCount = 81;
inline constexpr int UnitCount = 27;
inline constexpr int FirstColumnUnit = 9;
inline constexpr int FirstBoxUnit = 18;

constexpr int CellIndex(int Col, int Row) { return Row * 9 + Col; }
constexpr int RowOf(int Cell) { return Cell / 9; }
constexpr int ColOf(int Cell) { return Cell % 9; }
constexpr int BoxOf(int Cell) { return 3 * (RowOf(Cell) / 3) + ColOf(Cell) / 3; }

constexpr int MemberCell(int Unit, int K)
{
    if (Unit < FirstColumnUnit)
        return CellIndex(K, Unit);
    if (Unit < FirstBoxUnit)
        return CellIndex(Unit - FirstColumnUnit, K);
    const int b = Unit - FirstBoxUnit;
    return CellIndex(3 * (b % 3) + K % 3, 3 * (b / 3) + K / 3);
}

using TUnitTable = std::array<std::array<std::uint8_t, 9>, UnitCount>;
using TCellUnitTable = std::array<std::array<std::uint8_t, 3>, CellCount>;

// UnitMembers[u][k]: the cell index of member k of unit u.
inline constexpr TUnitTable UnitMembers = [] {
    TUnitTable t{};
    for (int u = 0; u < UnitCount; ++u)
        for (int k = 0; k < 9; ++k)
            t[u][k] = static_cast<std::uint8_t>(MemberCell(u, k));
    return t;
}();

// CellUnits[i]: the row, column and box unit of cell i.
inline constexpr TCellUnitTable CellUnits = [] {
    TCellUnitTable t{};
    for (int i = 0; i < CellCount; ++i)
        t[i] = {static_cast<std::uint8_t>(RowOf(i)),
                static_cast<std::uint8_t>(FirstColumnUnit + ColOf(i)),
                static_cast<std::uint8_t>(FirstBoxUnit + BoxOf(i))};
    return t;
}();

// CellUnitBits[i]: bit u for each of the three units u of cell i.
inline constexpr std::array<std::uint32_t, CellCount> CellUnitBits = [] {
    std::array<std::uint32_t, CellCount> bits{};
    for (int i = 0; i < CellCount; ++i)
        for (int u : CellUnits[i])
            bits[static_cast<std::size_t>(i)] |= 1U << u;
    return bits;
}();

// MemberIndex[i][n]: the position of cell i within its n-th unit (row, column, box).
inline constexpr TCellUnitTable MemberIndex = [] {
    TCellUnitTable t{};
    for (int i = 0; i < CellCount; ++i)
        t[i] = {static_cast<std::uint8_t>(ColOf(i)), static_cast<std::uint8_t>(RowOf(i)),
                static_cast<std::uint8_t>(3 * (RowOf(i) % 3) + ColOf(i) % 3)};
    return t;
}();

// A segment: the three cells where a line and a box cross. Line L of box
// B (0..2 its rows, 3..5 its columns, top to bottom and left to right) is
// unit CrossingLine(B, L).
constexpr int CrossingLine(int Box, int L)
{
    return L < 3 ? 3 * (Box / 3) + L : FirstColumnUnit + 3 * (Box % 3) + (L - 3);
}

// The box unit that the segment of line unit Line starting at member S (0,
// 3 or 6) lies in.
constexpr int BoxOfSegment(int Line, int S)
{
    return Line < FirstColumnUnit ? FirstBoxUnit + 3 * (Line / 3) + S / 3
                                  : FirstBoxUnit + 3 * (S / 3) + (Line - FirstColumnUnit) / 3;
}

// The members of a box that lie on line unit Line, as a member mask.
constexpr unsigned LineInBox(int Line)
{
    return Line < FirstColumnUnit ? 7U << (3 * (Line % 3)) : 0x49U << ((Line - FirstColumnUnit) % 3);
}

// The grid on the screen: 9 x 9 square cells of CellPixels, drawn from the
// top left corner of a GridPixels x GridPixels area. Painting, the mouse and
// accessibility all place cells with these.
inline constexpr int CellPixels = 50;
inline constexpr int GridPixels = 9 * CellPixels;

struct TCellRect {
    int Left, Top, Width, Height;
};

// The square of cell Index (0..80).
constexpr TCellRect CellRect(int Index)
{
    return {CellPixels * ColOf(Index), CellPixels * RowOf(Index), CellPixels, CellPixels};
}

// The cell under the pixel (X, Y) of the grid's area, or -1 outside the
// grid. Division truncates toward zero, as the mouse handling of the grid
// has it: the 49 pixels left of or above the grid still count as column or
// row 0 (callers that want the grid's area alone check for negatives).
constexpr int CellAt(int X, int Y)
{
    const int col = X / CellPixels, row = Y / CellPixels;
    return col >= 0 && col <= 8 && row >= 0 && row <= 8 ? CellIndex(col, row) : -1;
}

} // namespace brenlow::geometry
