#include "BL_Generate.h"

#include "BL_Bits.h"
#include "BL_Driver.h"
#include "BL_Solutions.h"
#include "BL_Solve.h"
#include "BL_Stop.h"

#include <algorithm>

namespace brenlow {

namespace {

using geometry::CellCount;

// The digit of each cell of a full grid, 1..9.
using TFullGrid = std::array<std::uint8_t, CellCount>;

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
            std::swap(Items[i - 1], Item(Items, Below(static_cast<int>(i))));
    }

private:
    std::uint64_t FState;
};

// The open cell of Grid with the fewest digits left (-1 for none) and those
// digits.
int FewestDigits(const TFullGrid& Grid, const std::array<std::uint16_t, 27>& Used, std::uint16_t& Free)
{
    int best = -1, bestCount = 10;
    for (int i = 0; i < CellCount; ++i) {
        if (Item(Grid, i) != 0)
            continue;
        const int r = i / 9, c = i % 9, b = (r / 3) * 3 + c / 3;
        const auto free = static_cast<std::uint16_t>(AllDigits & ~(Item(Used, r) |
                                                                  Item(Used, 9 + c) |
                                                                  Item(Used, 18 + b)));
        const int n = Pop(free);
        if (n < bestCount) {
            best = i, bestCount = n, Free = free;
            if (n <= 1)
                break;
        }
    }
    return best;
}

// A random full grid: the open cell with the fewest digits left first, its
// digits in random order, backtracking (rarely more than a few steps).
bool Fill(TFullGrid& Grid, std::array<std::uint16_t, 27>& Used, TRandom& Random)
{
    std::uint16_t bestFree = 0;
    const int best = FewestDigits(Grid, Used, bestFree);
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
        Item(Grid, best) = static_cast<std::uint8_t>(digits[k]);
        Item(Used, r) |= bit, Item(Used, 9 + c) |= bit,
            Item(Used, 18 + b) |= bit;
        if (Fill(Grid, Used, Random))
            return true;
        Item(Used, r) &= static_cast<std::uint16_t>(~bit);
        Item(Used, 9 + c) &= static_cast<std::uint16_t>(~bit);
        Item(Used, 18 + b) &= static_cast<std::uint16_t>(~bit);
    }
    Item(Grid, best) = 0;
    return false;
}

TFullGrid FullGrid(TRandom& Random)
{
    TFullGrid full{};
    std::array<std::uint16_t, 27> used{};
    Fill(full, used, Random);
    return full;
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

// The orbits of a symmetry, each by its first cell, in random order: the
// order in which they are tried, each once.
struct TOrbits {
    TSymmetry Symmetry = TSymmetry::None;
    std::array<std::uint8_t, CellCount> First{};
    std::size_t Count = 0;

    TOrbits(TSymmetry Of, TRandom& Random) : Symmetry(Of)
    {
        std::array<bool, CellCount> seen{};
        for (int i = 0; i < CellCount; ++i) {
            if (Item(seen, i))
                continue;
            for (int j = i; !Item(seen, j); j = Image(Symmetry, j))
                Item(seen, j) = true;
            First[Count++] = static_cast<std::uint8_t>(i);
        }
        Random.Shuffle(First, Count);
    }

    // Empties the cells of the orbit of cell Orbit; their number.
    int Remove(TCellMasks& Masks, int Orbit) const
    {
        int cells = 0;
        for (int j = Orbit;;) {
            Item(Masks, j) = AllDigits;
            ++cells;
            j = Image(Symmetry, j);
            if (j == Orbit)
                break;
        }
        return cells;
    }
};

// The first 40 cells or so seldom take the uniqueness with them: they go
// together, on one count; when that fails, the first 25, and the rest one
// by one. The number of orbits gone.
std::size_t RemoveFirstOrbits(TCellMasks& Masks, const TOrbits& Orbits)
{
    for (const int batch : {40, 25}) {
        TCellMasks without = Masks;
        int removed = 0;
        std::size_t n = 0;
        while (n < Orbits.Count && removed < batch)
            removed += Orbits.Remove(without, Orbits.First[n++]);
        if (CountSolutions(without, 2) == 1) {
            Masks = without;
            return n;
        }
    }
    return 0;
}

// Unavoidable sets: in two rows of a band, where the digits of some columns
// are the same in both rows, only in another order, the two rows could
// trade those cells (each column and box keeps its digits): without a given
// among them the solution is not unique. The same for two columns of a
// stack. The smallest of them (up to 8 cells; 4 are the rectangles of a and
// b crosswise) let an orbit whose removal empties one stay, uncounted.
class TUnavoidableSets {
public:
    explicit TUnavoidableSets(const TFullGrid& Full)
    {
        for (const bool rows : {true, false})
            for (int l1 = 0; l1 < 9; ++l1)
                for (int l2 = l1 + 1; l2 < l1 - l1 % 3 + 3; ++l2)
                    AddLines(Full, rows, l1, l2);
    }

    // Whether Masks leaves one of the sets without a given.
    bool Emptied(const TCellMasks& Masks) const
    {
        std::uint64_t low = 0, high = 0;
        for (int i = 0; i < CellCount; ++i)
            if (Item(Masks, i) == AllDigits)
                (i < 64 ? low : high) |= std::uint64_t{1} << (i % 64);
        for (std::size_t r = 0; r < FFound; ++r)
            if ((FSets[2 * r] & ~low) == 0 && (FSets[2 * r + 1] & ~high) == 0)
                return true;
        return false;
    }

private:
    // The sets of lines L1 and L2 (rows, or columns): the cycles of the
    // digits of L1 to those of L2 below them, of 2 to 4 columns.
    void AddLines(const TFullGrid& Full, bool Rows, int L1, int L2)
    {
        const auto cell = [Rows](int Line, int Pos) { return Rows ? Line * 9 + Pos : Pos * 9 + Line; };
        std::array<int, 10> next{}, posOf{};
        for (int pos = 0; pos < 9; ++pos) {
            const int a = Item(Full, cell(L1, pos));
            Item(next, a) = Item(Full, cell(L2, pos));
            Item(posOf, a) = pos;
        }
        unsigned seen = 0;
        for (int d = 1; d <= 9; ++d) {
            if (seen >> d & 1U)
                continue;
            std::uint64_t low = 0, high = 0;
            int length = 0;
            for (int e = d; !(seen >> e & 1U); e = Item(next, e), ++length) {
                seen |= 1U << e;
                for (const int c : {cell(L1, Item(posOf, e)),
                                    cell(L2, Item(posOf, e))})
                    (c < 64 ? low : high) |= std::uint64_t{1} << (c % 64);
            }
            if (length >= 2 && length <= 4 && FFound < FSets.size() / 2) {
                FSets[2 * FFound] = low, FSets[2 * FFound + 1] = high;
                ++FFound;
            }
        }
    }

    std::array<std::uint64_t, 2 * 96> FSets{}; // pairs of words: cells 0..63, 64..80
    std::size_t FFound = 0;
};

// Without orbit Orbit a unique puzzle has a second solution exactly when
// one of the orbit's cells can hold another digit than the solution's: its
// first cell another digit, or it the solution's and the second another,
// and so on; each a search for one solution.
bool StaysUnique(const TCellMasks& Without, const TFullGrid& Full, const TOrbits& Orbits, int Orbit)
{
    TCellMasks tried = Without;
    for (int j = Orbit;;) {
        const std::uint16_t solution = DigitBit(Item(Full, j));
        Item(tried, j) = static_cast<std::uint16_t>(AllDigits & ~solution);
        if (CountSolutions(tried, 1) != 0)
            return false;
        Item(tried, j) = solution;
        j = Image(Orbits.Symmetry, j);
        if (j == Orbit)
            return true;
    }
}

bool Stopped(const std::atomic<bool>& Stop) { return Stop.load(std::memory_order_relaxed) || SearchStopped(); }

// The orbits from the K-th on, each removed when the solution stays unique
// without it; a stop ends the pass.
void RemoveOrbits(TCellMasks& Masks, const TFullGrid& Full, const TOrbits& Orbits, std::size_t K,
                  const std::atomic<bool>& Stop)
{
    const TUnavoidableSets unavoidable(Full);
    for (; K < Orbits.Count && !Stopped(Stop); ++K) {
        TCellMasks without = Masks;
        Orbits.Remove(without, Orbits.First[K]);
        if (unavoidable.Emptied(without))
            continue;
        if (StaysUnique(without, Full, Orbits, Orbits.First[K]))
            Masks = without;
    }
}

// The hardest rule of a solve, as --rate ranks them; a solve that needs a
// rule above the grade asked for ends there.
struct THardest final : TSolveListener {
    explicit THardest(std::optional<TGrade> Most) : FMost(Most) {}
    TRuleId Hardest = TRuleId::None;
    bool WantsHints() const override { return false; }
    void HintFound(const TSudoku&, TRuleId) override {}
    void StepMade(const TSudoku&, TRuleId Rule) override
    {
        if (Difficulty(Rule) > Difficulty(Hardest))
            Hardest = Rule;
    }
    bool Stopped() const override { return FMost && GradeOfRule(Hardest) > *FMost; }

private:
    std::optional<TGrade> FMost;
};

// The puzzle of the givens of Masks, rated on Grid.
TGenerated Rated(const TCellMasks& Masks, const TFullGrid& Full, TSudoku& Grid, const TGenerateOptions& Options)
{
    TGenerated puzzle;
    std::array<char, CellCount> text{};
    for (int i = 0; i < CellCount; ++i) {
        const bool given = Item(Masks, i) != AllDigits;
        Item(puzzle.Cells, i) = given ? static_cast<char>('0' + Item(Full, i)) : '.';
        Item(text, i) = given ? Item(puzzle.Cells, i) : '0';
    }
    TDriver driver;
    driver.SetAdvancedRules(Options.Advanced);
    Grid.LoadText(std::string_view(text.data(), text.size()));
    THardest rating(Options.Grade);
    puzzle.Finished = SolveSudoku(Grid, driver, &rating) == TSolveResult::Solved;
    puzzle.Hardest = rating.Hardest;
    return puzzle;
}

} // namespace

std::optional<TSymmetry> SymmetryNamed(std::string_view Name)
{
    for (const auto& [name, symmetry] : SymmetryTable)
        if (name == Name)
            return symmetry;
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

std::optional<TGrade> GradeNamed(std::string_view Name)
{
    for (int g = static_cast<int>(TGrade::Easy); g <= static_cast<int>(TGrade::Nested); ++g)
        if (GradeName(static_cast<TGrade>(g)) == Name)
            return static_cast<TGrade>(g);
    return std::nullopt;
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
    while (!Stopped(Stop)) {
        ++Tries;
        const TFullGrid full = FullGrid(random);
        constexpr TSymmetry symmetries[] = {TSymmetry::None, TSymmetry::Rotate180, TSymmetry::Rotate90,
                                            TSymmetry::Mirror, TSymmetry::Diagonal};
        const TSymmetry symmetry = Options.Symmetry == TSymmetry::Random ? symmetries[random.Below(5)] : Options.Symmetry;
        const TOrbits orbits(symmetry, random);
        TCellMasks masks{};
        for (int i = 0; i < CellCount; ++i)
            Item(masks, i) = DigitBit(Item(full, i));
        const std::size_t gone = RemoveFirstOrbits(masks, orbits);
        RemoveOrbits(masks, full, orbits, gone, Stop);
        const TGenerated puzzle = Rated(masks, full, Grid, Options);
        // A rating that was stopped says nothing about the puzzle.
        if (Stopped(Stop))
            break;
        if (!Options.Grade || (puzzle.Finished && GradeOfRule(puzzle.Hardest) == *Options.Grade))
            return puzzle;
    }
    return std::nullopt;
}

} // namespace brenlow
