#include "BL_Mistake.h"

#include "BL_Bits.h"
#include "BL_Solutions.h"

#include <bit>

namespace brenlow {

std::optional<bool> Solvable(const THistoryState& State, std::stop_token Stop)
{
    TCellMasks masks = State.Cells;
    for (std::uint16_t& m : masks)
        if (m == 0 || (!State.Candidates && Pop(m) > 1))
            m = AllDigits;
    const std::optional<int> count = CountSolutions(masks, 1, std::move(Stop));
    if (!count)
        return std::nullopt;
    return *count > 0;
}

std::optional<TMistake> FindMistake(const std::vector<THistoryState>& States, bool ReachesLoad, std::stop_token Stop)
{
    using enum TMistake::TKind;
    TMistake verdict;
    verdict.Looked = static_cast<int>(States.size()) - 1;
    int good = verdict.Looked;
    for (; good >= 0; --good) {
        const std::optional<bool> solvable = Solvable(Item(States, good), Stop);
        if (!solvable)
            return std::nullopt;
        if (*solvable)
            break;
    }
    if (good == verdict.Looked)
        return verdict;
    if (good < 0) {
        verdict.Kind = ReachesLoad ? AtLoad : BeyondHistory;
        return verdict;
    }
    verdict.Kind = Found;
    verdict.Back = verdict.Looked - good;
    const TCellMasks& before = Item(States, good).Cells;
    const TCellMasks& after = Item(States, good + 1).Cells;
    for (int i = 0; i < geometry::CellCount; ++i)
        if (Item(before, i) != Item(after, i)) {
            if (verdict.Cell < 0) {
                verdict.Cell = i;
                verdict.Before = Item(before, i);
                verdict.After = Item(after, i);
            }
            ++verdict.CellsChanged;
        }
    return verdict;
}

} // namespace brenlow
