#include "BL_PuzzleText.h"

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

constexpr const char* Puzzle1 = "000500060809000010160087000300026000007010600000850003000470021040000908080003000";

TEST(PuzzleTextTest, TheFormsOtherProgramsCopy)
{
    struct {
        const char* Name;
        const char* Text;
    } const cases[] = {
        {"one line of 81 with 0", "000500060809000010160087000300026000007010600000850003000470021040000908080003000"},
        {"one line with dots and a line end",
         "...5...6.8.9....1.16..87...3...26.....7.1.6.....85...3...47..21.4....9.8.8...3...\r\n"},
        {"underscores and blanks around", "  ___5___6_8_9____1_16__87___3___26_____7_1_6_____85___3___47__21_4____9_8_8___3___  "},
        {"nine lines of nine",
         "000500060\n809000010\n160087000\n300026000\n007010600\n000850003\n000470021\n040000908\n080003000\n"},
        {"cells separated by blanks",
         "0 0 0 5 0 0 0 6 0\n8 0 9 0 0 0 0 1 0\n1 6 0 0 8 7 0 0 0\n3 0 0 0 2 6 0 0 0\n0 0 7 0 1 0 6 0 0\n"
         "0 0 0 8 5 0 0 0 3\n0 0 0 4 7 0 0 2 1\n0 4 0 0 0 0 9 0 8\n0 8 0 0 0 3 0 0 0"},
        {"a drawn grid",
         "+-------+-------+-------+\n"
         "| . . . | 5 . . | . 6 . |\n"
         "| 8 . 9 | . . . | . 1 . |\n"
         "| 1 6 . | . 8 7 | . . . |\n"
         "+-------+-------+-------+\n"
         "| 3 . . | . 2 6 | . . . |\n"
         "| . . 7 | . 1 . | 6 . . |\n"
         "| . . . | 8 5 . | . . 3 |\n"
         "+-------+-------+-------+\n"
         "| . . . | 4 7 . | . 2 1 |\n"
         "| . 4 . | . . . | 9 . 8 |\n"
         "| . 8 . | . . 3 | . . . |\n"
         "+-------+-------+-------+\n"},
        {"a drawn grid with -+- lines and = borders",
         "===========\n000|500|060\n809|000|010\n160|087|000\n---+---+---\n300|026|000\n007|010|600\n"
         "000|850|003\n---+---+---\n000|470|021\n040|000|908\n080|003|000\n===========\n"},
        {"stars as borders", "*000500060*\n*809000010*\n*160087000*\n*300026000*\n*007010600*\n*000850003*\n"
                             "*000470021*\n*040000908*\n*080003000*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto parsed = ParsePuzzleText(c.Text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, Puzzle1);
    }
}

TEST(PuzzleTextTest, TextsThatAreNoPuzzle)
{
    struct {
        const char* Name;
        std::string Text;
    } const cases[] = {
        {"empty", ""},
        {"only blanks", " \n\t "},
        {"80 cells", std::string(80, '0')},
        {"82 cells", std::string(82, '0')},
        {"a letter among the cells", std::string(40, '0') + "x" + std::string(40, '0')},
        {"a dash among the cells", std::string(40, '0') + "-" + std::string(40, '0')},
        {"words", "Hello, this is not a Sudoku at all."},
        {"a NUL byte", std::string(40, '0') + std::string(1, '\0') + std::string(40, '0')},
        {"two puzzles", std::string(81, '0') + "\n" + std::string(81, '0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(ParsePuzzleText(c.Text).has_value());
    }
}

} // namespace
} // namespace brenlow::test
