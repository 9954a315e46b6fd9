// The rules of the move driver, one entry each: what the program knows about
// a rule (its name, when it runs, what kind of move it makes, how hard it
// is, its technique in words and the search that finds its moves) is written
// once, here. The driver tries the entries in this order; the command
// line's trace, grades and help text, the man page's and the README's lists
// and the puzzle generator read them from here, and the sentences of the
// words' table follow it entry by entry. Adding a rule means adding its
// TRuleId, an entry and its finder here, and its sentence there.
#pragma once

#include "BL_Advanced.h"
#include "BL_Rules.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace brenlow {

// The driver's moves, in the order NextMove tries them.
enum class TRuleId : std::uint8_t {
    None, // no move
    ClearValueFromPeers,
    CrossHatchBox,
    OnlyPlaceInUnit,
    LastEmptyCell,
    OnlyPossibleDigit,
    SwitchToCandidates, // the value rules are exhausted: candidates are computed
    FullSegmentLine,
    LockedInBox,
    LockedInBand,
    LockedInLine,
    HiddenSubset,
    NakedSubset,
    // The advanced rules: patterns, chains, forcing chains.
    XWing,
    Skyscraper,
    TwoStringKite,
    EmptyRectangle,
    FinnedXWing,
    Swordfish,
    FinnedSwordfish,
    Jellyfish,
    XYWing,
    XYZWing,
    WWing,
    ColourTrap,
    ColourWrap,
    FinnedJellyfish,
    XChain,
    XYChain,
    SueDeCoq,
    AlsXz,
    AlsXyWing,
    AlternatingChain,
    AlsChain,
    PatternOverlay,
    CellForcingChain,
    UnitForcingChain,
    ContradictionChain,
    NestedContradiction,
};

// The phase in which a rule runs (CandidateMode false: values).
enum class TRulePhases : std::uint8_t { ValueOnly, CandidateOnly, Both };

// What a move of the rule does to the grid.
enum class TRuleKind : std::uint8_t {
    Placement,   // places a digit
    Elimination, // removes candidates
    PhaseSwitch, // computes the candidates: the switch to candidate mode
    Mixed,       // places a digit or removes candidates, as the instance has it
};

// The eleven rules, and the tiers of advanced rules beyond them, which run
// only when the eleven find nothing and the user asked for them.
enum class TRuleTier : std::uint8_t { Basic, Pattern, Chain, Forcing, NestedForcing };
inline constexpr int RuleTierCount = 5;

// How hard a puzzle is that needs the rule (the hardest rule decides).
enum class TGrade : std::uint8_t { None, Easy, Medium, Hard, Expert, Advanced, Master, Extreme, Nested };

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
    case TGrade::Nested: return "nested";
    }
    return "easy";
}

struct TRuleEntry {
    TRuleId Id;
    std::string_view Name;
    TRulePhases Phases;
    TRuleKind Kind;
    int Difficulty;         // 0 = easiest; -1 for the phase switch, which is no technique;
                            // the advanced rules take theirs from their order (ByOrder)
    TGrade Grade;           // of a puzzle whose hardest rule this is
    std::string_view Words; // the technique in words, for explanations
    TRuleTier Tier;
    // The search: the first instance, in the rule's fixed order, into the
    // move record. One of the eleven searches the grid and its picture; an
    // advanced rule searches the digits as masks alone (so the forcing
    // chains' propagation can run the patterns too). Neither for the phase
    // switch, which the driver makes itself.
    TRuleFinder Find;
    TMaskFinder FindOnMasks = nullptr;
    // A pattern of one digit: the same search on a view of the grid, limited
    // to some digits.
    TDigitFinder FindOnDigits = nullptr;
};

namespace ruletable {
// An advanced rule is harder than every rule before it: its difficulty is
// its place in the table, after the eleven's.
inline constexpr int ByOrder = -2;

template <std::size_t N> constexpr std::array<TRuleEntry, N> Ordered(std::array<TRuleEntry, N> Entries)
{
    int difficulty = 0;
    for (const TRuleEntry& e : Entries)
        if (e.Tier == TRuleTier::Basic && e.Difficulty > difficulty)
            difficulty = e.Difficulty;
    for (TRuleEntry& e : Entries)
        if (e.Difficulty == ByOrder)
            e.Difficulty = ++difficulty;
    return Entries;
}

using enum TRulePhases;
using enum TRuleKind;
using enum TGrade;
using enum TRuleTier;

// The order of this table is the order in which NextMove tries the rules.
// The switch to candidate mode fails when the grid holds too few values; the
// rules after it run only in candidate mode, so NextMove then returns false.
inline constexpr auto Entries = Ordered(std::to_array<TRuleEntry>({
    {TRuleId::ClearValueFromPeers, "ClearValueFromPeers", CandidateOnly, Elimination, 3, Medium,
     "clearing a value from its peers", Basic, &ClearValueFromPeers},
    {TRuleId::CrossHatchBox, "CrossHatchBox", Both, Placement, 0, Easy, "cross-hatching", Basic, &CrossHatchBox},
    {TRuleId::OnlyPlaceInUnit, "OnlyPlaceInUnit", CandidateOnly, Placement, 4, Medium, "only place in its unit", Basic,
     &OnlyPlaceInUnit},
    {TRuleId::LastEmptyCell, "LastEmptyCell", Both, Placement, 1, Easy, "last empty cell", Basic, &LastEmptyCell},
    {TRuleId::OnlyPossibleDigit, "OnlyPossibleDigit", Both, Placement, 2, Easy, "only possible digit", Basic,
     &OnlyPossibleDigit},
    {TRuleId::SwitchToCandidates, "SwitchToCandidates", ValueOnly, PhaseSwitch, -1, None, "SwitchToCandidates", Basic,
     nullptr},
    {TRuleId::FullSegmentLine, "FullSegmentLine", CandidateOnly, Elimination, 5, Hard, "full segment", Basic,
     &FullSegmentLine},
    {TRuleId::LockedInBox, "LockedInBox", CandidateOnly, Elimination, 6, Hard, "locked in a box", Basic, &LockedInBox},
    {TRuleId::LockedInBand, "LockedInBand", CandidateOnly, Elimination, 7, Hard, "locked in a band", Basic,
     &LockedInBand},
    {TRuleId::LockedInLine, "LockedInLine", CandidateOnly, Elimination, 8, Hard, "locked in a line", Basic,
     &LockedInLine},
    {TRuleId::HiddenSubset, "HiddenSubset", CandidateOnly, Elimination, 9, Expert, "hidden subset", Basic,
     &HiddenSubset},
    {TRuleId::NakedSubset, "NakedSubset", CandidateOnly, Elimination, 10, Expert, "naked subset", Basic, &NakedSubset},
    // Patterns.
    {TRuleId::XWing, "XWing", CandidateOnly, Elimination, ByOrder, TGrade::Advanced, "X-Wing", Pattern,
     nullptr, &FindXWing, &FindXWingOn},
    {TRuleId::Skyscraper, "Skyscraper", CandidateOnly, Elimination, ByOrder, TGrade::Advanced, "Skyscraper", Pattern,
     nullptr, &FindSkyscraper, &FindSkyscraperOn},
    {TRuleId::TwoStringKite, "TwoStringKite", CandidateOnly, Elimination, ByOrder, TGrade::Advanced, "2-String Kite",
     Pattern, nullptr, &FindTwoStringKite, &FindTwoStringKiteOn},
    {TRuleId::EmptyRectangle, "EmptyRectangle", CandidateOnly, Elimination, ByOrder, TGrade::Advanced,
     "Empty Rectangle", Pattern, nullptr, &FindEmptyRectangle, &FindEmptyRectangleOnDigits},
    {TRuleId::FinnedXWing, "FinnedXWing", CandidateOnly, Elimination, ByOrder, TGrade::Advanced, "finned X-Wing",
     Pattern, nullptr, &FindFinnedXWing, &FindFinnedXWingOn},
    {TRuleId::Swordfish, "Swordfish", CandidateOnly, Elimination, ByOrder, TGrade::Advanced, "Swordfish", Pattern,
     nullptr, &FindSwordfish, &FindSwordfishOn},
    {TRuleId::FinnedSwordfish, "FinnedSwordfish", CandidateOnly, Elimination, ByOrder, TGrade::Advanced,
     "finned Swordfish", Pattern, nullptr, &FindFinnedSwordfish, &FindFinnedSwordfishOn},
    {TRuleId::Jellyfish, "Jellyfish", CandidateOnly, Elimination, ByOrder, TGrade::Advanced, "Jellyfish", Pattern,
     nullptr, &FindJellyfish, &FindJellyfishOn},
    {TRuleId::XYWing, "XYWing", CandidateOnly, Elimination, ByOrder, TGrade::Advanced, "XY-Wing", Pattern,
     nullptr, &FindXYWing},
    {TRuleId::XYZWing, "XYZWing", CandidateOnly, Elimination, ByOrder, TGrade::Advanced, "XYZ-Wing", Pattern,
     nullptr, &FindXYZWing},
    {TRuleId::WWing, "WWing", CandidateOnly, Elimination, ByOrder, TGrade::Advanced, "W-Wing", Pattern,
     nullptr, &FindWWing},
    {TRuleId::ColourTrap, "ColourTrap", CandidateOnly, Elimination, ByOrder, TGrade::Advanced,
     "simple colouring (colour trap)", Pattern, nullptr, &FindColourTrap, &FindColourTrapOn},
    {TRuleId::ColourWrap, "ColourWrap", CandidateOnly, Elimination, ByOrder, TGrade::Advanced,
     "simple colouring (colour wrap)", Pattern, nullptr, &FindColourWrap, &FindColourWrapOn},
    {TRuleId::FinnedJellyfish, "FinnedJellyfish", CandidateOnly, Elimination, ByOrder, TGrade::Advanced,
     "finned Jellyfish", Pattern, nullptr, &FindFinnedJellyfish, &FindFinnedJellyfishOn},
    // Chains, and the almost-locked sets that work like short ones.
    {TRuleId::XChain, "XChain", CandidateOnly, Elimination, ByOrder, Master, "X-chain", Chain, nullptr,
     &FindXChain},
    {TRuleId::XYChain, "XYChain", CandidateOnly, Elimination, ByOrder, Master, "XY-chain", Chain, nullptr,
     &FindXYChain},
    {TRuleId::SueDeCoq, "SueDeCoq", CandidateOnly, Elimination, ByOrder, Master, "Sue de Coq", Chain, nullptr,
     &FindSueDeCoq},
    {TRuleId::AlsXz, "AlsXz", CandidateOnly, Elimination, ByOrder, Master, "ALS-XZ", Chain, nullptr, &FindAlsXz},
    {TRuleId::AlsXyWing, "AlsXyWing", CandidateOnly, Elimination, ByOrder, Master, "ALS-XY-Wing", Chain, nullptr,
     &FindAlsXyWing},
    {TRuleId::AlternatingChain, "AlternatingChain", CandidateOnly, Elimination, ByOrder, Master,
     "alternating inference chain", Chain, nullptr, &FindAlternatingChain},
    {TRuleId::AlsChain, "AlsChain", CandidateOnly, Elimination, ByOrder, Master,
     "alternating inference chain through almost-locked sets", Chain, nullptr, &FindAlsChain},
    {TRuleId::PatternOverlay, "PatternOverlay", CandidateOnly, Elimination, ByOrder, Master, "pattern overlay", Chain,
     nullptr, &FindPatternOverlay},
    // Forcing chains.
    {TRuleId::CellForcingChain, "CellForcingChain", CandidateOnly, Mixed, ByOrder, Extreme, "cell forcing chain", Forcing,
     nullptr, &FindCellForcingChain},
    {TRuleId::UnitForcingChain, "UnitForcingChain", CandidateOnly, Mixed, ByOrder, Extreme, "unit forcing chain", Forcing,
     nullptr, &FindUnitForcingChain},
    {TRuleId::ContradictionChain, "ContradictionChain", CandidateOnly, Mixed, ByOrder, Extreme,
     "forcing chain to a contradiction", Forcing, nullptr, &FindContradictionChain},
    // The last resort: a contradiction found inside an assumption.
    {TRuleId::NestedContradiction, "NestedContradiction", CandidateOnly, Elimination, ByOrder, TGrade::Nested,
     "nested forcing chain to a contradiction", TRuleTier::NestedForcing, nullptr, &FindNestedContradiction},
}));
} // namespace ruletable

// The entries in the order the driver tries them.
inline constexpr std::span<const TRuleEntry> RuleTable{ruletable::Entries};

// The number of TRuleId values, None included.
inline constexpr int RuleCount = static_cast<int>(ruletable::Entries.size()) + 1;

// Entry K holds TRuleId K + 1, so an id finds its entry at once, and the
// advanced rules' difficulties rise along the table.
constexpr bool RuleTableIsInOrder()
{
    int n = 1, difficulty = -1;
    for (const TRuleEntry& e : ruletable::Entries) {
        if (static_cast<int>(e.Id) != n++)
            return false;
        if (e.Difficulty == ruletable::ByOrder || (e.Tier != TRuleTier::Basic && e.Difficulty <= difficulty))
            return false;
        difficulty = e.Difficulty > difficulty ? e.Difficulty : difficulty;
    }
    return true;
}
static_assert(RuleTableIsInOrder(), "rule table entries follow the TRuleId order");

// The entry of a rule other than None.
[[nodiscard]] constexpr const TRuleEntry& RuleEntry(TRuleId Rule)
{
    return Item(ruletable::Entries, static_cast<int>(Rule) - 1);
}

// The search of an advanced rule on masks (FindOnMasks), the same instance
// found first; a pattern of one digit (FindOnDigits) looks only at the
// digits whose holders it has not seen fail before on this thread. View is
// the candidates of Cells.
[[nodiscard]] bool FindRemembering(const TRuleEntry& Rule, const TCellMasks& Cells, const TCandidateView& View,
                                   TMove& Move);
[[nodiscard]] bool FindRemembering(const TRuleEntry& Rule, const TCellMasks& Cells, TMove& Move);

// The first pattern of the table that finds a move on Cells (candidate
// mode), its move written into Move; nullptr when none does. The forcing
// chains go on with it where the basic rules stop, and so do their words.
[[nodiscard]] const TRuleEntry* FirstPattern(const TCellMasks& Cells, TMove& Move);

// The operation's name, "LockedInBox" say; "" for None.
[[nodiscard]] constexpr std::string_view RuleName(TRuleId Rule)
{
    return Rule == TRuleId::None ? std::string_view() : RuleEntry(Rule).Name;
}

// True for the rules that place a digit; the others remove candidates.
[[nodiscard]] constexpr bool IsPlacementRule(TRuleId Rule)
{
    return Rule != TRuleId::None && RuleEntry(Rule).Kind == TRuleKind::Placement;
}

// True for the rules that run after the switch to candidates only: the
// techniques beyond the singles of the value phase.
[[nodiscard]] constexpr bool IsAfterSwitch(TRuleId Rule)
{
    return Rule != TRuleId::None && static_cast<int>(Rule) > static_cast<int>(TRuleId::SwitchToCandidates);
}

// The number of entries of the eleven rules and the switch: the rules that
// run without the advanced ones.
inline constexpr int BasicEntryCount = [] {
    int n = 0;
    while (Item(ruletable::Entries, n).Tier == TRuleTier::Basic)
        ++n;
    return n;
}();

// True for the advanced rules: those beyond the eleven.
[[nodiscard]] constexpr bool IsAdvancedRule(TRuleId Rule)
{
    return Rule != TRuleId::None && RuleEntry(Rule).Tier != TRuleTier::Basic;
}

} // namespace brenlow
