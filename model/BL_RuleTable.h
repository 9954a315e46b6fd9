// The rules of the move driver, one entry each: everything the program knows
// about a rule (its name, when it runs, what kind of move it makes, how hard
// it is, the words that explain it, and the operation that applies it) is
// written once, here. The driver tries the entries in this order; the
// command line's trace, explanations, grades and help text, and the puzzle
// generator read them from here too. Adding a rule means adding an entry
// (and its TRuleId).
#pragma once

#include "BL_Advanced.h"
#include "BL_Scan.h"
#include "BL_Sudoku.h"

#include <array>
#include <string>
#include <cstdint>
#include <string_view>

namespace brenlow {

// The phase in which a rule runs (CandidateMode false: values).
enum class TRulePhases : std::uint8_t { ValueOnly, CandidateOnly, Both };

// What a move of the rule does to the grid.
enum class TRuleKind : std::uint8_t {
    Placement,   // places a digit
    Elimination, // removes candidates
    PhaseSwitch, // computes the candidates: the switch to candidate mode
    Mixed,       // places a digit or removes candidates, as the instance has it
};

// The eleven rules, and the three tiers of advanced rules beyond them, which
// run only when the eleven find nothing and the user asked for them.
enum class TRuleTier : std::uint8_t { Basic, Pattern, Chain, Forcing };

// How hard a puzzle is that needs the rule (the hardest rule decides).
enum class TGrade : std::uint8_t { None, Easy, Medium, Hard, Expert, Advanced, Master, Extreme };

// The grade's name, as --rate prints it.
[[nodiscard]] constexpr std::string_view GradeName(TGrade Grade)
{
    switch (Grade) {
    case TGrade::None:
    case TGrade::Easy: return "easy";
    case TGrade::Medium: return "medium";
    case TGrade::Hard: return "hard";
    case TGrade::Expert: return "expert";
    case TGrade::Advanced: return "advanced";
    case TGrade::Master: return "master";
    case TGrade::Extreme: return "extreme";
    }
    return "easy";
}

struct TRuleEntry {
    TRuleId Id;
    std::string_view Name;
    TRulePhases Phases;
    TRuleKind Kind;
    int Difficulty;         // 0 = easiest; -1 for the phase switch, which is no technique
    TGrade Grade;           // of a puzzle whose hardest rule this is
    std::string_view Words; // the technique in words, for explanations
    bool (TSudoku::*Apply)(bool Execute, TGridScan& Scan);
    TRuleTier Tier = TRuleTier::Basic;
    TAdvancedFinder Find = nullptr; // an advanced rule's search
};

// The order of this table is the order in which NextMove tries the rules.
// The switch to candidate mode fails when the grid holds too few values; the
// rules after it run only in candidate mode, so NextMove then returns false.
struct TRuleTable {
    using enum TRulePhases;
    using enum TRuleKind;
    using enum TGrade;
    using enum TRuleTier;
    template <TRuleId Rule> static constexpr auto AdvancedOp = &TSudoku::ApplyAdvanced<Rule>;
    static constexpr std::array<TRuleEntry, 28> Entries{{
        {TRuleId::ClearValueFromPeers, "ClearValueFromPeers", CandidateOnly, Elimination, 3, Medium,
         "clearing a value from its peers", &TSudoku::ClearValueFromPeers},
        {TRuleId::CrossHatchBox, "CrossHatchBox", Both, Placement, 0, Easy, "cross-hatching", &TSudoku::CrossHatchBox},
        {TRuleId::OnlyPlaceInUnit, "OnlyPlaceInUnit", CandidateOnly, Placement, 4, Medium, "only place in its unit",
         &TSudoku::OnlyPlaceInUnit},
        {TRuleId::LastEmptyCell, "LastEmptyCell", Both, Placement, 1, Easy, "last empty cell", &TSudoku::LastEmptyCell},
        {TRuleId::OnlyPossibleDigit, "OnlyPossibleDigit", Both, Placement, 2, Easy, "only possible digit",
         &TSudoku::OnlyPossibleDigit},
        {TRuleId::SwitchToCandidates, "SwitchToCandidates", ValueOnly, PhaseSwitch, -1, None, "SwitchToCandidates",
         &TSudoku::SwitchToCandidates},
        {TRuleId::FullSegmentLine, "FullSegmentLine", CandidateOnly, Elimination, 5, Hard, "full segment",
         &TSudoku::FullSegmentLine},
        {TRuleId::LockedInBox, "LockedInBox", CandidateOnly, Elimination, 6, Hard, "locked in a box",
         &TSudoku::LockedInBox},
        {TRuleId::LockedInBand, "LockedInBand", CandidateOnly, Elimination, 7, Hard, "locked in a band",
         &TSudoku::LockedInBand},
        {TRuleId::LockedInLine, "LockedInLine", CandidateOnly, Elimination, 8, Hard, "locked in a line",
         &TSudoku::LockedInLine},
        {TRuleId::HiddenSubset, "HiddenSubset", CandidateOnly, Elimination, 9, Expert, "hidden subset",
         &TSudoku::HiddenSubset},
        {TRuleId::NakedSubset, "NakedSubset", CandidateOnly, Elimination, 10, Expert, "naked subset",
         &TSudoku::NakedSubset},
        // Patterns.
        {TRuleId::XWing, "XWing", CandidateOnly, Elimination, 11, TGrade::Advanced, "X-Wing",
         AdvancedOp<TRuleId::XWing>, Pattern, &FindXWing},
        {TRuleId::Skyscraper, "Skyscraper", CandidateOnly, Elimination, 12, TGrade::Advanced, "Skyscraper",
         AdvancedOp<TRuleId::Skyscraper>, Pattern, &FindSkyscraper},
        {TRuleId::TwoStringKite, "TwoStringKite", CandidateOnly, Elimination, 13, TGrade::Advanced, "2-String Kite",
         AdvancedOp<TRuleId::TwoStringKite>, Pattern, &FindTwoStringKite},
        {TRuleId::Swordfish, "Swordfish", CandidateOnly, Elimination, 14, TGrade::Advanced, "Swordfish",
         AdvancedOp<TRuleId::Swordfish>, Pattern, &FindSwordfish},
        {TRuleId::Jellyfish, "Jellyfish", CandidateOnly, Elimination, 15, TGrade::Advanced, "Jellyfish",
         AdvancedOp<TRuleId::Jellyfish>, Pattern, &FindJellyfish},
        {TRuleId::XYWing, "XYWing", CandidateOnly, Elimination, 16, TGrade::Advanced, "XY-Wing",
         AdvancedOp<TRuleId::XYWing>, Pattern, &FindXYWing},
        {TRuleId::XYZWing, "XYZWing", CandidateOnly, Elimination, 17, TGrade::Advanced, "XYZ-Wing",
         AdvancedOp<TRuleId::XYZWing>, Pattern, &FindXYZWing},
        {TRuleId::WWing, "WWing", CandidateOnly, Elimination, 18, TGrade::Advanced, "W-Wing",
         AdvancedOp<TRuleId::WWing>, Pattern, &FindWWing},
        {TRuleId::ColourTrap, "ColourTrap", CandidateOnly, Elimination, 19, TGrade::Advanced,
         "simple colouring (colour trap)", AdvancedOp<TRuleId::ColourTrap>, Pattern, &FindColourTrap},
        {TRuleId::ColourWrap, "ColourWrap", CandidateOnly, Elimination, 20, TGrade::Advanced,
         "simple colouring (colour wrap)", AdvancedOp<TRuleId::ColourWrap>, Pattern, &FindColourWrap},
        // Chains.
        {TRuleId::XChain, "XChain", CandidateOnly, Elimination, 21, Master, "X-chain", AdvancedOp<TRuleId::XChain>,
         Chain, &FindXChain},
        {TRuleId::XYChain, "XYChain", CandidateOnly, Elimination, 22, Master, "XY-chain", AdvancedOp<TRuleId::XYChain>,
         Chain, &FindXYChain},
        {TRuleId::AlternatingChain, "AlternatingChain", CandidateOnly, Elimination, 23, Master,
         "alternating inference chain", AdvancedOp<TRuleId::AlternatingChain>, Chain, &FindAlternatingChain},
        // Forcing chains.
        {TRuleId::CellForcingChain, "CellForcingChain", CandidateOnly, Mixed, 24, Extreme, "cell forcing chain",
         AdvancedOp<TRuleId::CellForcingChain>, Forcing, &FindCellForcingChain},
        {TRuleId::UnitForcingChain, "UnitForcingChain", CandidateOnly, Mixed, 25, Extreme, "unit forcing chain",
         AdvancedOp<TRuleId::UnitForcingChain>, Forcing, &FindUnitForcingChain},
        {TRuleId::ContradictionChain, "ContradictionChain", CandidateOnly, Mixed, 26, Extreme,
         "forcing chain to a contradiction", AdvancedOp<TRuleId::ContradictionChain>, Forcing,
         &FindContradictionChain},
    }};
};

// Entry K holds TRuleId K + 1, so an id finds its entry at once.
constexpr bool RuleTableFollowsTheIds()
{
    int n = 1;
    for (const TRuleEntry& e : TRuleTable::Entries)
        if (static_cast<int>(e.Id) != n++)
            return false;
    return true;
}
static_assert(RuleTableFollowsTheIds(), "rule table entries are in TRuleId order");

// The number of TRuleId values, None included.
inline constexpr int RuleCount = static_cast<int>(TRuleTable::Entries.size()) + 1;

// The entry of a rule other than None.
[[nodiscard]] constexpr const TRuleEntry& RuleEntry(TRuleId Rule)
{
    return TRuleTable::Entries[static_cast<std::size_t>(static_cast<int>(Rule) - 1)];
}

// True for the rules that place a digit; the others remove candidates.
[[nodiscard]] constexpr bool IsPlacementRule(TRuleId Rule)
{
    return Rule != TRuleId::None && RuleEntry(Rule).Kind == TRuleKind::Placement;
}

// True for the rules that come after the switch to candidates: the
// techniques beyond the singles.
[[nodiscard]] constexpr bool IsAdvancedRule(TRuleId Rule)
{
    return Rule != TRuleId::None && static_cast<int>(Rule) > static_cast<int>(TRuleId::SwitchToCandidates);
}

// What the advanced rules keep between a hint and the sentence that tells it.
struct TSudoku::TAdvancedWork {
    TAdvancedMove Move;
    std::string Sentence;
};

// The number of entries of the eleven rules and the switch: the rules that
// run without the advanced ones.
inline constexpr int BasicEntryCount = [] {
    int n = 0;
    while (TRuleTable::Entries[static_cast<std::size_t>(n)].Tier == TRuleTier::Basic)
        ++n;
    return n;
}();

// True for the rules beyond the eleven.
[[nodiscard]] constexpr bool IsBeyondEleven(TRuleId Rule)
{
    return Rule != TRuleId::None && RuleEntry(Rule).Tier != TRuleTier::Basic;
}

} // namespace brenlow
