/*
 * Answers questions about one cell by playing the rules on copies of the grid, and puts the
 * answers into words. AskAboutCell lists the moves of a position and, while none decides the cell,
 * lets the driver make one move and lists again. ProveDigit looks for a listed move that places
 * the given digit, with one round of candidate bookkeeping between its two looks. The words are
 * made from the returned records alone, so asking and telling can be done apart.
 */
#include "BL_Coach.h"

#include "BL_Explain.h"
#include "BL_Stop.h"

namespace brenlow {

using namespace geometry;

namespace {

// The first listed move that decides the question.
const TListedMove* Deciding(const TMoveList& List, const TSudoku& Grid, int Cell, int Digit)
{
    // The switch to candidates is passed over here; AskAboutCell judges it by the grid it leaves
    // behind.
    for (const TListedMove& m : List.Moves())
        if (m.Rule != TRuleId::SwitchToCandidates && MoveDecides(m.Move, Grid, Cell, Digit))
            return &m;
    return nullptr;
}

bool Filled(const TSudoku& Grid, int Cell) { return Item(Grid.Cells, Cell).Value() != 0; }

// "row 3, column 5", or "7 in row 3, column 5" for a candidate.
std::string Subject(int Cell, int Digit)
{
    return Digit > 0 ? std::to_string(Digit) + " in " + CellInWords(Cell) : CellInWords(Cell);
}

// "the only place for 7 in row 3" and the like: how the move proves it.
std::string ProofPhrase(TRuleId Rule, const TMove& Move, int Digit)
{
    // To be called only where hasUnit is true, as Units[0] may be negative.
    const auto unit = [&] { return phrase::UnitName(Move.Units[0]); };
    const bool hasUnit = Move.Units[0] >= 0;
    switch (Rule) {
    case TRuleId::CrossHatchBox:
        return hasUnit ? "cross-hatching in " + unit() : "cross-hatching";
    case TRuleId::LastEmptyCell:
        return hasUnit ? "the last empty cell of " + unit() : "the last empty cell";
    case TRuleId::OnlyPossibleDigit:
        return "the only digit " + CellInWords(Move.PlaceCell) + " can take";
    case TRuleId::OnlyPlaceInUnit:
        return hasUnit ? "the only place for " + std::to_string(Digit) + " in " + unit()
                       : "the only place for " + std::to_string(Digit);
    default:
        return std::string(RuleEntry(Rule).Words);
    }
}

} // namespace

bool MoveDecides(const TMove& Move, const TSudoku& Grid, int Cell, int Digit)
{
    if (MoveTouches(Move, Cell, Digit))
        return true;
    // The candidate left alone: the cell's value.
    const std::uint16_t struck = Move.Struck(Cell);
    // If the cell holds 3, 5 and 8 and the move strikes 3 and 8, the mask of 5 is what remains: a
    // question about 5 is decided although 5 itself is not struck.
    return Digit > 0 && struck != 0 &&
           (Item(Grid.Cells, Cell).Digits.Mask() & ~struck) == static_cast<std::uint16_t>(1U << Digit);
}

std::string CellInWords(int Cell)
{
    return "row " + std::to_string(RowOf(Cell) + 1) + ", column " + std::to_string(ColOf(Cell) + 1);
}

TCellAnswer AskAboutCell(const TSudoku& Grid, const TDriver& Driver, int Cell, int Digit)
{
    TCellAnswer answer;
    if (Filled(Grid, Cell)) {
        answer.Kind = TCellAnswer::TKind::Filled;
        return answer;
    }
    // Only in candidate mode can a digit be turned down at once; before that the question goes on
    // to the rules.
    if (Digit > 0 && Grid.CandidateMode && !Item(Grid.Cells, Cell).Digits.Contains(Digit)) {
        answer.Kind = TCellAnswer::TKind::NoDigit;
        return answer;
    }
    TGame game = TGame::CreateCopy(Grid, Driver);
    TMoveList list;
    const auto decided = [&](int Moves, TRuleId Rule, const TMove& Move) {
        // A move found in the first position is handed out whole. For a later one only the count
        // is set here; the words then use FirstRule and First.
        answer.Kind = Moves == 0 ? TCellAnswer::TKind::Move : TCellAnswer::TKind::Later;
        answer.MovesBefore = Moves;
        if (Moves == 0) {
            answer.Rule = Rule;
            answer.Move = Move;
        }
        return answer;
    };
    // Each move of the driver's way fills a cell or strikes a candidate, so
    // the way ends within the grid's digits.
    for (int moves = 0; moves <= CellCount * 10; ++moves) {
        ListMoves(game.Grid, game.Driver.AdvancedRules(), list);
        // Asked before the list is read, so that a listing cut short is not taken for an answer.
        if (SearchStopped()) {
            answer.Kind = TCellAnswer::TKind::Stopped;
            return answer;
        }
        if (const TListedMove* m = Deciding(list, game.Grid, Cell, Digit))
            return decided(moves, m->Rule, m->Move);
        const TRuleId rule = NextMove(game, /*Execute=*/true);
        if (rule == TRuleId::None)
            break;
        if (moves == 0) {
            answer.FirstRule = rule;
            answer.First = game.Grid.LastMove();
        }
        // The switch to candidates leaves out the digits the values rule
        // out, and may leave a cell one.
        const bool out = Digit > 0 && !Item(game.Grid.Cells, Cell).Digits.Contains(Digit);
        // The switch has no listed move to show, so an empty TMove goes with it; as the first move
        // it still counts as deciding now.
        if (rule == TRuleId::SwitchToCandidates && (out || Filled(game.Grid, Cell)))
            return decided(moves, rule, TMove());
        if (Filled(game.Grid, Cell))
            break;
    }
    // Asked again, so that a run cut short is not reported as Never.
    answer.Kind = SearchStopped() ? TCellAnswer::TKind::Stopped : TCellAnswer::TKind::Never;
    return answer;
}

std::string CellAnswerWords(const TCellAnswer& Answer, int Cell, int Digit)
{
    using enum TCellAnswer::TKind;
    const std::string subject = Subject(Cell, Digit);
    switch (Answer.Kind) {
    case Move: return "For " + subject + ":";
    case Later: {
        // The short sentence goes on inside a longer one, so its full stop is dropped; the
        // switch's sentence is too long for the place and gets a short name instead.
        std::string first = ShortSentence(Answer.FirstRule, Answer.First);
        if (!first.empty() && first.back() == '.')
            first.pop_back();
        if (Answer.FirstRule == TRuleId::SwitchToCandidates)
            first = "the switch to candidates";
        const std::string count = Answer.MovesBefore == 1 ? "1 move elsewhere comes first: "
                                                          : std::to_string(Answer.MovesBefore) +
                                                                " moves elsewhere come first; the first is ";
        return "Nothing decides " + subject + " yet. " + count + first + ".";
    }
    case Never: return "The rules do not reach " + subject + ".";
    case Filled: return phrase::Capital(CellInWords(Cell)) + " holds a digit already.";
    case NoDigit: return std::to_string(Digit) + " is not a candidate of " + CellInWords(Cell) + ".";
    case Stopped: return {};
    }
    return {};
}

TDigitProof ProveDigit(const TSudoku& Before, bool AdvancedRules, int Cell, int Digit)
{
    TDigitProof proof;
    if (Filled(Before, Cell))
        return proof;
    TMoveList list;
    // Looks through the listed moves for one that places exactly this digit in this cell, and
    // notes the first in proof.
    const auto placing = [&](TSudoku& Grid) {
        ListMoves(Grid, AdvancedRules, list);
        for (const TListedMove& m : list.Moves())
            if (m.Move.PlaceCell == Cell && m.Move.PlaceDigit == Digit) {
                proof.Rule = m.Rule;
                proof.Move = m.Move;
                return true;
            }
        return false;
    };
    TSudoku grid = TSudoku::CreateCopy(Before);
    if (placing(grid))
        return proof;
    // What the values alone give: the candidates worked out, or the values'
    // digits cleared from their peers.
    if (!grid.CandidateMode) {
        if (!grid.SwitchToCandidates(grid.CurrentScan()))
            return proof;
    } else {
        bool cleared = false;
        // Repeated until the rule finds nothing more. If it cleared nothing, the grid is the one
        // already looked at, and a second look could add nothing.
        while (ApplyRule(grid, TRuleId::ClearValueFromPeers, /*Execute=*/true))
            cleared = true;
        if (!cleared)
            return proof;
    }
    (void)placing(grid);
    // When the second look fails as well, Rule is still None, which DigitProofWords reads as not
    // proven.
    return proof;
}

std::string DigitProofWords(const TDigitProof& Proof, int Digit)
{
    if (Proof.Rule == TRuleId::None)
        return "Not proven from the grid as it was. Hint shows the next move.";
    return "Proven: " + ProofPhrase(Proof.Rule, Proof.Move, Digit) + ".";
}

} // namespace brenlow
