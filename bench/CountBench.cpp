// The solution count's worst case. Every grid of the files given (one per
// line, 81 cells) is counted up to two solutions, and so are grids made from
// it that are hard for plain search: the grid with its first given taken out
// (often many solutions), its transposition and its eight relabellings
// (each digit d becomes d + k), and, for a grid with one solution, the grid
// with a wrong digit in its first open cell that clashes with no given (no
// solution, which a search must prove everywhere). The empty grid and a grid
// with one given are counted too. Prints the mean and the slowest count with
// its grid.
//
//   build/brenlow_count_bench FILE...
#include "BL_PuzzleText.h"
#include "BL_Solutions.h"
#include "BL_Sudoku.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace brenlow;

TCellMasks Masks(const std::string& Cells)
{
    TCellMasks masks{};
    for (int i = 0; i < 81; ++i)
        masks[static_cast<std::size_t>(i)] =
            Cells[static_cast<std::size_t>(i)] == '0' ? AllDigits : static_cast<std::uint16_t>(1U << (Cells[static_cast<std::size_t>(i)] - '0'));
    return masks;
}

bool Clashes(const std::string& Cells, int Cell, char Digit)
{
    for (int j = 0; j < 81; ++j)
        if (j != Cell && Cells[static_cast<std::size_t>(j)] == Digit &&
            (geometry::RowOf(j) == geometry::RowOf(Cell) || geometry::ColOf(j) == geometry::ColOf(Cell) ||
             geometry::BoxOf(j) == geometry::BoxOf(Cell)))
            return true;
    return false;
}

// The grid with a wrong digit in its first open cell, or "" when it has no
// single solution or no such digit exists.
std::string WrongDigit(const std::string& Cells)
{
    const auto open = Cells.find('0');
    if (open == std::string::npos || CountSolutions(Masks(Cells)) != 1)
        return {};
    std::string probe = Cells;
    for (char d = '1'; d <= '9'; ++d) {
        probe[open] = d;
        if (!Clashes(probe, static_cast<int>(open), d) && CountSolutions(Masks(probe), 1) == 0)
            return probe;
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> grids = {std::string(81, '0'), std::string(81, '0')};
    grids[1][0] = '5';
    for (int a = 1; a < argc; ++a) {
        std::ifstream in(argv[a]);
        for (std::string line; std::getline(in, line);) {
            const auto cells = ParsePuzzleText(line);
            if (!cells)
                continue;
            grids.push_back(*cells);
            std::string fewer = *cells;
            if (const auto given = fewer.find_first_not_of('0'); given != std::string::npos) {
                fewer[given] = '0';
                grids.push_back(fewer);
            }
            std::string transposed(81, '0');
            for (int i = 0; i < 81; ++i)
                transposed[static_cast<std::size_t>(geometry::ColOf(i) * 9 + geometry::RowOf(i))] = (*cells)[static_cast<std::size_t>(i)];
            grids.push_back(transposed);
            for (int k = 1; k < 9; ++k) {
                std::string relabelled = *cells;
                for (char& c : relabelled)
                    if (c != '0')
                        c = static_cast<char>('1' + (c - '1' + k) % 9);
                grids.push_back(relabelled);
            }
            if (std::string wrong = WrongDigit(*cells); !wrong.empty())
                grids.push_back(wrong);
        }
    }
    double worst = 0, total = 0;
    std::string slowest;
    int counts[3] = {0, 0, 0};
    for (const std::string& g : grids) {
        const TCellMasks masks = Masks(g);
        const auto start = std::chrono::steady_clock::now();
        const int n = CountSolutions(masks);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++counts[n];
        total += ms;
        if (ms > worst) {
            worst = ms;
            slowest = g;
        }
    }
    std::printf("%zu grids: %d without a solution, %d with one, %d with more\n", grids.size(), counts[0], counts[1],
                counts[2]);
    std::printf("mean %.3f ms, slowest %.3f ms: %s\n", total / static_cast<double>(grids.size()), worst, slowest.c_str());
    return 0;
}
