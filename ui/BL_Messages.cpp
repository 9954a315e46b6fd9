#include "BL_Messages.h"

#include <array>
#include <string_view>

namespace brenlow {

namespace {

struct TMessageEntry {
    TMessage Id;
    std::string_view Text;
};

using enum TMessage;

// A line break in the pop-up's markup.
QString LineBreak() { return QStringLiteral("<br>"); }

constexpr TMessageEntry Messages[] = {
    {AlreadySolved, "This Sudoku is already solved."},
    {NotValid, "This is not a valid Sudoku."},
    {Conflict, "This Sudoku can't be solved,\nbecause there is a conflict.\nIt is either an invalid Sudoku\n"
               "or you made a mistake."},
    {Solved, "Sudoku successfully solved."},
    {CannotSolve, "I'm sorry, but I can't solve this\nSudoku without guessing."},
    {CannotHint, "I'm sorry, but I can't give you\nanymore hints without guessing."},
    {CannotStep, "I'm sorry, but I can't do the next\nstep without guessing."},
    {CannotVerify, "I'm sorry, but I can't verify this\nSudoku without guessing."},
    {AskForRule, "<c:clRed>If you know a rule for the next step,\nthen please send me an email."},
    {OfferAdvancedRules, "Press %1 again to try\nthe advanced rules."},
    {OfferSearch, "Press Verify again for an answer\nby search."},
    {OfferBranchWalk, "Press Hint again to follow\nthe branches step by step."},
    {SoFarSoGood, "So far, so good."},
    {Mistake, "You made a mistake somewhere."},
    {OfferMistakeFinder, "Press Verify again to see where."},
    {RestorePointSet, "Restore point created.\n<b>Note: </b>Only one restore point can be created.\n"
                      "It is <b>not</b> saved to disk."},
    {Restored, "Sudoku successfully restored"},
    {NoSudokuOnClipboard, "The clipboard holds no Sudoku.\n%1"},
    {NoSolution, "This Sudoku has no solution.\nCheck the digits you copied."},
    {SeveralSolutions, "This Sudoku has more than one solution.\nThe hints stay sound, but no rule can\n"
                       "decide between the solutions."},
    {CannotKeepGame, "I'm sorry, but I can't keep this game\nfor the next start."},
    {CannotKeepGameDiskFull, "I'm sorry, but I can't keep this game\nfor the next start: the disk is full."},
    {CannotKeepGameNoPermission, "I'm sorry, but I can't keep this game\nfor the next start: I may not write\n"
                                 "in its folder."},
};

constexpr bool MessagesFollowTheEnum()
{
    if (std::size(Messages) != static_cast<std::size_t>(Count_))
        return false;
    for (std::size_t n = 0; n < std::size(Messages); ++n)
        if (static_cast<std::size_t>(Messages[n].Id) != n)
            return false;
    return true;
}
static_assert(MessagesFollowTheEnum(), "one message for each TMessage, in its order");

} // namespace

QString MessageText(TMessage Message)
{
    const std::string_view text = Messages[static_cast<std::size_t>(Message)].Text;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).replace(QLatin1Char('\n'), LineBreak());
}

QString Lines(const QString& First, const QString& Second) { return First + LineBreak() + Second; }

QString Paragraphs(const QString& First, const QString& Second) { return First + LineBreak() + LineBreak() + Second; }

} // namespace brenlow
