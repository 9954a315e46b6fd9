#include "BL_MistakeFinder.h"

#include "BL_Accessibility.h"
#include "BL_Geometry.h"
#include "BL_Solutions.h"


#include <bit>

namespace brenlow {

namespace {

QString CellWords(int Cell)
{
    return QStringLiteral("row %1, column %2").arg(geometry::RowOf(Cell) + 1).arg(geometry::ColOf(Cell) + 1);
}

// What happened to one cell between two states: "7 went into row 3,
// column 5", "4 left row 3, column 5", ...
QString ChangeWords(int Cell, std::uint16_t Before, std::uint16_t After)
{
    const QString where = CellWords(Cell);
    if (std::popcount(After) == 1)
        return QStringLiteral("%1 went into %2").arg(std::countr_zero(After)).arg(where);
    if (After == 0)
        return where + QStringLiteral(" was emptied");
    if ((After & ~Before) == 0)
        return QStringLiteral("%1 left %2").arg(DigitWords(static_cast<std::uint16_t>(Before & ~After)), where);
    return where + QStringLiteral(" changed");
}

} // namespace

std::optional<bool> Solvable(const THistoryState& State, std::stop_token Stop)
{
    constexpr std::uint16_t AnyDigit = 0x3FE;
    TCellMasks masks = State.Cells;
    for (std::uint16_t& m : masks)
        if (m == 0 || (!State.Candidates && std::popcount(m) > 1))
            m = AnyDigit;
    const std::optional<int> count = CountSolutions(masks, 1, std::move(Stop));
    if (!count)
        return std::nullopt;
    return *count > 0;
}

std::optional<TMistake> FindMistake(const std::vector<THistoryState>& States, bool ReachesLoad, std::stop_token Stop)
{
    using enum TMistake::TKind;
    const int looked = static_cast<int>(States.size()) - 1; // the changes looked back at
    int good = looked;
    for (; good >= 0; --good) {
        const std::optional<bool> solvable = Solvable(States[static_cast<std::size_t>(good)], Stop);
        if (!solvable)
            return std::nullopt;
        if (*solvable)
            break;
    }
    if (good == looked)
        return TMistake{None, -1, QStringLiteral("So far, so good.")};
    if (good < 0) {
        if (ReachesLoad)
            return TMistake{AtLoad, -1, QStringLiteral("This Sudoku had no solution<br>when it was loaded.")};
        return TMistake{BeyondHistory, -1,
                        QStringLiteral("Your digits could not be solved<br>at any of the %1 changes<br>I looked back at.")
                            .arg(looked)};
    }
    const TCellMasks& before = States[static_cast<std::size_t>(good)].Cells;
    const TCellMasks& after = States[static_cast<std::size_t>(good) + 1].Cells;
    int cell = -1, changed = 0;
    for (int i = 0; i < geometry::CellCount; ++i)
        if (before[static_cast<std::size_t>(i)] != after[static_cast<std::size_t>(i)]) {
            if (cell < 0)
                cell = i;
            ++changed;
        }
    QString change = cell < 0 ? QStringLiteral("the next change")
                              : ChangeWords(cell, before[static_cast<std::size_t>(cell)], after[static_cast<std::size_t>(cell)]);
    if (changed > 1)
        change += QStringLiteral(" (and %1 more cells changed)").arg(changed - 1);
    const int back = looked - good; // Ctrl+Z presses back to the good state
    return TMistake{Found, cell,
            QStringLiteral("Your digits could still be solved<br>until %1,<br>%2. Press Ctrl+Z %3<br>to go back there.")
                .arg(change, back == 1 ? QStringLiteral("your last change") : QStringLiteral("%1 changes ago").arg(back),
                     back == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(back))};
}

} // namespace brenlow
