// The solution count's worst case: every puzzle of the files given (one per
// line, 81 cells) is counted up to two solutions, with and without the first
// of its givens, and the slowest count is printed with its grid. The empty
// grid and a grid with one given are counted too.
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

int main(int argc, char** argv)
{
    using namespace brenlow;
    std::vector<std::string> grids = {std::string(81, '0'), std::string(81, '0')};
    grids[1][0] = '5';
    for (int a = 1; a < argc; ++a) {
        std::ifstream in(argv[a]);
        for (std::string line; std::getline(in, line);)
            if (const auto cells = ParsePuzzleText(line)) {
                grids.push_back(*cells);
                std::string fewer = *cells; // one given less: often many solutions
                if (const auto given = fewer.find_first_not_of('0'); given != std::string::npos) {
                    fewer[given] = '0';
                    grids.push_back(fewer);
                }
            }
    }
    double worst = 0, total = 0;
    std::string slowest;
    int counts[3] = {0, 0, 0};
    for (const std::string& g : grids) {
        TSudoku grid;
        grid.LoadText(g);
        const auto start = std::chrono::steady_clock::now();
        const int n = CountSolutions(grid);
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
