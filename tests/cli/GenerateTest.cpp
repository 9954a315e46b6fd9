// brenlow-solve --generate: every puzzle made has one solution, is minimal
// within its symmetry, keeps the symmetry and rates as asked.
#include "SolveRun.h"

#include "BL_Bits.h"
#include "BL_BuiltInGrades.h"
#include "BL_Const.h"
#include "BL_Generate.h"
#include "BL_Solutions.h"
#include "BL_Stop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace brenlow::cli {
namespace {

TCellMasks MasksOf(const TGenerated& Puzzle)
{
    TCellMasks masks{};
    for (std::size_t i = 0; i < masks.size(); ++i)
        masks[i] = Puzzle.Cells[i] == '.' ? AllDigits : static_cast<std::uint16_t>(1U << (Puzzle.Cells[i] - '0'));
    return masks;
}

// The status and the grade --rate gives Cells ('0' for an empty cell).
std::pair<std::string, std::string> Rated(std::string_view Cells, bool Advanced)
{
    TReportOptions rate;
    rate.Rate = true;
    rate.Advanced = Advanced;
    TSolveStats stats;
    TSudoku grid;
    std::string line;
    SolvePuzzle(grid, Cells, rate, stats, line);
    std::istringstream fields(line);
    std::string cells, status, moves, grade;
    fields >> cells >> status >> moves >> grade;
    return {status, grade};
}

int Mirror(TSymmetry Symmetry, int I)
{
    const int r = I / 9, c = I % 9;
    switch (Symmetry) {
    case TSymmetry::Rotate180: return (8 - r) * 9 + 8 - c;
    case TSymmetry::Rotate90: return c * 9 + 8 - r;
    case TSymmetry::Mirror: return r * 9 + 8 - c;
    case TSymmetry::Diagonal: return c * 9 + r;
    default: return I;
    }
}

TEST(GenerateTest, PuzzlesAreUniqueMinimalSymmetricAndOfTheGradeAsked)
{
    const struct {
        const char* Grade;
        TSymmetry Symmetry;
    } cases[] = {
        {"easy", TSymmetry::Rotate180}, {"medium", TSymmetry::None},     {"hard", TSymmetry::Rotate90},
        {"expert", TSymmetry::Mirror},  {"hard", TSymmetry::Diagonal},   {"advanced", TSymmetry::Rotate180},
        {"master", TSymmetry::Random},
    };
    const std::atomic<bool> stop = false;
    TSudoku grid;
    for (const auto& c : cases) {
        TGenerateOptions options;
        options.Grade = GradeNamed(c.Grade);
        ASSERT_TRUE(options.Grade) << c.Grade;
        options.Symmetry = c.Symmetry;
        options.Seed = 20261216;
        options.Advanced = NeedsAdvancedRules(*options.Grade);
        for (std::uint64_t index = 0; index < 3; ++index) {
            long long tries = 0;
            const std::optional<TGenerated> p = GeneratePuzzle(options, index, grid, stop, tries);
            ASSERT_TRUE(p);
            const std::string cells(p->Cells.data(), p->Cells.size());
            SCOPED_TRACE(std::string(c.Grade) + " " + cells);
            const TCellMasks masks = MasksOf(*p);
            EXPECT_EQ(CountSolutions(masks, 2), 1);
            // Every given (with its orbit) is needed, and the orbits are whole.
            // (A random symmetry is one of the others, unknown here.)
            for (int i = 0; i < 81 && c.Symmetry != TSymmetry::Random; ++i) {
                if (masks[static_cast<std::size_t>(i)] == AllDigits)
                    continue;
                EXPECT_NE(masks[static_cast<std::size_t>(Mirror(c.Symmetry, i))], AllDigits);
                TCellMasks without = masks;
                for (int j = i, k = 0; k < 4; ++k, j = Mirror(c.Symmetry, j))
                    without[static_cast<std::size_t>(j)] = AllDigits;
                EXPECT_GE(CountSolutions(without, 2), 2) << "r" << i / 9 + 1 << "c" << i % 9 + 1 << " could go";
            }
            // Rated as --rate rates it.
            std::string zeros = cells;
            for (char& ch : zeros)
                ch = ch == '.' ? '0' : ch;
            const auto [status, grade] = Rated(zeros, options.Advanced);
            EXPECT_EQ(status, "solved");
            EXPECT_EQ(grade, c.Grade);
        }
    }
}

TEST(GenerateTest, NamesAndTheSameSeed)
{
    EXPECT_EQ(GradeNamed("extreme"), TGrade::Extreme);
    EXPECT_FALSE(GradeNamed("Hard"));
    EXPECT_FALSE(GradeNamed("unsolved"));
    EXPECT_EQ(SymmetryNamed("rotate90"), TSymmetry::Rotate90);
    EXPECT_FALSE(SymmetryNamed("flip"));
    EXPECT_FALSE(NeedsAdvancedRules(TGrade::Expert));
    EXPECT_TRUE(NeedsAdvancedRules(TGrade::Advanced));
    // A puzzle depends on the seed and its number alone, not on the grid it
    // was rated on before.
    const std::atomic<bool> stop = false;
    TGenerateOptions options;
    options.Seed = 5;
    TSudoku a, b;
    long long tries = 0;
    const std::optional<TGenerated> first = GeneratePuzzle(options, 3, a, stop, tries);
    (void)GeneratePuzzle(options, 9, b, stop, tries);
    const std::optional<TGenerated> again = GeneratePuzzle(options, 3, b, stop, tries);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->Cells, again->Cells);
    options.Seed = 6;
    const std::optional<TGenerated> other = GeneratePuzzle(options, 3, a, stop, tries);
    EXPECT_NE(first->Cells, other->Cells);
    // A stop ends the search at once.
    const std::atomic<bool> stopped = true;
    EXPECT_FALSE(GeneratePuzzle(options, 0, a, stopped, tries));
    // So does a stop of the searches on the thread.
    std::stop_source source;
    source.request_stop();
    const TSearchStop scope(source.get_token());
    EXPECT_FALSE(GeneratePuzzle(options, 0, a, stop, tries));
}

TEST(GenerateTest, TheBuiltInPuzzlesGradesAreTheirRating)
{
    // As --rate rates them, with the advanced rules where the eleven stop.
    for (int n = 1; n <= SudokuCount; ++n) {
        std::string grade = Rated(Sudokus[static_cast<std::size_t>(n)], false).second;
        if (grade == "unsolved")
            grade = Rated(Sudokus[static_cast<std::size_t>(n)], true).second;
        EXPECT_EQ(grade, GradeName(BuiltInGrades[static_cast<std::size_t>(n)])) << "Sudoku " << n;
    }
}

} // namespace
} // namespace brenlow::cli
