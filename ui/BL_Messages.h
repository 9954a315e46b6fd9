// The main window's messages, each written once in one table. A line break
// is "\n" there; the pop-up's markup (<b>, <c:clRed>) is kept as written.
#pragma once

#include <QString>

#include <cstdint>

namespace brenlow {

enum class TMessage : std::uint8_t {
    AlreadySolved,
    NotValid,
    Conflict,
    Solved,
    CannotSolve,
    CannotHint,
    CannotStep,
    CannotVerify,
    AskForRule,         // after a stop: the request for a rule, in red
    OfferAdvancedRules, // %1: the command to press again
    OfferSearch,
    OfferBranchWalk,
    SoFarSoGood,
    Mistake,
    OfferMistakeFinder,
    RestorePointSet,
    Restored,
    NoSudokuOnClipboard, // %1: what is wrong with the text
    NoSolution,
    SeveralSolutions,
    CannotKeepGame, // the history could not be written, for a reason not known
    CannotKeepGameDiskFull,
    CannotKeepGameNoPermission,
    Count_
};

// The message as the pop-up shows it: its line breaks as <br>.
[[nodiscard]] QString MessageText(TMessage Message);

// Two messages (or parts of one) as two lines, or as two paragraphs with a
// blank line between them.
[[nodiscard]] QString Lines(const QString& First, const QString& Second);
[[nodiscard]] QString Paragraphs(const QString& First, const QString& Second);

} // namespace brenlow
