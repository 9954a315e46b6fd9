#include "Generate.h"

#include "BL_Solutions.h"
#include "BL_Solve.h"
#include "BL_Stop.h"
#include "SolveRun.h"

#include <algorithm>
#include <bit>

namespace brenlow::cli {

namespace {

using geometry::CellCount;

// splitmix64: a well-mixed 64-bit stream from any seed, the same everywhere.
class TRandom {
public:
    explicit TRandom(std::uint64_t Seed) : FState(Seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. N-1 (N small: the bias is below 2^-50).
    int Below(int N) { return static_cast<int>(Next() % static_cast<std::uint64_t>(N)); }
    template <class T, std::size_t N>
    void Shuffle(std::array<T, N>& Items, std::size_t Count)
    {
        for (std::size_t i = Count; i > 1; --i)
            std::swap(Items[i - 1], Items[static_cast<std::size_t>(Below(static_cast<int>(i)))]);
    }

private:
    std::uint64_t FState;
};

constexpr std::uint16_t AllDigits = 0x3FE;

// A random full grid: the open cell with the fewest digits left first, its
// digits in random order, backtracking (rarely more than a few steps).
bool Fill(std::array<std::uint8_t, CellCount>& Grid, std::array<std::uint16_t, 27>& Used, TRandom& Random)
{
    int best = -1, bestCount = 10;
    std::uint16_t bestFree = 0;
    for (int i = 0; i < CellCount; ++i) {
        if (Grid[static_cast<std::size_t>(i)] != 0)
            continue;
        const int r = i / 9, c = i % 9, b = (r / 3) * 3 + c / 3;
        const auto free = static_cast<std::uint16_t>(AllDigits & ~(Used[static_cast<std::size_t>(r)] |
                                                                  Used[static_cast<std::size_t>(9 + c)] |
                                                                  Used[static_cast<std::size_t>(18 + b)]));
        const int n = std::popcount(free);
        if (n < bestCount) {
            best = i, bestCount = n, bestFree = free;
            if (n <= 1)
                break;
        }
    }
    if (best < 0)
        return true;
    std::array<int, 9> digits{};
    std::size_t n = 0;
    for (int d = 1; d <= 9; ++d)
        if (bestFree >> d & 1U)
            digits[n++] = d;
    Random.Shuffle(digits, n);
    const int r = best / 9, c = best % 9, b = (r / 3) * 3 + c / 3;
    for (std::size_t k = 0; k < n; ++k) {
        const auto bit = static_cast<std::uint16_t>(1U << digits[k]);
        Grid[static_cast<std::size_t>(best)] = static_cast<std::uint8_t>(digits[k]);
        Used[static_cast<std::size_t>(r)] |= bit, Used[static_cast<std::size_t>(9 + c)] |= bit,
            Used[static_cast<std::size_t>(18 + b)] |= bit;
        if (Fill(Grid, Used, Random))
            return true;
        Used[static_cast<std::size_t>(r)] &= static_cast<std::uint16_t>(~bit);
        Used[static_cast<std::size_t>(9 + c)] &= static_cast<std::uint16_t>(~bit);
        Used[static_cast<std::size_t>(18 + b)] &= static_cast<std::uint16_t>(~bit);
    }
    Grid[static_cast<std::size_t>(best)] = 0;
    return false;
}

// Where Symmetry takes cell I.
int Image(TSymmetry Symmetry, int I)
{
    const int r = I / 9, c = I % 9;
    switch (Symmetry) {
    case TSymmetry::Rotate180: return (8 - r) * 9 + (8 - c);
    case TSymmetry::Rotate90: return c * 9 + (8 - r);
    case TSymmetry::Mirror: return r * 9 + (8 - c);
    case TSymmetry::Diagonal: return c * 9 + r;
    case TSymmetry::None:
    case TSymmetry::Random: break;
    }
    return I;
}

// The hardest rule of a solve, as --rate ranks them; a solve that needs a
// rule above the grade asked for ends there.
struct THardest final : TSolveListener {
    explicit THardest(std::optional<TGrade> Most) : FMost(Most) {}
    TRuleId Hardest = TRuleId::None;
    bool WantsHints() const override { return false; }
    void HintFound(const TSudoku&) override {}
    void StepMade(const TSudoku& Grid, bool Moved) override
    {
        if (Moved && Difficulty(Grid.LastRule) > Difficulty(Hardest))
            Hardest = Grid.LastRule;
    }
    bool Stopped() const override { return FMost && GradeOfRule(Hardest) > *FMost; }

private:
    std::optional<TGrade> FMost;
};

} // namespace

std::optional<TSymmetry> SymmetryNamed(std::string_view Name)
{
    for (const auto& [name, symmetry] : SymmetryTable)
        if (name == Name)
            return symmetry;
    return std::nullopt;
}

std::optional<TGrade> GradeNamed(std::string_view Name)
{
    for (int g = static_cast<int>(TGrade::Easy); g <= static_cast<int>(TGrade::Nested); ++g)
        if (GradeName(static_cast<TGrade>(g)) == Name)
            return static_cast<TGrade>(g);
    return std::nullopt;
}

std::array<std::string_view, std::size(SymmetryTable)> SymmetryNames()
{
    std::array<std::string_view, std::size(SymmetryTable)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = SymmetryTable[i].first;
    return names;
}

std::array<std::string_view, static_cast<std::size_t>(TGrade::Nested)> GradeNames()
{
    std::array<std::string_view, static_cast<std::size_t>(TGrade::Nested)> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = GradeName(static_cast<TGrade>(static_cast<int>(TGrade::Easy) + static_cast<int>(i)));
    return names;
}

bool NeedsAdvancedRules(TGrade Grade)
{
    for (const TRuleEntry& e : RuleTable)
        if (e.Grade == Grade && e.Tier != TRuleTier::Basic)
            return true;
    return false;
}

std::optional<TGenerated> GeneratePuzzle(const TGenerateOptions& Options, std::uint64_t Index, TSudoku& Grid,
                                         const std::atomic<bool>& Stop, long long& Tries)
{
    // Each puzzle of the run has a stream of its own: the same puzzles with
    // any number of threads.
    TRandom random(Options.Seed ^ (Index * 0xD1B54A32D192ED03ULL + 0x8CB92BA72F3D8DD7ULL));
    const auto stopped = [&Stop] { return Stop.load(std::memory_order_relaxed) || SearchStopped(); };
    while (!stopped()) {
        ++Tries;
        std::array<std::uint8_t, CellCount> full{};
        std::array<std::uint16_t, 27> used{};
        Fill(full, used, random);
        constexpr TSymmetry symmetries[] = {TSymmetry::None, TSymmetry::Rotate180, TSymmetry::Rotate90,
                                            TSymmetry::Mirror, TSymmetry::Diagonal};
        const TSymmetry symmetry = Options.Symmetry == TSymmetry::Random ? symmetries[random.Below(5)] : Options.Symmetry;

        // The orbits of the symmetry, in random order, each tried once.
        std::array<std::uint8_t, CellCount> order{};
        std::size_t orbits = 0;
        std::array<bool, CellCount> seen{};
        for (int i = 0; i < CellCount; ++i) {
            if (seen[static_cast<std::size_t>(i)])
                continue;
            for (int j = i; !seen[static_cast<std::size_t>(j)]; j = Image(symmetry, j))
                seen[static_cast<std::size_t>(j)] = true;
            order[orbits++] = static_cast<std::uint8_t>(i);
        }
        random.Shuffle(order, orbits);
        TCellMasks masks{};
        for (int i = 0; i < CellCount; ++i)
            masks[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(1U << full[static_cast<std::size_t>(i)]);
        const auto remove = [symmetry](TCellMasks& Masks, int Orbit) {
            int cells = 0;
            for (int j = Orbit;;) {
                Masks[static_cast<std::size_t>(j)] = AllDigits;
                ++cells;
                j = Image(symmetry, j);
                if (j == Orbit)
                    break;
            }
            return cells;
        };
        // The first 40 cells or so seldom take the uniqueness with them:
        // they go together, on one count; when that fails, the first 25,
        // and the rest one by one.
        std::size_t k = 0;
        for (const int batch : {40, 25}) {
            TCellMasks without = masks;
            int removed = 0;
            std::size_t n = 0;
            while (n < orbits && removed < batch)
                removed += remove(without, order[n++]);
            if (CountSolutions(without, 2) == 1) {
                masks = without;
                k = n;
                break;
            }
        }
        // Unavoidable sets: in two rows of a band, where the digits of some
        // columns are the same in both rows, only in another order, the two
        // rows could trade those cells (each column and box keeps its
        // digits): without a given among them the solution is not unique.
        // The same for two columns of a stack. The smallest of them (up to 8
        // cells; 4 are the rectangles of a and b crosswise) let an orbit
        // whose removal empties one stay, uncounted.
        std::array<std::uint64_t, 2 * 96> unavoidable{}; // pairs of words: cells 0..63, 64..80
        std::size_t found = 0;
        for (const bool rows : {true, false})
            for (int l1 = 0; l1 < 9; ++l1)
                for (int l2 = l1 + 1; l2 < l1 - l1 % 3 + 3; ++l2) {
                    const auto cell = [rows](int Line, int Pos) { return rows ? Line * 9 + Pos : Pos * 9 + Line; };
                    std::array<int, 10> next{}, posOf{};
                    for (int k = 0; k < 9; ++k) {
                        const int a = full[static_cast<std::size_t>(cell(l1, k))];
                        next[static_cast<std::size_t>(a)] = full[static_cast<std::size_t>(cell(l2, k))];
                        posOf[static_cast<std::size_t>(a)] = k;
                    }
                    unsigned seen = 0;
                    for (int d = 1; d <= 9; ++d) {
                        if (seen >> d & 1U)
                            continue;
                        std::uint64_t low = 0, high = 0;
                        int length = 0;
                        for (int e = d; !(seen >> e & 1U); e = next[static_cast<std::size_t>(e)], ++length) {
                            seen |= 1U << e;
                            for (const int c : {cell(l1, posOf[static_cast<std::size_t>(e)]),
                                                cell(l2, posOf[static_cast<std::size_t>(e)])})
                                (c < 64 ? low : high) |= std::uint64_t{1} << (c % 64);
                        }
                        if (length >= 2 && length <= 4 && found < unavoidable.size() / 2) {
                            unavoidable[2 * found] = low, unavoidable[2 * found + 1] = high;
                            ++found;
                        }
                    }
                }
        const auto emptied = [&](const TCellMasks& Masks) {
            std::uint64_t low = 0, high = 0;
            for (int i = 0; i < CellCount; ++i)
                if (Masks[static_cast<std::size_t>(i)] == AllDigits)
                    (i < 64 ? low : high) |= std::uint64_t{1} << (i % 64);
            for (std::size_t r = 0; r < found; ++r)
                if ((unavoidable[2 * r] & ~low) == 0 && (unavoidable[2 * r + 1] & ~high) == 0)
                    return true;
            return false;
        };
        // Without orbit O a unique puzzle has a second solution exactly when
        // one of O's cells can hold another digit than the solution's: its
        // first cell another digit, or it the solution's and the second
        // another, and so on; each a search for one solution.
        for (; k < orbits && !stopped(); ++k) {
            TCellMasks without = masks;
            remove(without, order[k]);
            if (emptied(without))
                continue;
            TCellMasks tried = without;
            bool unique = true;
            for (int j = order[k]; unique;) {
                const std::size_t cell = static_cast<std::size_t>(j);
                const auto solution = static_cast<std::uint16_t>(1U << full[cell]);
                tried[cell] = static_cast<std::uint16_t>(AllDigits & ~solution);
                unique = CountSolutions(tried, 1) == 0;
                tried[cell] = solution;
                j = Image(symmetry, j);
                if (j == order[k])
                    break;
            }
            if (unique)
                masks = without;
        }

        TGenerated puzzle;
        std::array<char, CellCount> text{};
        for (int i = 0; i < CellCount; ++i) {
            const bool given = masks[static_cast<std::size_t>(i)] != AllDigits;
            puzzle.Cells[static_cast<std::size_t>(i)] = given ? static_cast<char>('0' + full[static_cast<std::size_t>(i)]) : '.';
            text[static_cast<std::size_t>(i)] = given ? puzzle.Cells[static_cast<std::size_t>(i)] : '0';
        }
        Grid.SetAdvancedRules(Options.Advanced);
        Grid.LoadText(std::string_view(text.data(), text.size()));
        THardest rating(Options.Grade);
        puzzle.Finished = SolveSudoku(Grid, &rating) == TSolveResult::Solved;
        puzzle.Hardest = rating.Hardest;
        // A rating that was stopped says nothing about the puzzle.
        if (stopped())
            break;
        if (!Options.Grade || (puzzle.Finished && GradeOfRule(puzzle.Hardest) == *Options.Grade))
            return puzzle;
    }
    return std::nullopt;
}

} // namespace brenlow::cli
