// One sentence per rule, made from the move record of its hint on a small
// grid; a hint's words together, on every hint of the corpora; and the
// lists of the rules in the help, the man page and the README.
#include "AdvancedPositions.h"
#include "BL_Driver.h"
#include "BL_RuleTable.h"
#include "BL_Explain.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <fstream>
#include <set>
#include <sstream>

namespace brenlow::test {
namespace {

// One filled cell of a small grid. Col and Row count from 0 and the column comes first, the other
// way round from the sentences: {4, 0, "5"} is the cell they call r1c5. Digits lists the cell's
// digits as characters, so "59" is a cell that can still be 5 or 9.
struct TCellSpec {
    int Col, Row;
    const char* Digits;
};

// A rule, the few cells that make it apply, and the sentence its hint must give. Candidates
// chooses the grid's mode: false for the three rules that read plain digits here, true for those
// that work on candidates. Sentence stands without the "move 7: " in front and the line end, which
// the test adds itself.
struct TExplainCase {
    TRuleId Rule;
    bool Candidates;
    std::vector<TCellSpec> Cells;
    const char* Sentence;
};

// Each grid holds just enough for its rule. In the first, the 5s in r1c5 and r2c8 close rows 1 and
// 2 of box 1, and those in r5c1 and r8c2 close columns 1 and 2, which leaves r3c3. In the last,
// r2c4 and r6c4 hold 2 and 6 alone; r1c4 (2, 3, 6) and r8c4 (6, 9) are the cells that lose
// something, and the five cells with 1, 4, 7 and 8 fill up the column without touching the pair.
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

// Takes the path of a hint in small: fill a grid, note its digits, let the rule find a move
// without making it, and turn the move record into a line. The whole line is compared, so a
// changed word, cell order or comma fails.
TEST(ExplainTest, OneSentencePerRuleFromTheHintsRecord)
{
    for (const TExplainCase& c : Cases) {
        // The checks below are shared by the whole table, so a failure has to say which rule it
        // was working on.
        SCOPED_TRACE(RuleName(c.Rule));
        // A new grid for each case, so that no digit or move record of the case before can feed
        // the next rule.
        TProbe g;
        g.CandidateMode = c.Candidates;
        for (const TCellSpec& cell : c.Cells)
            Put(g, cell.Col, cell.Row, cell.Digits);
        // Taken before the rule runs, because the sentence tells what the move does to the digits
        // as they stood. "2 and 8 leave r3c1" can be said only while it is known that r3c1 held 2,
        // 4 and 8.
        const TCellMasks cells = g.CellMasks();
        // Fatal on purpose: without a hint there is no move record to make a sentence from. It
        // leaves the whole test, so the cases after a failing one are not run.
        ASSERT_TRUE(g.Apply(c.Rule, /*Execute=*/false));
        std::string out;
        // The number 7 is arbitrary; it shows that the move number given is the one printed. The
        // sentence itself comes from the rule, the recorded move and the digits before it.
        ExplainLine(7, HintSentence(c.Rule, g.LastMove(), cells), out);
        // ExplainLine adds the number in front and the line end; both are put around the table's
        // sentence here, so the table stays free of them.
        EXPECT_EQ(out, std::string("move 7: ") + c.Sentence + "\n");
    }
}

// One move of every advanced rule, on a position of the expert corpus where
// the driver takes it: each cell's digits as three hexadecimal digits (bit d
// for digit d), and the sentence, byte for byte.
struct TAdvancedCase {
    TRuleId Rule;
    // 81 groups of three characters, row by row from r1c1, so the cell with index i starts at
    // character 3 * i. Bit 0 stays unused: "052" is binary 0000 0101 0010, bits 1, 4 and 6, so
    // that cell can be 1, 4 or 6.
    const char* Cells;
    // The bare sentence, as HintSentence returns it, with neither move number nor line end.
    const char* Sentence;
};

// The long texts are adjacent literals that the compiler joins, so the blank at each break belongs
// to one of the two pieces and must stay. A position has to make its rule find exactly the hint
// described. In the X-Wing, for instance, group 15 is r2c7 and reads "058", the digits 3, 4 and 6,
// and the sentence takes its 3 away. A rule may have more than one entry, as AlsXz does for its
// singly and its doubly linked form.
const TAdvancedCase AdvancedCases[] = {
    {TRuleId::XWing,
     "052080342004020018058302308020004240100058002058288288052008142080050200070122004"
     "200002008050004080100060070100050004250218020080048002080020050002100018200004058"
     "008100080230210004002260260042240062228080100004010228004210030228002040028180180",
     "X-Wing on 3: columns 5 and 8 hold 3 only in rows 2 and 5, so no other cell of those rows can hold 3: "
     "3 leaves r2c7 and r2c9."},
    {TRuleId::Skyscraper,
     "05208034200402005805834a3480200042401000580020582c82c8052008142080050200070162004"
     "200002008050004080100060070100050004258258020080048002080020050002100058200004058"
     "008100080270250004002260260042240062268080100004010268004250070268002048068180180",
     "Skyscraper on 3: row 6 holds 3 only in r6c9 and r6c6, row 8 only in r8c9 and r8c4; r6c9 and r8c9 "
     "share column 9, so at most one of them is 3, and r6c6 or r8c4 is. 3 leaves r5c4 and r9c6, which see "
     "both."},
    {TRuleId::TwoStringKite,
     "004002220258248100028058080048080220258002004100058070048010100048020080200004002"
     "2000040500200480020880d8100020100050248080258002258004080008002100004250050020250"
     "0102400040021002600a02c0008100240008080010260004002260002020080004248248050100250",
     "2-String Kite on 9: row 6 holds 9 only in r6c9 and r6c6, column 8 only in r5c8 and r7c8; r6c9 and "
     "r5c8 share box 6, so at most one of them is 9, and r6c6 or r7c8 is. 9 leaves r7c6, which sees both."},
    {TRuleId::EmptyRectangle,
     "004002220258248100028058080048080220258002004100058070048010100048020080200004002"
     "2000040500200480020880d8100020100050248080258002258004080008002100004250050020250"
     "0102400040021000600a02c0008100240008080010260004002260002020080004248248050100250",
     "Empty Rectangle on 6: box 8 holds 6 only in row 9 and column 6, and column 7 holds 6 only in r9c7 "
     "and r6c7. If r9c7 is 6, box 8's 6 is in column 6; if not, r6c7 is. Either way 6 leaves r6c6."},
    {TRuleId::FinnedXWing,
     "32808032022802801000404000200424820224a10020a080020010060010022062080004100200008"
     "080100004028002028200010040220220040080010100008002004010002008004200040020080100"
     "36826032001002822800200408022a22801022a004080040100220222004080100040222010008220",
     "Finned X-Wing on 5: columns 3 and 5 hold 5 only in rows 1 and 7 and in the fin r3c3, so either the "
     "fin is 5 or no other cell of those rows is. 5 leaves r1c1, which lies in those rows and sees the "
     "fin."},
    {TRuleId::Swordfish,
     "080100002020008004240240010204010204080002040008100020020040008300300010004080002"
     "00c084184300040020010002208140002020008010300240004080010208240002004080020048100"
     "2482882c00102800021000200040022243040443200080800102403040a00100440a0300002208048",
     "Swordfish on 9: columns 6, 7 and 8 hold 9 only in rows 1, 5 and 9, so no other cell of those rows "
     "can hold 9: 9 leaves r9c1."},
    {TRuleId::FinnedSwordfish,
     "20406208010026201000824404221407a00e04426202a00610008010004a00e0c42c200a020244010"
     "01411a00e0c01e20222000d0062080012200008062004100050062020102040010182200006084008"
     "040004020002010100080008200008200010020004080040002100002080100200008040010020004",
     "Finned Swordfish on 1: rows 1, 5 and 6 hold 1 only in columns 2, 5 and 9 and in the fin r6c7, so "
     "either the fin is 1 or no other cell of those columns is. 1 leaves r4c9, which lies in those columns"
     " and sees the fin."},
    {TRuleId::Jellyfish,
     "0441800441200021b0090208208200008002004040090090100020020010180200008180004002040"
     "0c22220501a02a00081400042900843241340022a00400082b02900082200e00100041201602e0002"
     "0940240080400a00022000b01000920402000a01000040220b80981000a20a00080102000620e0004",
     "Jellyfish on 7: columns 1, 4, 5 and 9 hold 7 only in rows 4, 5, 7 and 8, so no other cell of those "
     "rows can hold 7: 7 leaves r5c8, r7c8 and r8c8."},
    {TRuleId::XYWing,
     "004002220010208100028040080048080220248002004100018030048010100048020080200004002"
     "200004010020040002088088100020100040208080218002210004080008002100004210050020250"
     "0102400040021000600a0280008100240008080010060004002220002020080004208208050100050",
     "XY-Wing: r5c8 holds only 4 and 9, and it sees r2c8 (3 or 4) and r5c4 (3 or 9): whichever digit r5c8 "
     "holds, one of those two is 3. 3 leaves r2c4, which sees both."},
    {TRuleId::XYZWing,
     "20418021002004001418a18a18800202000808020010005404401404418005001601c00a180200020"
     "02001000220410004028c08c08c240004100008020080240010002080008240214002014020144104"
     "00800208404009420019402019410020008401609c02009e08e04001004002010008c00a08e08e200",
     "XYZ-Wing: r6c8 holds only 2, 6 and 8, and it sees r2c8 (2 or 6) and r6c9 (2 or 8): whichever digit "
     "r6c8 holds, one of the three is 2. 2 leaves r4c8, which sees all three."},
    {TRuleId::WWing,
     "004002220258248100028058080048080220258002004100058070048010100048020080200004002"
     "2000040500200480020880d8100020100050248080258002258004080008002100004250050020250"
     "0102400040021000600a02c0008100240008080010260004002260002020080004248248050100250",
     "W-Wing: r5c3 and r6c7 both hold only 4 and 6; row 4 holds 4 only in r4c3 and r4c8, which see one "
     "each, so r5c3 and r6c7 are not both 4, and one of them is 6. 6 leaves r5c8, which sees both."},
    {TRuleId::ColourTrap,
     "004002220258248100028058080048080220258002004100058070048010100048020080200004002"
     "2000040500200480020880d8100020100050248080258002218004080008002100004250050020250"
     "0102400040021000600a02c0008100240008080010260004002260002020080004248248050100250",
     "Simple colouring on 9: the cells paired by units that hold 9 only twice take two colours, r5c8, r6c6 "
     "and r7c2 one and r6c9, r7c8 and r8c2 the other, and one colour holds every 9. 9 leaves r8c6, which "
     "sees both colours."},
    {TRuleId::ColourWrap,
     "0100a02000020401000040a00080020080400a00a00041002000101000040a00100082000020400a0"
     "0881000100400040880200022000a02000040a0002010040008100040002028100200028080010004"
     "0040100022001000a00080a00400280a00a80040100402001000022000401000080a00020100040a0",
     "Simple colouring on 5: the cells paired by units that hold 5 only twice take two colours, r1c2, "
     "r2c4, r3c9, r5c1, r6c6, r7c8 and r9c5 one and r1c8, r2c5, r3c3, r5c4, r6c3, r7c6, r8c1, r8c2 and "
     "r9c9 the other, and one colour holds every 5; r3c3 and r6c3 share a colour and see each other, so "
     "that colour holds no 5, and 5 leaves r1c8, r2c5, r3c3, r5c4, r6c3, r7c6, r8c1, r8c2 and r9c9."},
    {TRuleId::FinnedJellyfish,
     "0301900400023b02b00981280040080021b00041b00400901202002000041a00081b00b0040002110"
     "08005000222023c23c100210048004150310280288002020210048030008230040210100004080002"
     "10020009409008c08c0020400200020900081b00400a420010411004002001431000220401810c080",
     "Finned Jellyfish on 4: rows 2, 6, 7 and 9 hold 4 only in columns 3, 4, 5 and 7 and in the fin r6c1, "
     "so either the fin is 4 or no other cell of those columns is. 4 leaves r5c3, which lies in those "
     "columns and sees the fin."},
    {TRuleId::XChain,
     "32808032022802801000404000200424820224a10020a080020010060010022062080004100200008"
     "080100004028002028200010040220220040080010100008002004010002008004200040020080100"
     "36826832001002822800200408022a22801022a004080040100220222004080100040222010008220",
     "X-chain on 3: if r2c2 is not 3, r1c1 is 3 (box 1); then r1c5 is not 3 (row 1); then r7c5 is 3 "
     "(column 5). So r2c2 is 3 or r7c5 is 3, and 3 leaves r7c2."},
    {TRuleId::XYChain,
     "004002220050208100028050080048080220258002004100058030048010100048020080200004002"
     "200004010020040002088088100020100040208080218002210004080008002100004210050020250"
     "0102400040021000600a0280008100240008080010060004002220002020080004208208050100050",
     "XY-chain: if r1c4 is not 4, r1c4 is 6 (its other digit); then r3c4 is not 6 (column 4); then r3c4 is "
     "3 (its other digit); then r5c4 is not 3 (column 4); then r5c4 is 9 (its other digit); then r5c8 is "
     "not 9 (row 5); then r5c8 is 4 (its other digit). So r1c4 is 4 or r5c8 is 4, and 4 leaves r1c8."},
    {TRuleId::SueDeCoq,
     "00821402020408021404000210000604001400e108114020080200202080100202020040004008010"
     "02011421c20c04030408020400204000620408001020600810002008010620c020108306010204040"
     "010204002040204080100020008204020040100204008002010080100008080010002020200040004",
     "Sue de Coq: where row 4 crosses box 5, r4c4 and r4c6 hold 2, 3, 8 and 9; with r4c8 of the row (2 and"
     " 9) and r6c5 of the box (3 and 8), which share no digit, these 4 cells hold 4 digits, each once. So "
     "the rest of row 4 loses 2 and 9 and the rest of box 5 loses 3 and 8: 2 leaves r4c2 and r4c3, 8 "
     "leaves r6c6 and 9 leaves r4c3."},
    {TRuleId::AlsXz,
     "004002220258248100028058080048080220258002004100058030048010100048020080200004002"
     "200004050020048002088098100020100050248080218002218004080008002100004210050020250"
     "0102400040021000600a0280008100240008080010060004002220002020080004208208050100050",
     "ALS-XZ: r3c4 (3 and 6) and r1c3, r1c5 and r1c7 in row 1 (3, 5, 6 and 9) each hold one digit more "
     "than cells. Every 6 of one sees every 6 of the other, so they do not both hold 6, and one of them is"
     " locked: each other digit that both hold is in one of them. 3 leaves r1c4, which sees every 3 in "
     "both."},
    // Doubly linked: both sets locked.
    {TRuleId::AlsXz,
     "08010000a22022800424224001020401020408000204000810002002004000a300308010004080202"
     "30c28c3843200403a00100022083422020200080103002400040800102882c0002004280020248100"
     "2482883c001038000230002000430622630404432032808001024a3062a60100443a032830220824a",
     "ALS-XZ: r4c9 and r5c7 in box 6 (3, 6 and 9) and r2c1, r4c1, r5c1, r8c1 and r9c1 in column 1 (1, 2, "
     "3, 6, 8 and 9) each hold one digit more than cells. Every 3 of one sees every 3 of the other, so "
     "they do not both hold 3, and one of them is locked; the same goes for 6, so both are locked: each "
     "holds all its digits but 3 and 6, and 3 and 6 are each in one of them. 3 leaves r4c2 and 9 leaves "
     "r6c8 and r7c1."},
    {TRuleId::AlsXyWing,
     "30808032022802801000404000200420820204010020a080020010040010022022080004100200008"
     "080100004028002028200010040220220040080010100008002004010002008004200040020080100"
     "32804030001002822800200408002a22801022a004080040100220222004080100040222010008220",
     "ALS-XY-Wing: r4c6 and r7c6 in column 6 (3, 5 and 9), r1c3, r1c4 and r1c5 in row 1 (3, 5, 8 and 9) "
     "and the pivot r7c3 (8 and 9) each hold one digit more than cells. The first and the pivot do not "
     "both hold 9, nor the second and the pivot 8, for those digits see each other there; the pivot cannot"
     " lack both, so the first or the second is locked, and each other digit that both hold is in one of "
     "them. 3 leaves r2c6, which sees every 3 in both."},
    {TRuleId::AlternatingChain,
     "004002220258248100028058080048080220258002004100058030048010100048020080200004002"
     "200004050020048002088098100020100050248080218002218004080008002100004210050020250"
     "0102400040021000600a0280008100240008080010060004002220002020080004208208050100050",
     "Alternating inference chain: if r1c4 is not 4, r1c8 is 4 (row 1); then r1c8 is not 6 (same cell); "
     "then r1c4/r1c5 is 6 (row 1); then r3c4 is not 6 (box 2); then r3c4 is 3 (its other digit). So r1c4 "
     "is 4 or r3c4 is 3, and 3 leaves r1c4."},
    {TRuleId::AlsChain,
     "008022200032040112004080122122080040026006106008200010116036016080008200040022122"
     "0400300082160800061000262240b01000b0214016040022008224006200006100020008010040080"
     "0b60080b6016100096200016040200006100040016020080016008096040096008200096022100026",
     "Alternating inference chain through almost-locked sets: if r4c6 is not 1, r4c6 is 2 (its other "
     "digit); then r4c8 is not 2 (row 4); then r3c8/r4c8 is 1 (almost-locked set r3c8 and r4c8); then "
     "r7c8/r8c8 is not 1 (column 8); then r9c7/r9c9 is 1 (box 9). So r4c6 is 1 or r9c7/r9c9 is 1, and 1 "
     "leaves r9c6."},
    {TRuleId::PatternOverlay,
     "008022200032040112004080122122080040026006106008200010116036016080008200040022122"
     "0400300082160800061000262240b01000b0214016040022008224006200006100020008010040080"
     "0b60080b6016100096200016040200006100040016020080016008096040096008200094022100026",
     "Pattern overlay on 1: of the ways to place all nine 1s, one in each row, column and box, on cells "
     "that can hold a 1, and leave room for all nine of each other digit, none uses r1c4, r1c6 or r2c1, so"
     " 1 leaves r1c4, r1c6 and r2c1."},
    {TRuleId::CellForcingChain,
     "008022200032040112004080122122080040026006106008200010116036016080008200040022122"
     "0400300082160800061000262240b01000b0214016040022008224006200006100020008010040080"
     "0b60080b6016100096200016040200006100040016020080016008096040096008200096022100026",
     "Cell forcing chain on r4c2: whether it is 4 or 5, the rules then place 1 in r5c7 in every case. If"
     " r4c2 is 4, r5c7 is not 5 (row 4 holds 5 only in r4c8 and r4c9, in box 6); then r5c7 is 1 (only"
     " digit left). If r4c2 is 5, r1c2 is not 5 (column 2); then r4c8 is not 5 (row 4); then r1c2 is 1"
     " (only digit left); then r8c2 is not 1 (column 2); then r8c2 is 2 (only digit left); then r8c8 is"
     " not 2 (row 8); then r4c4 is 4 (only place in row 4); then r5c5 is not 4 (box 5); then r4c9 is 9"
     " (only place in row 4); then r5c9 is not 9 (column 9); then r8c5 is 4 (only place in column 5);"
     " then r8c8 is not 4 (row 8); then r8c8 is 1 (only digit left); then r4c8 is not 1 (column 8); then"
     " r4c8 is 2 (only digit left); then r5c9 is not 2 (box 6); then r5c9 is 5 (only digit left); then"
     " r5c7 is not 5 (row 5); then r5c7 is 1 (only digit left). So r5c7 = 1."},
    {TRuleId::UnitForcingChain,
     "0441841c41a00021b0090208208200008002004040090090100020020010180200008180004002040"
     "0c22a20501a02a00081600042900843a41b40022a00400082b02900082a00e00100041a01602e0002"
     "0940a40080400a00022000b01000920402000a01000040220b80981000a20a00080102000620e0004",
     "Unit forcing chain on 6 in row 9: wherever it goes there (r9c7 or r9c8), the rules then remove 7"
     " from r4c2 in every case. If r9c7 is 6, r4c7 is not 6 (column 7); then r9c2 is 1 (only place in row"
     " 9); then r4c2 is not 1 (column 2); then r4c1 is 1 (only place in row 4); then r4c3 is 6 (only"
     " place in row 4); then r4c9 is 4 (only place in row 4); then r5c8 is not 4 (box 6); then r5c9 is"
     " not 4 (column 9); then r5c3 is 4 (only place in row 5); then r5c2 is 8 (only place in row 5); then"
     " r1c2 is not 8 (column 2); then r5c1 is 2 (only place in row 5); then r7c1 is not 2 (column 1);"
     " then r7c2 is 2 (only place in row 7); then r1c2 is not 2 (column 2); then r1c2 is 7 (only digit"
     " left); then r4c2 is not 7 (column 2). If r9c8 is 6, r7c1 and r8c1 are not 7 (row 9 holds 7 only in"
     " r9c2 and r9c3, in box 7); then r4c2 is not 7 (column 1 holds 7 only in r4c1 and r5c1, in box 4)."
     " So 7 leaves r4c2."},
    {TRuleId::ContradictionChain,
     "1802421c210200402001010834810824a02010201020814008000411421c114040080208002300020"
     "020014014008200080140140002040080208010100002020004208002100208020040004080218210"
     "19800a1820040200502001501d02000200500800081000040020501140541d42000020500080201c0",
     "Forcing chain: if r3c2 were 4, the rules would leave r9c2 without a digit: r4c2 and r9c2 are not 4"
     " (column 2); then r4c2 is 2 (only digit left); then r4c3 is not 2 (row 4); then r9c2 is not 2"
     " (column 2); then r4c3 is 4 (only digit left); then r8c3 is not 4 (column 3); then r8c3 is 6 (only"
     " digit left); then r9c2 is not 6 (box 7); then r9c2 has no digit left. So 4 leaves r3c2."},
    {TRuleId::NestedContradiction,
     "0021801380e83481e021024800400c20018801014e0c610a02014813c11404002e30e12608020a318"
     "1540201922000560081060c61c035c15631a04608005632e24e36824c0c628a10002004620e0102c8"
     "08011231202e11e13604020c2380700080320c60562000341000903701500040e81581f0228288002",
     "Nested forcing chain: if r1c2 were 8, r1c3 could not be 4, since with both the rules would leave"
     " r8c4 without a digit; r1c4 could not be 6, since with both the rules would leave row 6 no place"
     " for 1; r1c4 could not be 7, since with both the rules would leave row 9 no place for 6; r1c5 could"
     " not be 6, since with both the rules would leave box 7 no place for 4; r2c1 could not be 2, since"
     " with both the rules would leave column 8 no place for 2; and then the rules would leave r8c5"
     " without a digit. If r1c3 were 4 as well, r1c5 is not 8 (row 1); then r2c3 and r3c1 are not 8 (box"
     " 1); then r3c2, r5c2, r7c2 and r9c2 are not 8 (column 2); then r1c7 is not 4 (row 1); then r3c1 and"
     " r3c2 are not 4 (box 1); then r1c7 is 9 (only digit left); then r1c5 is not 9 (row 1); then r3c2 is"
     " 2 (only digit left); then r2c1 is not 2 (box 1); then r3c1 and r3c4 are not 2 (row 3); then r5c2"
     " is not 2 (column 2); then r2c1 is 3 (only digit left); then r2c3 is not 3 (row 2); then r3c1 is"
     " not 3 (column 1); then r2c3 is 7 (only digit left); then r4c3 is not 7 (column 3); then r3c1 is 5"
     " (only digit left); then r3c4 is not 5 (row 3); then r8c1 is not 5 (column 1); then r3c9 is 4 (only"
     " place in row 3); then r8c9 is not 4 (column 9); then r8c9 is 7 (only digit left); then r4c9 is not"
     " 7 (column 9); then r8c4 is not 7 (row 8); then r4c8 is 7 (only place in row 4); then r8c7 is 4"
     " (only place in column 7); then r8c1 is not 4 (row 8); then r8c1 is 6 (only digit left); then r8c4"
     " is not 6 (row 8); then r9c2 is not 6 (box 7); then r9c2 is 4 (only digit left); then r5c2 and r7c2"
     " are not 4 (column 2); then r7c2 is 1 (only digit left); then r5c2 is not 1 (column 2); then r5c2"
     " is 6 (only digit left); then r5c4 and r5c8 are not 6 (row 5); then r1c8 is 6 (only place in column"
     " 8); then r1c5 is not 6 (row 1); then r1c5 is 3 (only digit left); then r3c4 is not 3 (box 2); then"
     " r3c4 is 1 (only digit left); then r5c4 and r8c4 are not 1 (column 4); then r5c4 is 2 (only digit"
     " left); then r8c4 is not 2 (column 4); then r8c4 has no digit left. If r1c4 were 6 as well, r3c2,"
     " r7c2 and r9c2 are not 8 (column 2); then r1c8 is not 6 (row 1); then r2c5 and r2c6 are not 6 (box"
     " 2); then r1c7 is 4 (only place in row 1); then r8c7 is not 4 (column 7); then r1c6 is 7 (only"
     " place in row 1); then r2c6 is not 7 (column 6); then r1c3 is 5 (only place in row 1); then r8c3 is"
     " not 5 (column 3); then r2c9 is 6 (only place in row 2); then r6c9 is not 6 (column 9); then r2c3"
     " is 7 (only place in row 2); then r6c3 is not 7 (column 3); then r6c2 is 7 (only place in column"
     " 2); then r6c9 is not 7 (row 6); then r8c1 and r9c2 are not 4 (r7c2 and r8c3 hold only 1 and 4, in"
     " box 7); then r9c2 is 6 (only digit left); then r8c1 is not 6 (box 7); then r8c1 is 5 (only digit"
     " left); then r8c7 is not 5 (row 8); then r8c7 is 2 (only digit left); then r4c7 and r6c7 are not 2"
     " (column 7); then r7c8 is not 2 (box 9); then r6c6 is not 1 (r6c3, r6c7 and r6c9 hold only 1, 3 and"
     " 9, in row 6); then r3c8 is not 3 (r1c8 and r7c8 hold only 3 and 9, in column 8); then r3c8 is not"
     " 9 (r1c8 and r7c8 hold only 3 and 9, in column 8); then r9c8 is not 3 (r1c8 and r7c8 hold only 3"
     " and 9, in column 8); then r9c8 is not 9 (r1c8 and r7c8 hold only 3 and 9, in column 8); then r3c8"
     " is 1 (only digit left); then r2c7 is not 1 (box 3); then r9c8 is 7 (only digit left); then r8c9 is"
     " not 7 (box 9); then r8c9 is 4 (only digit left); then r8c3 is not 4 (row 8); then r8c3 is 1 (only"
     " digit left); then r6c3 is not 1 (column 3); then r7c2 is not 1 (box 7); then r7c2 is 4 (only digit"
     " left); then r3c2 is not 4 (column 2); then r3c2 is 2 (only digit left); then r2c1 is not 2 (box"
     " 1); then r2c1 is 3 (only digit left); then r2c7 is not 3 (row 2); then r2c7 is 8 (only digit"
     " left); then r4c7 is not 8 (column 7); then r4c7 is 1 (only digit left); then r6c7 is not 1 (column"
     " 7); then row 6 has no place for 1. If r1c4 were 7 as well, r5c2, r7c2 and r9c2 are not 8 (column"
     " 2); then r2c6 is not 7 (box 2); then r8c4 and r9c4 are not 7 (column 4); then r1c7 is 4 (only"
     " place in row 1); then r3c9 is not 4 (box 3); then r8c7 is not 4 (column 7); then r2c3 is 7 (only"
     " place in row 2); then r4c3 is not 7 (column 3); then r8c9 is 7 (only place in row 8); then r4c9 is"
     " not 7 (column 9); then r9c8 is not 7 (box 9); then r4c8 is 7 (only place in row 4); then r9c6 is 7"
     " (only place in row 9); then r7c9 is 4 (only place in column 9); then r7c2 and r7c6 are not 4 (row"
     " 7); then r7c2 is 1 (only digit left); then r5c2 is not 1 (column 2); then r8c3 is not 1 (box 7);"
     " then r5c6 is 4 (only place in column 6); then r5c2 is not 4 (row 5); then r9c4 is not 5 (row 7"
     " holds 5 only in r7c4 and r7c6, in box 8); then r9c1 is not 5 (r8c1, r8c3 and r9c2 hold only 4, 5"
     " and 6, in box 7); then r9c1 is not 6 (r8c1, r8c3 and r9c2 hold only 4, 5 and 6, in box 7); then"
     " r9c7 is 5 (only place in row 9); then r8c7 is not 5 (column 7); then r8c7 is 2 (only digit left);"
     " then r7c8 is not 2 (box 9); then r8c4 is not 2 (row 8); then r5c8 is 2 (only place in column 8);"
     " then r5c2 and r5c4 are not 2 (row 5); then r5c2 is 6 (only digit left); then r5c4 is not 6 (row"
     " 5); then r9c2 is not 6 (column 2); then r5c4 is 1 (only digit left); then r8c4 is not 1 (column"
     " 4); then r8c4 is 6 (only digit left); then r9c4 is not 6 (column 4); then r9c5 is not 6 (box 8);"
     " then row 9 has no place for 6. If r1c5 were 6 as well, r1c3 is not 8 (row 1); then r3c2, r7c2 and"
     " r9c2 are not 8 (column 2); then r8c5 is not 6 (column 5); then r1c7 is 4 (only place in row 1);"
     " then r8c7 is not 4 (column 7); then r1c8 is 9 (only place in row 1); then r7c8 and r9c8 are not 9"
     " (column 8); then r7c3 and r9c1 are not 4 (r7c2, r8c1, r8c3 and r9c2 hold only 1, 4, 5 and 6, in"
     " box 7); then r9c1 is not 5 (r7c2, r8c1, r8c3 and r9c2 hold only 1, 4, 5 and 6, in box 7); then"
     " r8c7 is not 5 (box 7 holds 5 only in r8c1 and r8c3, in row 8); then r8c7 is 2 (only digit left);"
     " then r7c8 is not 2 (box 9); then r8c5 is not 2 (row 8); then r7c8 is 3 (only digit left); then"
     " r9c8 is not 3 (column 8); then r9c8 is 7 (only digit left); then r8c9 is not 7 (box 9); then r8c9"
     " is 4 (only digit left); then r8c1, r8c3 and r8c5 are not 4 (row 8); then r8c5 is 1 (only digit"
     " left); then r8c3 is not 1 (row 8); then r8c3 is 5 (only digit left); then r1c3 is not 5 (column"
     " 3); then r1c3 is 3 (only digit left); then r2c1 is not 3 (box 1); then r2c1 is 2 (only digit"
     " left); then r3c2 is not 2 (box 1); then r3c2 is 4 (only digit left); then r7c2 and r9c2 are not 4"
     " (column 2); then box 7 has no place for 4. If r2c1 were 2 as well, r3c2, r5c2, r7c2 and r9c2 are"
     " not 8 (column 2); then r3c2 is not 2 (box 1); then r3c2 is 4 (only digit left); then r5c2, r7c2"
     " and r9c2 are not 4 (column 2); then r7c2 is 1 (only digit left); then r5c2 and r6c2 are not 1"
     " (column 2); then r8c3 is not 1 (box 7); then r9c2 is 6 (only digit left); then r5c2 and r6c2 are"
     " not 6 (column 2); then r8c1 is not 6 (box 7); then r5c2 is 2 (only digit left); then r5c8 is not 2"
     " (row 5); then r6c2 is not 2 (column 2); then r6c2 is 7 (only digit left); then r4c3 is not 7 (box"
     " 4); then r1c7 is 4 (only place in row 1); then r8c7 is not 4 (column 7); then r8c7 is not 5 (r8c1"
     " and r8c3 hold only 4 and 5, in row 8); then r8c9 is not 4 (r8c1 and r8c3 hold only 4 and 5, in row"
     " 8); then r8c7 is 2 (only digit left); then r7c8 is not 2 (box 9); then r8c9 is 7 (only digit"
     " left); then r4c9 is not 7 (column 9); then r4c8 is 7 (only place in row 4); then column 8 has no"
     " place for 2. Then, without those, r1c3 and r1c5 are not 8 (row 1); then r2c3 and r3c1 are not 8"
     " (box 1); then r7c2 and r9c2 are not 8 (column 2); then r2c1 is 3 (only digit left); then r1c3 is"
     " not 3 (box 1); then r2c3, r2c5, r2c7 and r2c9 are not 3 (row 2); then r3c1 is not 3 (column 1);"
     " then r1c3 is 5 (only digit left); then r1c4 is not 5 (row 1); then r3c1 is not 5 (box 1); then"
     " r8c3 is not 5 (column 3); then r1c4 is 3 (only digit left); then r1c5 and r1c8 are not 3 (row 1);"
     " then r1c5 is 9 (only digit left); then r1c7 and r1c8 are not 9 (row 1); then r1c7 is 4 (only digit"
     " left); then r8c7 is not 4 (column 7); then r1c8 is 6 (only digit left); then r2c9 is not 6 (box"
     " 3); then r2c3 is 7 (only digit left); then r4c3 is not 7 (column 3); then r2c9 is 8 (only digit"
     " left); then r2c5 and r2c7 are not 8 (row 2); then r4c9 is not 8 (column 9); then r2c7 is 1 (only"
     " digit left); then r2c5 is not 1 (row 2); then r4c7 and r6c7 are not 1 (column 7); then r6c2 is 7"
     " (only place in column 2); then r8c1, r9c1 and r9c2 are not 4 (r7c2 and r8c3 hold only 1 and 4, in"
     " box 7); then r9c2 is 6 (only digit left); then r8c1 is not 6 (box 7); then r8c1 is 5 (only digit"
     " left); then r8c7 is not 5 (row 8); then r8c7 is 2 (only digit left); then r4c7 and r6c7 are not 2"
     " (column 7); then r8c5 is not 2 (row 8); then r4c7 is 8 (only digit left); then r4c1 and r4c3 are"
     " not 8 (row 4); then r8c5 is not 4 (row 9 holds 4 only in r9c5 and r9c6, in box 8); then r6c3 is"
     " not 1 (r4c3 and r8c3 hold only 1 and 4, in column 3); then r6c6 is 1 (only place in row 6); then"
     " r4c5 is not 1 (box 5); then r6c1 is 2 (only place in row 6); then r3c1 and r4c1 are not 2 (column"
     " 1); then r3c1 is 4 (only digit left); then r4c1 is not 4 (column 1); then r4c1 is 6 (only digit"
     " left); then r4c5 and r4c9 are not 6 (row 4); then r4c9 is 7 (only digit left); then r8c9 is not 7"
     " (column 9); then r8c9 is 4 (only digit left); then r8c3 is not 4 (row 8); then r8c3 is 1 (only"
     " digit left); then r4c3 is not 1 (column 3); then r8c5 is not 1 (row 8); then r4c3 is 4 (only digit"
     " left); then r4c5 is not 4 (row 4); then r4c5 is 2 (only digit left); then r2c5 is not 2 (column"
     " 5); then r2c5 is 6 (only digit left); then r8c5 is not 6 (column 5); then r8c5 has no digit left."
     " So 8 leaves r1c2."},
};

// Loads a full position instead of a few cells, since these patterns need their surroundings.
// Besides the wording, it checks that the table above keeps up with the rule table: an advanced
// rule without an entry fails at the end.
TEST(ExplainTest, OneGoldenSentenceForEveryAdvancedRule)
{
    // A set, so that a rule with two entries, such as AlsXz, counts once when it is compared with
    // the rule table.
    std::set<TRuleId> covered;
    for (const TAdvancedCase& c : AdvancedCases) {
        SCOPED_TRACE(RuleName(c.Rule));
        // A view gives the length and the cuts below without copying the text; the literal
        // outlives it.
        const std::string_view hex = c.Cells;
        // 81 cells of three characters. One character lost or doubled in a literal would shift the
        // digits of each cell after it, and the rule would then fail for a reason that is hard to
        // see, so the length is settled first.
        ASSERT_EQ(hex.size(), 243U);
        TCellMasks cells{};
        // Each group is copied into a string because std::stoi takes no view, and is read in base
        // 16: "342" is 0x342, bits 1, 6, 8 and 9, the digits 1, 6, 8 and 9. The result goes up to
        // 0x3FE at most for the digits 1 to 9, so the cast to 16 bits loses nothing.
        for (int i = 0; i < 81; ++i)
            cells[static_cast<std::size_t>(i)] =
                static_cast<std::uint16_t>(std::stoi(std::string(hex.substr(3 * static_cast<std::size_t>(i), 3)), nullptr, 16));
        TProbe g;
        // The masks are loaded as candidates: a cell with several bits is an open cell with those
        // digits left, not an entry.
        g.LoadDigits(cells, /*Candidates=*/true);
        // The rule is asked for directly, so the test does not depend on whether an easier rule
        // would apply to the position first.
        ASSERT_TRUE(g.Apply(c.Rule, /*Execute=*/false));
        // The masks read from the text serve as the digits before the move. They are the same ones
        // the grid was loaded with, and the rule only hints, so nothing has changed in between.
        EXPECT_EQ(HintSentence(c.Rule, g.LastMove(), cells), c.Sentence);
        // Reached even when the sentence above was wrong, since EXPECT goes on. A wrong wording is
        // thus not reported a second time as a rule without a case.
        covered.insert(c.Rule);
    }
    // Counted from the rule table and not written as a number, so that adding a rule there is
    // enough to make this test ask for its sentence.
    int advanced = 0;
    // Each tier other than Basic counts as advanced, the forcing tiers included.
    for (const TRuleEntry& e : RuleTable)
        advanced += e.Tier != TRuleTier::Basic ? 1 : 0;
    // Comparing the counts is enough as long as the table above lists no basic rule: the set holds
    // different rules, so a smaller number means that an advanced one is missing.
    EXPECT_EQ(static_cast<int>(covered.size()), advanced) << "every advanced rule has its case";
}

// Here the moves are built by hand, with no grid and no rule run, so StepSentence can use the
// recorded changes and the digits before them and nothing else. The first move places a digit, the
// second only removes some.
TEST(ExplainTest, AStepWithoutAHintIsToldByItsChanges)
{
    TMove placed;
    // Cell 2 counts along the first row from 0, so it is r1c3.
    placed.Place(2, 7, /*ShownAsStrikes=*/true);
    // The same cell also loses 1 and 3. The expected sentence still says only "r1c3 = 7": a
    // placement is told as such, and the strikes in its cell are not listed again.
    placed.Strike(2, DigitBit(1) | DigitBit(3));
    // The braces clear the other cells. Only r1c3 needs its digits, and 1, 3 and 7 fit the move:
    // with 1 and 3 struck, 7 is what remains.
    TCellMasks before{};
    before[2] = DigitBit(1) | DigitBit(3) | DigitBit(7);
    // The rule's words follow in brackets, which is all that this form says about the cause.
    EXPECT_EQ(StepSentence(TRuleId::OnlyPlaceInUnit, placed, before), "r1c3 = 7 (only place in its unit).");

    // A record without a placement: 4 is struck from cells 0 and 1, and the sentence joins them as
    // "r1c1 and r1c2" after naming the digit once.
    TMove removed;
    removed.Strike(0, DigitBit(4));
    removed.Strike(1, DigitBit(4));
    // Cell 9 is the first of the second row, r2c1. It is recorded as a reason, not as a change,
    // and must not turn up in the sentence, which tells the changes alone.
    removed.SetReason(9, DigitBit(4));
    // The array is used again, with the digits of the two cells that change filled in. Both hold
    // the 4 they lose, so the strikes are real changes.
    before[0] = DigitBit(1) | DigitBit(2) | DigitBit(4);
    before[1] = DigitBit(4) | DigitBit(5);
    std::string out;
    // Another number than in the first test, and this time around a step's sentence: ExplainLine
    // treats it like a hint's.
    ExplainLine(17, StepSentence(TRuleId::LockedInBox, removed, before), out);
    EXPECT_EQ(out, "move 17: 4 leaves r1c1 and r1c2 (locked in a box).\n");
}

// The cut the window made in a hint's sentence to read it out part by
// part, "; then |(?<=\.) (?=[A-Z])" with the empty parts left out; without
// the look-behind, the full stop is matched and kept.
std::vector<std::string> RegexParts(const std::string& Sentence)
{
    // Static, so the pattern is compiled once and not for each hint of the corpora. The capital is
    // only looked at and not matched, so it stays with the part that follows; "; then " is matched
    // whole and drops out of both parts.
    static const std::regex cut(R"(; then |\. (?=[A-Z]))");
    std::vector<std::string> parts;
    // Where the part now being collected starts: just behind the last cut, or at the beginning of
    // the sentence.
    std::size_t from = 0;
    // Adds the text from the last cut up to To. When two cuts touch, or one lies at the very start
    // or end, the stretch is empty and is left out.
    const auto add = [&](std::size_t To) {
        if (To > from)
            parts.push_back(Sentence.substr(from, To - from));
    };
    // Goes through the cuts from left to right; matches do not overlap, so each stretch of text
    // lands in one part at most.
    for (auto i = std::sregex_iterator(Sentence.begin(), Sentence.end(), cut); i != std::sregex_iterator(); ++i) {
        // The position counts from the start of the whole sentence, not from the match before, so
        // it can be compared with from directly.
        const auto at = static_cast<std::size_t>(i->position());
        // The two kinds of cut are told apart by their first character. In "A is 1. So B" the
        // match starts at 6, the part runs to 7 and keeps its full stop, and the next starts at 8.
        // In "a; then b" the match starts at 1, and the part is just "a".
        add(Sentence[at] == '.' ? at + 1 : at);
        from = at + static_cast<std::size_t>(i->length());
    }
    // What follows the last cut has no match behind it and is added here. A sentence without a cut
    // comes out as one part, the whole of it.
    add(Sentence.size());
    return parts;
}

// The window's pop-up as it was made from the summary alone: the title in
// bold up to the first colon for the advanced rules, else the rule's name
// in bold on a line of its own.
std::string PopUpFromSummary(TRuleId Rule, const std::string& Summary)
{
    // The switch to candidates is kept apart from the advanced rules whatever its tier says,
    // because its pop-up has a fixed title of its own, given below.
    const bool named = Rule != TRuleId::SwitchToCandidates && RuleEntry(Rule).Tier != TRuleTier::Basic;
    // "X-Wing on 3: columns 5 and 8 ..." becomes "<b>X-Wing on 3</b>: columns 5 and 8 ...". The
    // colon stays outside the bold text, as the first character of the rest. Without a colon, or
    // with one at the very start, there is no title to take, and the rule's name is used instead.
    if (const std::size_t colon = Summary.find(':'); named && colon != std::string::npos && colon > 0)
        return "<b>" + Summary.substr(0, colon) + "</b>" + Summary.substr(colon);
    // The table's words are copied into a string of their own, because the first letter is changed
    // next.
    std::string name = Rule == TRuleId::SwitchToCandidates ? "Switch to candidates" : std::string(RuleEntry(Rule).Words);
    // The words stand in lower case to fit inside a sentence, and a title wants a capital. The
    // detour over unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char may have.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // The line break sets the name apart, as here it is no part of the summary, which follows
    // complete.
    return "<b>" + name + "</b>\n" + Summary;
}

// The same pop-up put together from a hint's ready-made words. When the title is the opening of
// the summary, AfterTitle goes on in the same line, colon first; otherwise a line break comes
// between. CheckWords compares it with PopUpFromSummary, so the two must agree on blanks and line
// breaks too.
std::string PopUp(const THintWords& W)
{
    return "<b>" + W.Title + "</b>" + (W.TitleOpensSummary ? "" : "\n") + std::string(W.AfterTitle());
}

// A hint's words agree with each other as the window used them: the parts
// are the old cut of the sentence, the title what the pop-up found in the
// summary, and a forcing chain's branches come exactly when its summary
// leaves steps out.
void CheckWords(TRuleId Rule, const TMove& Move, const TCellMasks& Cells, std::map<TRuleId, int>& Seen)
{
    // Made once, so that the checks below all look at the same set of words.
    const THintWords w = HintWords(Rule, Move, Cells);
    // The corpora bring many hints of the same rule, so the rule's name would not be enough to
    // find the one that failed; its full sentence is.
    SCOPED_TRACE(w.Sentence);
    // Counted before anything is checked: the count is about hints reached, whether or not their
    // words turn out right. A rule met for the first time starts from 0.
    ++Seen[Rule];
    // The regular expression is a second, separate way to the same parts, so a fault in the one is
    // not repeated in the other.
    EXPECT_EQ(w.Parts, RegexParts(w.Sentence));
    // One comparison covers the title, the text after it and TitleOpensSummary, since a wrong one
    // among them gives another pop-up.
    EXPECT_EQ(PopUp(w), PopUpFromSummary(Rule, w.Summary));
    // For the advanced rules the title is cut from the summary, for the others it stands on its
    // own. The pop-up comparison alone would not tie this flag to the kind of rule.
    EXPECT_EQ(w.TitleOpensSummary, IsAdvancedRule(Rule));
    // Both directions count: branches without a shortened summary would tell the steps twice, and
    // a shortened summary without branches would lose them.
    EXPECT_EQ(w.Branches.empty(), w.Summary == w.Sentence);
    const TRuleTier tier = RuleEntry(Rule).Tier;
    // Only the two forcing tiers may shorten their summary. Together with the check before, this
    // means that a hint of another tier has no branches.
    if (tier != TRuleTier::Forcing && tier != TRuleTier::NestedForcing) {
        EXPECT_EQ(w.Summary, w.Sentence);
    }
    // The switch to candidates is no deduction, so its sentence is a fixed one and must not depend
    // on the move or the digits.
    if (Rule == TRuleId::SwitchToCandidates) {
        EXPECT_EQ(w.Sentence, SwitchSentence());
    }
}

// Every hint on the way through the puzzles of some corpora (the advanced
// rules on), the positions of the advanced rules' tests and the sentences'
// small grids above: every rule of the table, the switch to candidates too.
TEST(HintWordsTest, EveryHintsPartsTitleAndBranchesAgreeWithItsSentenceAndSummary)
{
    // Shared by the three sources below. None of them has to reach each rule; the last loop asks
    // only that they do so together.
    std::map<TRuleId, int> seen;
    // The paths are joined by the compiler from directories that the build defines and the file
    // names, so the test does not depend on the folder it is started from.
    for (const char* file : {BRENLOW_SOURCE_DIR "/tests/data/qqwing-intermediate.txt",
                             BRENLOW_BENCH_DATA "/qqwing-expert-1000.txt", BRENLOW_BENCH_DATA "/hardest-known.txt",
                             BRENLOW_GOLDEN_DIR "/builtin.txt"})
        ForEachHint(file, 1000, [&](const TSudoku& Grid, TRuleId Rule, const TCellMasks& Before) {
            // The move is read inside the call, while the grid still holds the record of this
            // hint, and goes together with the digits from before it.
            CheckWords(Rule, Grid.LastMove(), Before, seen);
        });
    // The corpora are walked as they come, so a rare rule may not turn up there. The fixtures name
    // their rule and ask for it directly.
    for (const TFixture& f : Fixtures) {
        TProbe g;
        g.LoadDigits(MasksOf(f.Cells), /*Candidates=*/true);
        // A fixture that no longer yields its hint stops the test, as there is no move to check.
        // The name is printed because the trace with the sentence does not exist yet at this
        // point.
        ASSERT_TRUE(g.Apply(f.Rule, /*Execute=*/false)) << RuleName(f.Rule);
        // The text of the fixture is turned into masks a second time; the rule only hinted, so
        // they still describe the grid before the move.
        CheckWords(f.Rule, g.LastMove(), MasksOf(f.Cells), seen);
    }
    // These small grids bring in the basic rules directly, some of them in the mode without
    // candidates.
    for (const TExplainCase& c : Cases) {
        TProbe g;
        // The mode comes from the case, as in the sentence test: the same digits mean entries in
        // one mode and candidates in the other.
        g.CandidateMode = c.Candidates;
        for (const TCellSpec& cell : c.Cells)
            Put(g, cell.Col, cell.Row, cell.Digits);
        // The digits come from the filled grid here, since the cases list a few cells and not a
        // full position.
        const TCellMasks cells = g.CellMasks();
        ASSERT_TRUE(g.Apply(c.Rule, /*Execute=*/false)) << RuleName(c.Rule);
        CheckWords(c.Rule, g.LastMove(), cells, seen);
    }
    // Guards the test itself: without it, a rule that no source reaches would pass unchecked. A
    // rule that is not in the map gets the count 0 from the look-up and so fails as it should.
    for (const TRuleEntry& e : RuleTable)
        EXPECT_GT(seen[e.Id], 0) << RuleName(e.Id) << " never reached";
}

// A sentence is cut at each link of a chain and before each sentence that
// starts with a capital letter; one that starts with a digit stays in the
// part before it ("... r6c6 or r8c4 is. 3 leaves r5c4 ...").
TEST(HintWordsTest, PartsAreCutAtLinksAndAtSentencesThatStartWithACapital)
{
    // The first sentence has a semicolon and a full stop and still stays in one piece: its
    // semicolon is not followed by "then", and the text after the full stop starts with the digit
    // 3. The second is cut before "If" and before "Either", while its "; if not," is no link of a
    // chain and stays. Each part keeps its own full stop.
    const struct {
        TRuleId Rule;
        std::vector<std::string> Parts;
    } cases[] = {
        {TRuleId::Skyscraper,
         {"Skyscraper on 3: row 6 holds 3 only in r6c9 and r6c6, row 8 only in r8c9 and r8c4; r6c9 and r8c9 share "
          "column 9, so at most one of them is 3, and r6c6 or r8c4 is. 3 leaves r5c4 and r9c6, which see both."}},
        {TRuleId::EmptyRectangle,
         {"Empty Rectangle on 6: box 8 holds 6 only in row 9 and column 6, and column 7 holds 6 only in r9c7 and "
          "r6c7.",
          "If r9c7 is 6, box 8's 6 is in column 6; if not, r6c7 is.", "Either way 6 leaves r6c6."}},
    };
    for (const auto& c : cases) {
        // The positions are borrowed from the golden sentences, so these two cases need only the
        // rule and the parts expected.
        const TAdvancedCase* found = nullptr;
        // Goes on to the end of the list, so the last entry of a rule wins. The two rules used
        // here have one entry each; for AlsXz it would be the doubly linked one.
        for (const TAdvancedCase& a : AdvancedCases)
            found = a.Rule == c.Rule ? &a : found;
        // The pointer is followed right below, so a rule without a golden sentence has to end the
        // test here.
        ASSERT_NE(found, nullptr);
        TCellMasks cells{};
        // The same reading as in the golden test, but straight from the characters: the cell with
        // index i starts 3 * i characters in and takes three of them. The length is not checked
        // again, as the golden test does that for the same texts.
        for (std::size_t i = 0; i < 81; ++i)
            cells[i] = static_cast<std::uint16_t>(std::stoi(std::string(found->Cells + 3 * i, 3), nullptr, 16));
        TProbe g;
        g.LoadDigits(cells, /*Candidates=*/true);
        // The hint has to be the one of the golden test, since the parts expected are pieces of
        // that very sentence.
        ASSERT_TRUE(g.Apply(c.Rule, /*Execute=*/false));
        // Compares the lists as a whole, so a part too many, one too few or a blank left at a cut
        // all fail.
        EXPECT_EQ(HintWords(c.Rule, g.LastMove(), cells).Parts, c.Parts) << RuleName(c.Rule);
    }
}

// A forcing chain's title, summary and branches (each with its number of
// phrases), all from one following of its branches, on the positions of the
// rule tests.
TEST(HintWordsTest, AForcingChainsSummaryAndBranchesComeWithItsSentence)
{
    // The branches are given by title and number of phrases, which keeps the table readable where
    // a branch runs to dozens of steps. The number can be 0: if r6c1 is 4, it has lost its 6 by
    // that alone, and no step is needed to reach the common result. The nested chain has one
    // branch for each of its five side assumptions and a last one, "Then, without those", for the
    // steps that follow once they are ruled out.
    const struct {
        TRuleId Rule;
        const char* Title;
        const char* Summary;
        std::vector<std::pair<std::string, std::size_t>> Branches;
    } cases[] = {
        {TRuleId::CellForcingChain, "Cell forcing chain on r2c1",
         "Cell forcing chain on r2c1: whether it is 3 or 6, the rules then remove 6 from r3c4 in every case, so "
         "6 leaves r3c4.",
         {{"If r2c1 is 3", 3}, {"If r2c1 is 6", 14}}},
        {TRuleId::UnitForcingChain, "Unit forcing chain on 4 in row 6",
         "Unit forcing chain on 4 in row 6: wherever it goes there (r6c1 or r6c4), the rules then remove 6 from "
         "r6c1 in every case, so 6 leaves r6c1.",
         {{"If r6c1 is 4", 0}, {"If r6c4 is 4", 63}}},
        {TRuleId::ContradictionChain, "Forcing chain",
         "Forcing chain: if r4c4 were 6, the rules would leave r9c4 without a digit, so 6 leaves r4c4.",
         {{"If r4c4 were 6", 20}}},
        {TRuleId::NestedContradiction, "Nested forcing chain",
         "Nested forcing chain: if r1c2 were 8, r1c3 could not be 4, since with both the rules would leave r8c4 "
         "without a digit; r1c4 could not be 6, since with both the rules would leave row 6 no place for 1; r1c4 "
         "could not be 7, since with both the rules would leave row 9 no place for 6; r1c5 could not be 6, since "
         "with both the rules would leave box 7 no place for 4; r2c1 could not be 2, since with both the rules "
         "would leave column 8 no place for 2; and then the rules would leave r8c5 without a digit. So 8 leaves "
         "r1c2.",
         {{"If r1c3 were 4 as well", 45},
          {"If r1c4 were 6 as well", 48},
          {"If r1c4 were 7 as well", 39},
          {"If r1c5 were 6 as well", 30},
          {"If r2c1 were 2 as well", 25},
          {"Then, without those", 62}}},
    };
    for (const auto& c : cases) {
        // Four rules share the checks below, so the trace names the one at work.
        SCOPED_TRACE(RuleName(c.Rule));
        // The positions are looked up among the fixtures and not among the golden sentences above,
        // so the chains here can start from other cells than the ones told there.
        const TFixture* found = nullptr;
        for (const TFixture& f : Fixtures)
            found = f.Rule == c.Rule ? &f : found;
        // Ends the test before the empty pointer is followed, should a rule have no fixture.
        ASSERT_NE(found, nullptr);
        TProbe g;
        g.LoadDigits(MasksOf(found->Cells), /*Candidates=*/true);
        ASSERT_TRUE(g.Apply(c.Rule, /*Execute=*/false));
        // Title, summary and branches are all read from this one result, so they describe the same
        // run through the chain.
        const THintWords w = HintWords(c.Rule, g.LastMove(), MasksOf(found->Cells));
        // In each of the four cases the title is the summary's text before its first colon, such
        // as "Forcing chain" or "Cell forcing chain on r2c1".
        EXPECT_EQ(w.Title, c.Title);
        // Follows from that: the summary opens with the title, so the pop-up must not print it a
        // second time.
        EXPECT_TRUE(w.TitleOpensSummary);
        // The summary names the assumption and the outcome but none of the steps between. For the
        // nested chain it also keeps the side assumptions, each with what it would lead to.
        EXPECT_EQ(w.Summary, c.Summary);
        // Brings the branches into the form of the table, so that a failure prints titles and
        // numbers side by side.
        std::vector<std::pair<std::string, std::size_t>> branches;
        for (const THintBranch& b : w.Branches)
            branches.emplace_back(b.Title, b.Phrases.size());
        // The order counts as well: the branches must come in the order in which the sentence
        // tells them.
        EXPECT_EQ(branches, c.Branches);
    }
}

} // namespace
} // namespace brenlow::test

namespace brenlow::test {
namespace {

// The help text lists the rules from easy to hard under their grades; the
// rule table decides both, so a rule added to the table shows up here.
TEST(HelpTextTest, ListsEveryRuleInTheTablesOrderOfDifficultyUnderItsGrade)
{
    // Reads the stored help text, not the running program. A file that cannot be opened gives an
    // empty text, and the search for the opening words below then fails.
    std::ifstream file(BRENLOW_GOLDEN_DIR "/help.out");
    std::stringstream text;
    text << file.rdbuf();
    std::string words = text.str();
    // The list is broken into lines wherever the width asks for it. With blanks for line ends, a
    // name is found with its blank in front even when it starts a new line.
    std::replace(words.begin(), words.end(), '\n', ' ');
    std::vector<const TRuleEntry*> rules;
    // Rules with a negative difficulty have no place in the order from easy to hard and are left
    // out. Pointers are enough, as the table outlives the test.
    for (const TRuleEntry& e : RuleTable)
        if (e.Difficulty >= 0)
            rules.push_back(&e);
    // Stable, so that rules of equal difficulty keep the order of the table; with a plain sort
    // their order would be open and the test could fail at random.
    std::stable_sort(rules.begin(), rules.end(), [](auto* A, auto* B) { return A->Difficulty < B->Difficulty; });
    // Skips what the help says before the list, where a rule or grade could be mentioned in
    // passing. From here on the position only moves forward, and that is what checks the order.
    std::size_t at = words.find("from easy to hard");
    ASSERT_NE(at, std::string::npos);
    // Starts as None, so that the first graded rule differs from it and has its heading looked
    // for.
    TGrade grade = TGrade::None;
    for (const TRuleEntry* e : rules) {
        SCOPED_TRACE(std::string(e->Name));
        // The heading is looked for only when the grade changes. The rules are sorted by
        // difficulty, so each grade should form one block; a grade that came back later would need
        // a second heading.
        if (e->Grade != grade) {
            grade = e->Grade;
            // Two blanks in front and one behind tell a heading from the same word inside a
            // sentence.
            at = words.find("  " + std::string(GradeName(grade)) + " ", at);
            ASSERT_NE(at, std::string::npos);
        }
        // Searched from the last name found, so a rule that the help lists too early is missed and
        // reported. The blank in front keeps a name from matching the tail of a longer word.
        const std::size_t next = words.find(" " + std::string(e->Name), at);
        ASSERT_NE(next, std::string::npos);
        // next points at the blank, so the name starts at next + 1 and this is the character right
        // behind it. At the very end of the text that is the terminating zero, which a string may
        // be asked for.
        const char after = words[next + 1 + e->Name.size()];
        // Anything but a comma or a blank means that only the beginning of a longer name was
        // found. It is an EXPECT, so the rules that follow are still looked for.
        EXPECT_TRUE(after == ',' || after == ' ') << after;
        // Moves on to this name but not past it; the next search starts at its blank.
        at = next;
    }
}

// The whole file as one line, with blanks for the line ends, so that a phrase is found even where
// the text wraps between two words. A file that cannot be read gives an empty string and no error;
// the caller has to notice, as the test below does when its opening phrases are missing.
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
    // The search starts at the sentence that introduces the list, since rules may be named earlier
    // in either text. Both phrases are looked for word for word, so whoever rewords the man page
    // or the README there has to change them here too.
    std::size_t inMan = man.find("try the advanced rules, in this order:");
    std::size_t inReadme = readme.find("In order: the patterns");
    // Without its starting point the whole list would be reported as missing; stopping here names
    // the real cause.
    ASSERT_NE(inMan, std::string::npos);
    ASSERT_NE(inReadme, std::string::npos);
    for (const TRuleEntry& e : RuleTable) {
        // The basic rules are not part of the two lists, so they are passed over and do not move
        // the positions.
        if (e.Tier == TRuleTier::Basic)
            continue;
        SCOPED_TRACE(std::string(e.Name));
        // Each search goes on from the last name found, which turns a plain search into a check of
        // the order. Once a name is missing the position is npos, and the searches after it fail
        // as well, so the first failure is the one to look at.
        inMan = man.find(std::string(e.Name), inMan);
        // Not fatal, so that the README is still checked for the same rule and both gaps show in
        // one run.
        EXPECT_NE(inMan, std::string::npos) << "the man page";
        // "simple colouring (colour trap)" is said as "colour trap" there.
        std::string_view words = e.Words;
        // Takes the words between the brackets. In the example " (" is found at 16 and the text
        // has 30 characters, so the cut starts at 18 and takes 30 - 16 - 3 = 11, which is "colour
        // trap". The 3 stands for the blank and the two brackets, so the closing one must be the
        // last character.
        if (const auto open = words.find(" ("); open != std::string_view::npos)
            words = words.substr(open + 2, words.size() - open - 3);
        // The README has a position of its own, because its list uses other words and lies
        // elsewhere than the one in the man page.
        inReadme = readme.find(std::string(words), inReadme);
        // Prints the words looked for, which may be only the bracketed part of what the table
        // holds and so differ from the name in the trace.
        EXPECT_NE(inReadme, std::string::npos) << "the README: " << words;
    }
}

} // namespace
} // namespace brenlow::test
