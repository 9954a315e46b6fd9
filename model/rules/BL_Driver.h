// The move driver: the rule table's rules in order on one grid, and the
// switch from the value phase to the candidate phase.
#pragma once

#include "BL_RuleTable.h"
#include "BL_Sudoku.h"

#include <cstdint>

namespace brenlow {

// What the driver keeps of one grid between its calls: which rule found or
// made the last move, whether the advanced rules run, and the first rule
// known to find a move on the grid's digits. A value: each grid the rules
// run on has one beside it, and a copy of the grid takes a copy along
// (TGame) when it needs them.
class TDriver {
public:
    // Which rule found or made the last move, None when the last NextMove
    // found none.
    TRuleId LastRule = TRuleId::None;

    // Whether NextMove goes on to the advanced rules when the eleven find
    // nothing. Off for a new driver; the caller turns it on and off.
    [[nodiscard]] bool AdvancedRules() const { return FAdvancedRules; }
    void SetAdvancedRules(bool On)
    {
        if (On == FAdvancedRules)
            return;
        FAdvancedRules = On;
        FFirstRuleKnown = false; // found with the other rules
    }

    // Takes the rule of the last move from Source, the driver of a copy the
    // rules ran on elsewhere (see TSudoku::AdoptMoveFrom); the advanced
    // rules' switch stays as it is.
    void AdoptMoveFrom(const TDriver& Source) { LastRule = Source.LastRule; }

private:
    friend TRuleId NextMove(TSudoku& Grid, TDriver& Driver, bool Execute);

    // The first rule that finds a move on the digits of the grid's picture
    // numbered FScanNumber, in the phase FFirstRuleMode (None: no rule does).
    TRuleId FFirstRule = TRuleId::None;
    bool FFirstRuleKnown = false;
    bool FFirstRuleMode = false;
    std::uint64_t FScanNumber = 0;
    bool FAdvancedRules = false;
};

// Finds the next move on Grid and shows it (Execute false) or makes it
// (true); Driver is the driver's state for Grid. Gives the rule that found or
// made the move, None when there is none, and keeps it as Driver.LastRule;
// Grid.LastMove() is its record.
TRuleId NextMove(TSudoku& Grid, TDriver& Driver, bool Execute);
// How a hint of Rule is drawn: the eleven rules' marks, the colours of
// simple colouring, the structure (fish, chains, sets) of the others.
[[nodiscard]] constexpr TSudoku::THintPicture HintPictureOf(TRuleId Rule)
{
    using enum TRuleId;
    using THintPicture = TSudoku::THintPicture;
    if (Rule == None || !IsAdvancedRule(Rule))
        return THintPicture::Marks;
    return Rule == ColourTrap || Rule == ColourWrap ? THintPicture::Colouring : THintPicture::Structure;
}
// Runs one rule on its own (the driver's phases aside); true when it found
// or made a move.
bool ApplyRule(TSudoku& Grid, TRuleId Rule, bool Execute);

// A grid with its driver's state, where the two go together: a copy the
// rules run on elsewhere, handed back whole.
struct TGame {
    TSudoku Grid;
    TDriver Driver;

    // An independent copy of Grid, as TSudoku::CreateCopy makes it, with a
    // copy of Driver: the same rule of the last move and the same rules.
    [[nodiscard]] static TGame CreateCopy(const TSudoku& Grid, const TDriver& Driver)
    {
        return TGame{TSudoku::CreateCopy(Grid), Driver};
    }
    [[nodiscard]] static TGame CreateCopy(const TGame& Source) { return CreateCopy(Source.Grid, Source.Driver); }
};

inline TRuleId NextMove(TGame& Game, bool Execute) { return NextMove(Game.Grid, Game.Driver, Execute); }

} // namespace brenlow
