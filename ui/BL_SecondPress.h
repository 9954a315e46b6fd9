// What a second press of a command offers, and the grid it was offered on.
// An offer stands only while the grid is as it was then, in the same load of
// a puzzle; a change of a digit, the label or the load withdraws it.
#pragma once

#include "BL_CellSet.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace brenlow {

// What one step of the history restores: every cell's digits, the phase,
// and the puzzle's number and label; and which load of a puzzle it belongs to.
struct TGridState {
    TCellMasks Cells{};
    bool Candidates = false;
    int Number = 0;
    QString Label;
    int Load = 0;
    TCellMasks Givens{}; // the digits its puzzle gave; they come with the load
    // The grid and its label; a load of the same puzzle changes nothing.
    bool operator==(const TGridState& Other) const
    {
        return Cells == Other.Cells && Candidates == Other.Candidates && Number == Other.Number &&
               Label == Other.Label;
    }
};

class TSecondPress {
public:
    enum class TOffer : std::uint8_t {
        AdvancedRules, // Hint, Step, Solve or Verify again: the advanced rules go on
        HintWords,     // Hint again: the words of the hint on screen
        MistakeFinder, // Verify again: where the mistake came in
        SearchAnswer,  // Verify again: an answer by exhaustive search
        HintWalk,      // Hint again: the next steps of a forcing chain's branches
    };

    // Makes the offer on the grid Now.
    void Offer(TOffer Kind, TGridState Now) { Slot(Kind) = std::move(Now); }
    // Whether the offer stands on the grid Now.
    [[nodiscard]] bool Stands(TOffer Kind, const TGridState& Now) const
    {
        const std::optional<TGridState>& offer = FOffers[static_cast<std::size_t>(Kind)];
        return offer && offer->Load == Now.Load && *offer == Now;
    }
    // Whether it stood; it is withdrawn either way.
    bool Take(TOffer Kind, const TGridState& Now)
    {
        const bool stood = Stands(Kind, Now);
        Withdraw(Kind);
        return stood;
    }
    void Withdraw(TOffer Kind) { Slot(Kind).reset(); }

private:
    std::optional<TGridState>& Slot(TOffer Kind) { return FOffers[static_cast<std::size_t>(Kind)]; }
    std::array<std::optional<TGridState>, 5> FOffers;
};

} // namespace brenlow
