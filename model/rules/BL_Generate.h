// New puzzles: a random full grid, then its givens removed orbit by orbit
// of the chosen symmetry while the solution stays unique (the exhaustive
// count proves it), in one pass, so that no orbit left can go: minimal
// within the symmetry. A puzzle of the grade asked for is kept; others are
// made anew. The grade is the rating of brenlow-solve --rate: the grade of
// the hardest rule the solve used.
#pragma once

#include "BL_RuleTable.h"
#include "BL_Sudoku.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace brenlow {

enum class TSymmetry : std::uint8_t { None, Rotate180, Rotate90, Mirror, Diagonal, Random };

// The symmetries by their names on the command line.
inline constexpr std::pair<std::string_view, TSymmetry> SymmetryTable[] = {
    {"none", TSymmetry::None},     {"rotate180", TSymmetry::Rotate180}, {"rotate90", TSymmetry::Rotate90},
    {"mirror", TSymmetry::Mirror}, {"diagonal", TSymmetry::Diagonal},   {"random", TSymmetry::Random}};

[[nodiscard]] std::optional<TSymmetry> SymmetryNamed(std::string_view Name);
// The names of the symmetries, in the table's order.
[[nodiscard]] std::array<std::string_view, std::size(SymmetryTable)> SymmetryNames();
// The grade of --rate by its name ("easy" .. "nested").
[[nodiscard]] std::optional<TGrade> GradeNamed(std::string_view Name);
// The names of the grades a puzzle can have, easy to hard.
[[nodiscard]] std::array<std::string_view, static_cast<std::size_t>(TGrade::Nested)> GradeNames();
// Whether a puzzle of Grade needs the advanced rules.
[[nodiscard]] bool NeedsAdvancedRules(TGrade Grade);

// The rules from easy to hard, as the rating ranks them; -1 for no rule.
[[nodiscard]] constexpr int Difficulty(TRuleId Rule)
{
    return Rule == TRuleId::None ? -1 : RuleEntry(Rule).Difficulty;
}
// The grade of the hardest rule a solve used (Easy for none).
[[nodiscard]] constexpr TGrade GradeOfRule(TRuleId Hardest)
{
    return Hardest == TRuleId::None ? TGrade::Easy : RuleEntry(Hardest).Grade;
}

struct TGenerateOptions {
    std::optional<TGrade> Grade; // none: any puzzle
    TSymmetry Symmetry = TSymmetry::Rotate180;
    std::uint64_t Seed = 0;
    bool Advanced = false; // rate with the advanced rules
};

struct TGenerated {
    std::array<char, geometry::CellCount> Cells{}; // '1'..'9', '.' for an empty cell
    bool Finished = false;               // the rules solved it
    TRuleId Hardest = TRuleId::None;     // the hardest rule the solve used
};

// Puzzle number Index of the run: the same options and index give the same
// puzzle, whichever thread makes it. Tries counts the puzzles made and
// rated; nothing when Stop was set, or the searches on this thread were
// stopped (BL_Stop.h), before a puzzle was made. Both are looked at between
// orbits, and an attempt whose rating was stopped is thrown away.
[[nodiscard]] std::optional<TGenerated> GeneratePuzzle(const TGenerateOptions& Options, std::uint64_t Index,
                                                       TSudoku& Grid, const std::atomic<bool>& Stop, long long& Tries);

} // namespace brenlow
