// The words of every forcing chain on the hardest puzzles, read as a person
// reads them: each step of each branch must follow from the grid and the
// steps before it, and each branch must end where the sentence says.
#include "BL_Driver.h"
#include "BL_Explain.h"
#include "BL_RuleTable.h"
#include "BL_Sudoku.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace brenlow::test {
namespace {

// Names are 1-based and cells 0-based, row by row, so "r9c2" gives 9 * 8 + 1 = 73. The characters
// are read by position, so Name must have exactly the form r, digit, c, digit.
int CellOf(const std::string& Name) { return 9 * (Name[1] - '1') + (Name[3] - '1'); }

// Picks the cell names out of running text and ignores commas and "and" between them: "r1c2, r1c3
// and r2c2" gives 1, 2, 10. Text without a cell name gives an empty list.
std::vector<int> CellsOf(const std::string& List)
{
    std::vector<int> cells;
    static const std::regex cell("r[1-9]c[1-9]");
    for (auto m = std::sregex_iterator(List.begin(), List.end(), cell); m != std::sregex_iterator(); ++m)
        cells.push_back(CellOf(m->str()));
    return cells;
}

// Bit d stands for digit d, as in the candidate masks, so bit 0 stays clear: "3 and 7" gives 8 +
// 128 = 136. Every digit character counts, so the text must not contain cell names.
std::uint16_t DigitsOf(const std::string& List)
{
    std::uint16_t digits = 0;
    for (const char c : List)
        if (c >= '1' && c <= '9')
            digits = static_cast<std::uint16_t>(digits | 1U << (c - '0'));
    return digits;
}

// Any word other than "row" and "column" counts as a box; the step patterns admit just the three
// words. Rows start at unit 0, so "row 3" is unit 2.
int UnitOf(const std::string& Kind, const std::string& Number)
{
    const int n = std::stoi(Number) - 1;
    return Kind == "row" ? n : Kind == "column" ? geometry::FirstColumnUnit + n : geometry::FirstBoxUnit + n;
}

bool InUnit(int Unit, int Cell)
{
    for (const auto m : geometry::UnitMembers[static_cast<std::size_t>(Unit)])
        if (m == Cell)
            return true;
    return false;
}

// The cells of Unit whose digits include D.
std::vector<int> Holders(const TCellMasks& M, int Unit, int D)
{
    std::vector<int> h;
    for (const auto c : geometry::UnitMembers[static_cast<std::size_t>(Unit)])
        if (M[c] >> D & 1U)
            h.push_back(c);
    return h;
}

// Order and duplicates do not matter, and an empty A is within any B.
bool Within(const std::vector<int>& A, const std::vector<int>& B)
{
    return std::all_of(A.begin(), A.end(), [&](int c) { return std::find(B.begin(), B.end(), c) != B.end(); });
}

// Checks one step against M and makes it; a failure names the step.
void CheckStep(TCellMasks& M, const std::string& Step)
{
    SCOPED_TRACE(Step);
    // Group 1 is the list of cells, group 2 the digit and group 3 the reason without its brackets.
    // The placement pattern below numbers its groups the same way, so the code after the match can
    // read either.
    static const std::regex removal(R"(^(r\dc\d(?:(?:, | and )r\dc\d)*) (?:is|are) not (\d) \((.*)\)$)");
    static const std::regex place(R"(^(r\dc\d) is (\d) \((.*)\)$)");
    static const std::regex empty(R"(^(r\dc\d) has no digit left$)");
    static const std::regex noPlace(R"(^(row|column|box) (\d) has no place for (\d)$)");
    static const std::regex peer(R"(^(row|column|box) (\d)$)");
    static const std::regex lastPlace(R"(^only place in (row|column|box) (\d)$)");
    static const std::regex locked(R"(^(row|column|box) (\d) holds (\d) only in (.*), in (row|column|box) (\d)$)");
    static const std::regex naked(R"(^(.*) hold only (.*), in (row|column|box) (\d)$)");
    static const std::regex hidden(R"(^(.*) fit only (.*) in (row|column|box) (\d)$)");
    // These sentences also fit the general removal pattern, so this one has to be tried first;
    // otherwise the named pattern would reach the list of reasons below and fail as unknown.
    static const std::regex pattern(R"(^(r\dc\d(?:(?:, | and )r\dc\d)*) (?:is|are) not (\d) \((?:X-Wing|Skyscraper|2-String Kite|Empty Rectangle|Finned X-Wing|Sashimi|Swordfish|Finned Swordfish|Jellyfish|Finned Jellyfish|XY-Wing|XYZ-Wing|W-Wing|Simple colouring)[ :].*\)$)");
    std::smatch m, r;
    if (std::regex_match(Step, m, pattern)) { // told in the pattern's own words, which its tests check
        for (const int c : CellsOf(m[1]))
            M[c] = static_cast<std::uint16_t>(M[c] & ~(1U << std::stoi(m[2])));
        return;
    }
    // A breakdown only states what the masks already show, so it changes nothing.
    if (std::regex_match(Step, m, empty)) {
        EXPECT_EQ(M[CellOf(m[1])], 0) << "the cell still has digits";
        return;
    }
    if (std::regex_match(Step, m, noPlace)) {
        EXPECT_TRUE(Holders(M, UnitOf(m[1], m[2]), std::stoi(m[3])).empty()) << "the digit still has a place";
        return;
    }
    const bool removes = std::regex_match(Step, m, removal);
    // The assertion leaves the function before the groups of a failed match are read; the masks
    // then stay as they were.
    ASSERT_TRUE(removes || std::regex_match(Step, m, place)) << "not a step";
    const std::vector<int> targets = CellsOf(m[1]);
    const int d = std::stoi(m[2]);
    const std::string why = m[3];
    const auto bit = static_cast<std::uint16_t>(1U << d);
    if (!removes) {
        const int c = targets.front();
        if (why == "only digit left") {
            EXPECT_EQ(M[c], bit);
        } else {
            ASSERT_TRUE(std::regex_match(why, r, lastPlace)) << "no reason for a placement";
            // Comparing with a one-element list rejects a digit with no place, with several
            // places, and with its one place in another cell.
            EXPECT_EQ(Holders(M, UnitOf(r[1], r[2]), d), std::vector<int>{c});
        }
        // Only the cell itself changes. Its peers keep the digit until a later step of the text
        // removes it, so a chain that skips such a removal fails at the step that relies on it.
        M[c] = bit;
        return;
    }
    // Each removal must achieve something, so a step told twice fails here.
    for (const int c : targets)
        EXPECT_TRUE(M[c] & bit) << "the digit is gone already";
    if (std::regex_match(why, r, peer)) {
        const int u = UnitOf(r[1], r[2]);
        bool placed = false;
        // The reason holds when some cell of the unit has come down to this one digit, whether by
        // a placement or by removals. A target cannot serve as the reason for its own removal.
        for (const auto c : geometry::UnitMembers[static_cast<std::size_t>(u)])
            placed = placed || (M[c] == bit && std::find(targets.begin(), targets.end(), c) == targets.end());
        EXPECT_TRUE(placed) << "no cell of the unit holds the digit alone";
        for (const int c : targets)
            EXPECT_TRUE(InUnit(u, c));
    } else if (std::regex_match(why, r, locked)) {
        // u is the unit where the digit is confined, v the one it is removed from. With "box 1
        // holds 5 only in r1c1 and r1c2, in row 1", r1c4 may lose the 5, but r1c3 may not, because
        // it lies in box 1 itself.
        const int u = UnitOf(r[1], r[2]), v = UnitOf(r[5], r[6]);
        const std::vector<int> cells = CellsOf(r[4]);
        EXPECT_EQ(std::stoi(r[3]), d);
        EXPECT_TRUE(Within(Holders(M, u, d), cells)) << "the unit holds the digit elsewhere";
        for (const int c : cells)
            EXPECT_TRUE(InUnit(v, c));
        for (const int c : targets)
            EXPECT_TRUE(InUnit(v, c) && !InUnit(u, c));
    } else if (std::regex_match(why, r, naked)) {
        // As many cells as digits, with no other digit in them, use those digits up: if r1c1 and
        // r1c2 hold only 3 and 7, the other cells of row 1 lose both. The targets must therefore
        // lie outside the named cells.
        const std::vector<int> cells = CellsOf(r[1]);
        const std::uint16_t digits = DigitsOf(r[2]);
        const int u = UnitOf(r[3], r[4]);
        std::uint16_t all = 0;
        for (const int c : cells)
            all = static_cast<std::uint16_t>(all | M[c]);
        EXPECT_EQ(all & ~digits, 0) << "the cells hold other digits";
        EXPECT_EQ(static_cast<int>(cells.size()), std::popcount(digits));
        EXPECT_TRUE(digits & bit);
        for (const int c : targets)
            EXPECT_TRUE(InUnit(u, c) && std::find(cells.begin(), cells.end(), c) == cells.end());
    } else if (std::regex_match(why, r, hidden)) {
        // The reverse of the case above: the named digits need all the named cells, so the other
        // digits leave those cells. Here the targets lie inside the named cells and the removed
        // digit is not one of the named digits.
        const std::uint16_t digits = DigitsOf(r[1]);
        const std::vector<int> cells = CellsOf(r[2]);
        const int u = UnitOf(r[3], r[4]);
        for (int e = 1; e <= 9; ++e) {
            if (digits >> e & 1U) {
                EXPECT_TRUE(Within(Holders(M, u, e), cells)) << e << " fits elsewhere";
            }
        }
        EXPECT_EQ(static_cast<int>(cells.size()), std::popcount(digits));
        EXPECT_FALSE(digits & bit);
        EXPECT_TRUE(Within(targets, cells));
    } else {
        ADD_FAILURE() << "no reason for a removal";
    }
    // The removal is made even after a failed expectation, so the following steps are checked
    // against the grid the text describes.
    for (const int c : targets)
        M[c] = static_cast<std::uint16_t>(M[c] & ~bit);
}

// Follows one branch: its assumption, then its steps; the masks after it.
TCellMasks CheckBranch(const TCellMasks& Start, int Cell, int Digit, bool False, const std::string& Steps)
{
    TCellMasks m = Start;
    // A false assumption strikes just the one digit and keeps the rest; a true one leaves the
    // digit alone in its cell. Working on a copy keeps the branches independent of each other.
    m[static_cast<std::size_t>(Cell)] = False ? static_cast<std::uint16_t>(m[Cell] & ~(1U << Digit))
                                              : static_cast<std::uint16_t>(1U << Digit);
    if (Steps == "it holds no other digit") // the assumption alone does it
        return m;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = Steps.find("; then ", from);
        CheckStep(m, Steps.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos)
            return m;
        // 7 is the length of "; then ", so the next step starts right at its first word.
        from = to + 7;
    }
}

// The sentence cut before each " If ", " Then, " and " So " that starts a
// sentence outside brackets (a pattern's words inside a step may hold more).
std::vector<std::string> Parts(const std::string& Sentence)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    int depth = 0;
    for (std::size_t k = 0; k < Sentence.size(); ++k) {
        depth += Sentence[k] == '(' ? 1 : Sentence[k] == ')' ? -1 : 0;
        // A cut needs a full stop just before it and no open bracket. The test for k == 0 must
        // come before the look at the previous character.
        if (depth != 0 || k == 0 || Sentence[k - 1] != '.')
            continue;
        const std::string_view rest = std::string_view(Sentence).substr(k);
        if (rest.starts_with(" If ") || rest.starts_with(" Then, ") || rest.starts_with(" So ")) {
            parts.push_back(Sentence.substr(from, k - from));
            // The space stays at the head of the new part, which is why the patterns matched
            // against parts begin with a space.
            from = k;
        }
    }
    // The rest after the last cut is always added, so the result has at least one part.
    parts.push_back(Sentence.substr(from));
    return parts;
}

// Whether the summary "leave r9c2 without a digit" or "leave box 7 no
// place for 6" names the breakdown the steps end with.
bool Agrees(const std::string& Summary, const std::string& Steps)
{
    static const std::regex empty(R"(^leave (r\dc\d) without a digit$)");
    static const std::regex noPlace(R"(^leave (.*) no place for (\d)$)");
    std::smatch m;
    // Only the end of the steps is compared, since the breakdown is their last step: "leave r9c2
    // without a digit" needs steps ending in "r9c2 has no digit left".
    if (std::regex_match(Summary, m, empty))
        return Steps.ends_with(m[1].str() + " has no digit left");
    if (std::regex_match(Summary, m, noPlace))
        return Steps.ends_with(m[1].str() + " has no place for " + m[2].str());
    return false;
}

// A nested assumption: each inner assumption breaks down with the outer
// one and the digits ruled out before, and so does the outer one at last.
bool CheckNestedSentence(const TCellMasks& Cells, const std::string& Sentence)
{
    static const std::regex outer(R"(^Nested forcing chain: if (r\dc\d) were (\d), )");
    static const std::regex inner(R"(^ If (r\dc\d) were (\d) as well, (.*)\.$)");
    // Finds the breakdown of the outer assumption alone, the last steps before the conclusion,
    // with or without the words "Then, without those,".
    static const std::regex last(R"((?:\. Then, without those,|\.) ([^.]*has no (?:digit left|place for \d))\. So )");
    std::smatch m, f;
    if (!std::regex_search(Sentence, m, outer) || !std::regex_search(Sentence, f, last))
        return false;
    TCellMasks start = Cells;
    start[static_cast<std::size_t>(CellOf(m[1]))] = static_cast<std::uint16_t>(1U << std::stoi(m[2]));
    // Collects the opening's short accounts of the breakdowns in the order told: one for each
    // inner assumption, then the one after "and then" for the outer assumption.
    static const std::regex summary(R"((?:, |; )(?:r\dc\d could not be \d, since with both|and then) the rules would ([^;.]*))");
    std::vector<std::string> summaries;
    for (auto i = std::sregex_iterator(Sentence.begin(), Sentence.end(), summary); i != std::sregex_iterator(); ++i)
        summaries.push_back((*i)[1]);
    std::size_t told = 0;
    for (const std::string& part : Parts(Sentence)) {
        std::smatch i;
        if (!std::regex_match(part, i, inner))
            continue;
        const int c = CellOf(i[1]), d = std::stoi(i[2]);
        const std::string steps = i[3];
        // The bound is tested first, so a sentence with too few summaries fails instead of reading
        // past the end.
        EXPECT_TRUE(told < summaries.size() && Agrees(summaries[told], steps)) << "the summary names another breakdown";
        CheckBranch(start, c, d, false, steps);
        // The digit goes only after its own branch has been checked, and the next inner assumption
        // starts without it. The masks of the finished branch are dropped; this ruled-out digit is
        // all that carries over.
        start[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(start[static_cast<std::size_t>(c)] & ~(1U << d));
        ++told;
    }
    const std::string steps = f[1];
    // Two inner assumptions, for example, need three summaries, the last being for the outer
    // breakdown. The count comparison also keeps back() from being called on an empty list.
    EXPECT_TRUE(told + 1 == summaries.size() && Agrees(summaries.back(), steps)) << "the summary names another breakdown";
    std::size_t from = 0;
    // These steps start from the outer assumption with all the ruled-out digits gone, and no inner
    // assumption is in force any more.
    for (TCellMasks m2 = start;;) {
        const std::size_t to = steps.find("; then ", from);
        CheckStep(m2, steps.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos)
            break;
        from = to + 7;
    }
    return true;
}

// Checks a forcing chain's sentence; true when it told its branches step by step.
bool CheckForcingSentence(const TCellMasks& Cells, const TMove& Move, const std::string& Sentence)
{
    SCOPED_TRACE(Sentence);
    if (Sentence.starts_with("Nested"))
        return CheckNestedSentence(Cells, Sentence);
    // The summary ends at the first colon after it, while the steps may hold colons of their own.
    // Group 2 matches only for an assumption of the form "were not".
    static const std::regex contradiction(R"(^Forcing chain: if (r\dc\d) were (not )?(\d), the rules would ([^:]*): (.*)\. So .*$)");
    // The steps are matched lazily so that a closing ", so it cannot be" lands in group 4 instead
    // of being swallowed as part of the last step.
    static const std::regex branch(R"(^ If (r\dc\d) is (\d), (.*?)(, so it cannot be)?\.$)");
    std::smatch m;
    if (std::regex_match(Sentence, m, contradiction)) {
        const std::string steps = m[5];
        EXPECT_TRUE(Agrees(m[4], steps)) << "the summary names another breakdown";
        CheckBranch(Cells, CellOf(m[1]), std::stoi(m[3]), m[2].matched, steps);
        return true;
    }
    int branches = 0;
    for (const std::string& part : Parts(Sentence)) {
        std::smatch b;
        // The opening and the conclusion are parts too; they do not fit the pattern and are passed
        // over.
        if (!std::regex_match(part, b, branch))
            continue;
        ++branches;
        const TCellMasks after = CheckBranch(Cells, CellOf(b[1]), std::stoi(b[2]), false, b[3]);
        if (b[4].matched)
            continue; // it broke down: the last step said how
        // A negative PlaceCell means there is no placement to compare. Each branch that survives
        // must reach the move's result by itself, as the conclusion rests on all of them agreeing.
        if (Move.PlaceCell >= 0) {
            EXPECT_EQ(after[static_cast<std::size_t>(Move.PlaceCell)], 1U << Move.PlaceDigit) << "the branch ends elsewhere";
        }
        Move.ForEachStruck([&](int c, std::uint16_t d) {
            // d is a mask that may hold several digits, and none of them may be left in the cell.
            EXPECT_EQ(after[static_cast<std::size_t>(c)] & d, 0) << "the branch leaves a struck digit";
        });
    }
    // A sentence in which no branch was recognised counts as not told, which the test's final
    // comparison turns into a failure.
    return branches > 0;
}

TEST(ForcingStepsTest, EveryStepOfEveryBranchFollowsFromTheGridAndTheStepsBefore)
{
    int told = 0, forcing = 0, nested = 0;
    ForEachHint(BRENLOW_BENCH_DATA "/hardest-known.txt", 400,
                [&](const TSudoku& Grid, TRuleId Found, const TCellMasks& Before) {
                    const TRuleEntry& rule = RuleEntry(Found);
                    if (rule.Tier != TRuleTier::Forcing && rule.Tier != TRuleTier::NestedForcing)
                        return;
                    ++forcing;
                    nested += rule.Tier == TRuleTier::NestedForcing ? 1 : 0;
                    // The sentence is built from the same masks it is checked against, those from
                    // before the move.
                    told += CheckForcingSentence(Before, Grid.LastMove(), HintSentence(Found, Grid.LastMove(), Before))
                                ? 1
                                : 0;
                });
    // Without these minimums the test would pass when no forcing chain turned up, since told and
    // forcing would both be 0.
    EXPECT_GE(forcing, 10);
    EXPECT_GE(nested, 3);
    EXPECT_EQ(told, forcing) << "every forcing chain told step by step";
}

} // namespace
} // namespace brenlow::test
