// One sentence per rule, made from the move record of its hint on a small
// grid; and the lists of the rules in the help, the man page and the README.
#include "BL_RuleTable.h"
#include "BL_Explain.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace brenlow::test {
namespace {

struct TCellSpec {
    int Col, Row;
    const char* Digits;
};

struct TExplainCase {
    TRuleId Rule;
    bool Candidates;
    std::vector<TCellSpec> Cells;
    const char* Sentence;
};

const TExplainCase Cases[] = {
    {TRuleId::CrossHatchBox, false, {{4, 0, "5"}, {7, 1, "5"}, {0, 4, "5"}, {1, 7, "5"}},
     "r3c3 = 5. Box 1 needs a 5, and the 5s in r1c5, r2c8, r5c1 and r8c2 rule out every other empty cell of box 1 "
     "(cross-hatching)."},
    {TRuleId::LastEmptyCell, false,
     {{0, 0, "1"}, {1, 0, "2"}, {2, 0, "3"}, {3, 0, "4"}, {4, 0, "5"}, {5, 0, "6"}, {6, 0, "7"}, {7, 0, "8"}},
     "r1c9 = 9. It is the last empty cell of row 1, and 9 is the one digit row 1 still lacks (last empty cell)."},
    {TRuleId::OnlyPossibleDigit, false,
     {{3, 0, "1"}, {4, 0, "2"}, {5, 0, "3"}, {0, 3, "4"}, {0, 4, "5"}, {0, 5, "6"}, {1, 1, "7"}, {2, 2, "8"}},
     "r1c1 = 9. Its row, column and box already hold every other digit (1, 2, 3, 4, 5, 6, 7 and 8), so only 9 is "
     "left (only possible digit)."},
    {TRuleId::ClearValueFromPeers, true, {{4, 4, "5"}, {3, 3, "59"}},
     "r5c5 is 5, so 5 leaves its peer r4c4 (clearing a value from its peers)."},
    {TRuleId::OnlyPlaceInUnit, true, {{0, 2, "248"}, {1, 2, "28"}, {2, 2, "29"}},
     "r3c1 = 4. Row 3 has no other place for 4, so 2 and 8 leave r3c1 (only place in its unit)."},
    {TRuleId::FullSegmentLine, true,
     {{0, 0, "1"}, {1, 0, "2"}, {2, 0, "3"}, {3, 0, "456"}, {6, 0, "478"}, {5, 1, "4"}, {3, 2, "48"}, {8, 2, "49"},
      {0, 2, "45"}, {1, 2, "56"}},
     "4 leaves r3c4 and r3c9. The 4s in r1c4, r1c7, r2c6 and r3c1 and a full segment of their band leave it no "
     "other place there (full segment)."},
    {TRuleId::LockedInBox, true, {{0, 1, "69"}, {2, 1, "36"}, {5, 1, "46"}, {8, 1, "16"}, {1, 0, "12"}},
     "In box 1 every 6 lies in row 2 (r2c1 and r2c3), so 6 leaves r2c6 and r2c9 (locked in a box)."},
    {TRuleId::LockedInBand, true, {{0, 0, "13"}, {4, 1, "34"}, {7, 1, "35"}, {8, 2, "36"}},
     "In boxes 1 and 2 the 3s lie only in rows 1 and 2 (r1c1 and r2c5), so in box 3 the 3 must stay in the band's "
     "third row and leaves r2c8 (locked in a band)."},
    {TRuleId::LockedInLine, true, {{6, 4, "18"}, {8, 4, "28"}, {7, 3, "48"}, {6, 5, "58"}, {0, 3, "38"}},
     "In row 5 every 8 lies in box 6 (r5c7 and r5c9), so 8 leaves r4c8 and r6c7 (locked in a line)."},
    {TRuleId::HiddenSubset, true, {{2, 0, "137"}, {5, 0, "379"}, {0, 0, "19"}},
     "In row 1 the digits 3 and 7 fit only r1c3 and r1c6 (hidden pair in row 1), so 1 and 9 leave them."},
    {TRuleId::NakedSubset, true,
     {{3, 0, "236"}, {3, 1, "26"}, {3, 2, "1478"}, {3, 3, "1478"}, {3, 4, "1478"}, {3, 5, "26"}, {3, 6, "1478"},
      {3, 7, "69"}, {3, 8, "1478"}},
     "r2c4 and r6c4 can only hold 2 and 6 (naked pair in column 4), so 2 and 6 leave r1c4 and r8c4."},
};

TEST(ExplainTest, OneSentencePerRuleFromTheHintsRecord)
{
    for (const TExplainCase& c : Cases) {
        SCOPED_TRACE(RuleName(c.Rule));
        TProbe g;
        g.CandidateMode = c.Candidates;
        for (const TCellSpec& cell : c.Cells)
            Put(g, cell.Col, cell.Row, cell.Digits);
        const TCellMasks cells = g.CellMasks();
        ASSERT_TRUE(g.Apply(c.Rule, /*Execute=*/false));
        std::string out;
        ExplainLine(7, HintSentence(c.Rule, g.LastMove(), cells), out);
        EXPECT_EQ(out, std::string("move 7: ") + c.Sentence + "\n");
    }
}

TEST(ExplainTest, AStepWithoutAHintIsToldByItsChanges)
{
    TMove placed;
    placed.Place(2, 7, /*ShownAsStrikes=*/true);
    placed.Strike(2, DigitBit(1) | DigitBit(3));
    TCellMasks before{};
    before[2] = DigitBit(1) | DigitBit(3) | DigitBit(7);
    EXPECT_EQ(StepSentence(TRuleId::OnlyPlaceInUnit, placed, before), "r1c3 = 7 (only place in its unit).");

    TMove removed;
    removed.Strike(0, DigitBit(4));
    removed.Strike(1, DigitBit(4));
    removed.SetReason(9, DigitBit(4));
    before[0] = DigitBit(1) | DigitBit(2) | DigitBit(4);
    before[1] = DigitBit(4) | DigitBit(5);
    std::string out;
    ExplainLine(17, StepSentence(TRuleId::LockedInBox, removed, before), out);
    EXPECT_EQ(out, "move 17: 4 leaves r1c1 and r1c2 (locked in a box).\n");
}

} // namespace
} // namespace brenlow::test

namespace brenlow::test {
namespace {

// The help text lists the rules from easy to hard under their grades; the
// rule table decides both, so a rule added to the table shows up here.
TEST(HelpTextTest, ListsEveryRuleInTheTablesOrderOfDifficultyUnderItsGrade)
{
    std::ifstream file(BRENLOW_GOLDEN_DIR "/help.out");
    std::stringstream text;
    text << file.rdbuf();
    std::string words = text.str();
    std::replace(words.begin(), words.end(), '\n', ' ');
    std::vector<const TRuleEntry*> rules;
    for (const TRuleEntry& e : RuleTable)
        if (e.Difficulty >= 0)
            rules.push_back(&e);
    std::stable_sort(rules.begin(), rules.end(), [](auto* A, auto* B) { return A->Difficulty < B->Difficulty; });
    std::size_t at = words.find("from easy to hard");
    ASSERT_NE(at, std::string::npos);
    TGrade grade = TGrade::None;
    for (const TRuleEntry* e : rules) {
        SCOPED_TRACE(std::string(e->Name));
        if (e->Grade != grade) {
            grade = e->Grade;
            at = words.find("  " + std::string(GradeName(grade)) + " ", at);
            ASSERT_NE(at, std::string::npos);
        }
        const std::size_t next = words.find(" " + std::string(e->Name), at);
        ASSERT_NE(next, std::string::npos);
        const char after = words[next + 1 + e->Name.size()];
        EXPECT_TRUE(after == ',' || after == ' ') << after;
        at = next;
    }
}

std::string ReadAll(const char* Path)
{
    std::ifstream file(Path);
    std::stringstream text;
    text << file.rdbuf();
    std::string words = text.str();
    std::replace(words.begin(), words.end(), '\n', ' ');
    return words;
}

// The man page names the advanced rules as the table does and the README
// in words, both in the order the driver tries them: a rule added to the
// table and left out of either fails here.
TEST(HelpTextTest, ManPageAndReadmeListTheAdvancedRulesInTheTablesOrder)
{
    const std::string man = ReadAll(BRENLOW_SOURCE_DIR "/cli/brenlow-solve.1");
    const std::string readme = ReadAll(BRENLOW_SOURCE_DIR "/README.md");
    std::size_t inMan = man.find("try the advanced rules, in this order:");
    std::size_t inReadme = readme.find("In order: the patterns");
    ASSERT_NE(inMan, std::string::npos);
    ASSERT_NE(inReadme, std::string::npos);
    for (const TRuleEntry& e : RuleTable) {
        if (e.Tier == TRuleTier::Basic)
            continue;
        SCOPED_TRACE(std::string(e.Name));
        inMan = man.find(std::string(e.Name), inMan);
        EXPECT_NE(inMan, std::string::npos) << "the man page";
        // "simple colouring (colour trap)" is said as "colour trap" there.
        std::string_view words = e.Words;
        if (const auto open = words.find(" ("); open != std::string_view::npos)
            words = words.substr(open + 2, words.size() - open - 3);
        inReadme = readme.find(std::string(words), inReadme);
        EXPECT_NE(inReadme, std::string::npos) << "the README: " << words;
    }
}

} // namespace
} // namespace brenlow::test
