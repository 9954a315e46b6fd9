#include "BL_MistakeWords.h"

#include "BL_Accessibility.h"

#include <bit>

namespace brenlow {

namespace {

// What happened to one cell between two states: "7 went into row 3,
// column 5", "4 left row 3, column 5", ...
QString ChangeWords(int Cell, std::uint16_t Before, std::uint16_t After)
{
    const QString where = CellName(Cell);
    if (std::popcount(After) == 1)
        return QStringLiteral("%1 went into %2").arg(std::countr_zero(After)).arg(where);
    if (After == 0)
        return where + QStringLiteral(" was emptied");
    if ((After & ~Before) == 0)
        return QStringLiteral("%1 left %2").arg(DigitWords(static_cast<std::uint16_t>(Before & ~After)), where);
    return where + QStringLiteral(" changed");
}

} // namespace

QString MistakeMessage(const TMistake& Mistake)
{
    using enum TMistake::TKind;
    switch (Mistake.Kind) {
    case None: return QStringLiteral("So far, so good.");
    case AtLoad: return QStringLiteral("This Sudoku had no solution<br>when it was loaded.");
    case BeyondHistory:
        return QStringLiteral("Your digits could not be solved<br>at any of the %1 changes<br>I looked back at.")
            .arg(Mistake.Looked);
    case Found: break;
    }
    QString change = Mistake.Cell < 0 ? QStringLiteral("the next change")
                                      : ChangeWords(Mistake.Cell, Mistake.Before, Mistake.After);
    if (Mistake.CellsChanged > 1)
        change += QStringLiteral(" (and %1 more cells changed)").arg(Mistake.CellsChanged - 1);
    const int back = Mistake.Back;
    return QStringLiteral("Your digits could still be solved<br>until %1,<br>%2. Press Ctrl+Z %3<br>to go back there.")
        .arg(change, back == 1 ? QStringLiteral("your last change") : QStringLiteral("%1 changes ago").arg(back),
             back == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(back));
}

} // namespace brenlow
