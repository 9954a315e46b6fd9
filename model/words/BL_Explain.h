// Plain-English sentences for the moves: what brenlow-solve --explain prints
// and what the window shows and says to a screen reader. They are made from
// the move's record (TMove) and the digits of the grid it was found on; the
// words' table gives every rule of the rule table its sentence, in the same
// order. HintWords makes all the words of one hint in one pass.
#pragma once

#include "BL_RuleTable.h"
#include "BL_Trace.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brenlow {

// A forcing chain's branch told step by step: its title ("If r4c2 is 4"),
// what it starts from (the assumptions, and for an inner assumption of a
// nested chain the digits ruled out before), its phrases in order, each
// with the steps it tells ("r1c5 and r1c6 are not 3 (row 1)"), and how it
// broke down (a last phrase with no steps says so).
struct THintPhrase {
    std::string Text;
    std::vector<TTraceStep> Steps;
};
struct THintBranch {
    std::string Title;
    std::vector<TTraceStep> Given;
    std::vector<THintPhrase> Phrases;
    TContradiction Breakdown;
};

// All the words of one hint, made at once (a forcing chain's branches are
// followed once for all of them):
// - Title: what the hint's pop-up shows in bold. For the advanced rules the
//   summary starts with it ("X-Wing on 9", then ": columns 2 and 5 ...",
//   TitleOpensSummary); for the others and the switch to candidates it is
//   the rule's name ("Cross-hatching", "Switch to candidates"), a line of
//   its own above the summary.
// - Sentence: the hint told in full, "r1c6 = 1. Box 2 needs a 1, and ...";
//   a forcing chain's with its branches step by step.
// - Parts: the sentence cut for reading it out one part at a time: at each
//   "; then " (a chain's next link, a branch's next step) and before each
//   sentence that starts with a capital letter, the cuts left out; none
//   empty. A sentence that starts with a digit ("... is 3. 3 leaves r1c1")
//   stays in the part before; a pattern's words inside a step's brackets
//   are cut as in the pattern's own sentence.
// - Summary: a forcing chain's sentence without the steps of its branches;
//   for the other rules the sentence itself.
// - Branches: a forcing chain's branches as its sentence tells them; none
//   for the other rules or where the sentence does not tell them, so there
//   are branches exactly when the summary differs from the sentence.
struct THintWords {
    std::string Title;
    bool TitleOpensSummary = false;
    std::string Summary;
    std::string Sentence;
    std::vector<std::string> Parts;
    std::vector<THintBranch> Branches;

    // The summary after its title where the title opens it, ": columns 2
    // and 5 ..."; the whole summary otherwise.
    [[nodiscard]] std::string_view AfterTitle() const;
};

// The words of a hint of Rule (none for TRuleId::None). Cells: every cell's
// digits when the rule found the move.
[[nodiscard]] THintWords HintWords(TRuleId Rule, const TMove& Move, const TCellMasks& Cells);
// The same into Out, in the space its strings already have (a caller that
// tells hint after hint, brenlow-solve --explain).
void MakeHintWords(TRuleId Rule, const TMove& Move, const TCellMasks& Cells, THintWords& Out);

// HintWords' sentence alone.
[[nodiscard]] std::string HintSentence(TRuleId Rule, const TMove& Move, const TCellMasks& Cells);
// The move and its rule alone, without the reason: "r1c6 = 1
// (cross-hatching).", "3 leaves r2c4 (XY-Wing)."
[[nodiscard]] std::string ShortSentence(TRuleId Rule, const TMove& Move);

// HintWords' summary alone.
[[nodiscard]] std::string HintSummary(TRuleId Rule, const TMove& Move, const TCellMasks& Cells);
// HintWords' branches alone.
[[nodiscard]] std::vector<THintBranch> HintBranches(TRuleId Rule, const TMove& Move, const TCellMasks& Cells);

// The sentence for a step that no hint of its own showed first (the one
// right after the switch to candidates, or Step in the window): what it
// changed, "r2c9 = 7 (only place in its unit)."; for an advanced rule the
// sentence of its hint, for the switch SwitchSentence(). Before: the
// digits before the step.
[[nodiscard]] std::string StepSentence(TRuleId Rule, const TMove& Move, const TCellMasks& Before);

// The sentence that announces the switch to candidates.
[[nodiscard]] std::string SwitchSentence();

// Appends "move N: <sentence>\n".
void ExplainLine(int Move, const std::string& Sentence, std::string& Out);

// The names the sentences give cells, units, digits and the parts of a
// move, for other words made from moves (the nudges) to say them the same way.
namespace phrase {
[[nodiscard]] std::string CellName(int Cell);          // "r1c6"
[[nodiscard]] std::string UnitName(int Unit);          // "row 3", "column 5", "box 2"
[[nodiscard]] std::string Lines(std::uint32_t Units);  // "rows 2 and 6" (bit u for unit u, lines only)
[[nodiscard]] std::string Join(const std::vector<std::string>& Items, const char* Last = " and "); // "a, b and c"
[[nodiscard]] std::string DigitList(std::uint16_t Mask, const char* Last = " and ");             // "2, 4 and 7"
[[nodiscard]] std::string CellList(const TCellSet& Cells, const char* Last = " and ");           // in grid order
[[nodiscard]] std::string Capital(std::string Text);
[[nodiscard]] std::string ADigit(int Digit);      // "a 7", "an 8"
[[nodiscard]] std::string Subset(std::size_t N);  // "pair", "triple", "quad"
[[nodiscard]] std::string NodeName(const TChainNode& Node); // "r1c2", a group "r1c2/r1c3"
// An almost-locked set: "r1c1 and r1c2 in row 1 (1, 2 and 4)", "r5c5 (3 and 8)".
[[nodiscard]] std::string SetText(const TCellMasks& Cells, const TCellSet& Set, int Unit);
} // namespace phrase

} // namespace brenlow
