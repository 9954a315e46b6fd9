// A compact picture of the grid's digits as bit masks. The rules and checks
// test bits in it instead of walking cells. It is a pure function of the
// cells' digits: the grid keeps the last one and takes it again only when a
// cell's digits differ from it (Refresh), so a hint, the checks and the step
// after it share one picture. Internal to the model.
#pragma once

#include "BL_Bits.h"
#include "BL_Geometry.h"

#include <array>
#include <cstdint>

namespace brenlow {

class TSudField;
using TFields = std::array<TSudField, geometry::CellCount>;

// The units in which the subset searches found none of N members: bit u of
// Naked[N - 2] (of N cells) and of Hidden[N - 2] (of N digits), N 2..5. A
// search of one unit reads its cells' digits alone. A refresh only marks
// the units whose cells changed (Stale); a search forgets them as it starts.
struct TSubsetsFree {
    std::array<std::uint32_t, 4> Naked{};
    std::array<std::uint32_t, 4> Hidden{};
    std::uint32_t Stale = 0;

    void ForgetStale()
    {
        for (int n = 0; n < 4; ++n) {
            Naked[n] &= ~Stale;
            Hidden[n] &= ~Stale;
        }
        Stale = 0;
    }
};

struct TGridScan {
    // Per cell.
    std::array<std::uint16_t, geometry::CellCount> Mask{};  // bit d: the cell holds d
    std::array<std::uint16_t, geometry::CellCount> Count{}; // Digits.Count
    std::array<std::uint8_t, geometry::CellCount> Value{};  // the cell's value, 0 = open
    std::array<std::uint32_t, geometry::CellCount> Key{};   // Digits.Key, for Refresh

    int Values = 0;              // cells with a value
    int EmptyCells = 0;          // cells without any digit
    bool AnyRepeat = false;      // some unit holds a value twice
    std::uint32_t RepeatUnits{}; // bit u: unit u holds a value twice

    // Per digit d: bit r, c, b when row r, column c, box b holds d as a value.
    std::array<std::uint16_t, 10> RowsWith{};
    std::array<std::uint16_t, 10> ColsWith{};
    std::array<std::uint16_t, 10> BoxesWith{};

    // ValueCol[d][r]: the first column of row r that holds d as a value, when
    // row r holds d (see RowsWith); anything otherwise.
    std::array<std::array<std::uint8_t, 9>, 10> ValueCol{};

    // Per unit.
    std::array<std::uint16_t, geometry::UnitCount> ValueMask{};   // bit d: d is a value here
    std::array<std::uint16_t, geometry::UnitCount> OpenMembers{}; // bit k: member k is open
    std::array<std::uint16_t, geometry::UnitCount> PairMembers{}; // bit k: member k holds two digits
    std::array<std::uint16_t, geometry::UnitCount> HeldOnce{};    // bit d: a member holds d
    std::array<std::uint16_t, geometry::UnitCount> HeldTwice{};   // bit d: two members or more do

    // Bit u: unit u was found free of three equal pairs since a member last
    // came to hold two digits.
    std::uint32_t PairsChecked = 0;
    // The units found free of subsets since their cells last changed.
    TSubsetsFree SubsetsFree;

    // Places[u][d], bit k: member k of unit u holds d.
    std::array<std::array<std::uint16_t, 10>, geometry::UnitCount> Places{};

    // Takes the picture of Grid's digits.
    void Build(const TFields& Grid);
    // Brings the picture up to date with Grid's digits: nothing to do when no
    // cell changed, the changed cells' parts when few did, else Build.
    // True when the picture changed.
    bool Refresh(const TFields& Grid);
    // The same when the grid knows which cells changed: only those are read.
    bool RefreshCells(const TFields& Grid, const std::uint8_t* Cells, int N);
    [[nodiscard]] bool Built() const { return FBuilt; }
    // After the switch to candidates, when Grid's open cells took candidates
    // and nothing else changed: takes them over, with the candidate rules'
    // parts. False, and the picture to be taken anew, when an open cell came
    // out with a single digit (a value).
    bool TakeCandidates(const TFields& Grid);
    // Equal to a fresh picture of Grid in every part worked out so far (what
    // the equal-pair check and the subset searches found aside): what the
    // grid's cache checks in its own builds.
    [[nodiscard]] bool Matches(const TFields& Grid) const;

    // The candidate rules' parts, worked out on first use and kept up to
    // date from then on: the places, and with them the holders.
    void NeedHolders();
    void NeedPlaces();

    // Cross-hatching: the open members of box B (bit k for member k) that no
    // row, column or box holding D as a value rules out; none when box B
    // holds D.
    [[nodiscard]] unsigned HatchCells(int D, int B) const;
    // Per digit d, bit b: HatchCells(d, b) is a single cell. Kept between
    // calls and worked out again only for the digits and boxes that gained a
    // value since.
    const std::array<std::uint16_t, 10>& HatchSingles();

private:
    void TakeCell(int I, std::uint32_t NewKey);
    [[nodiscard]] bool HoldsRepeat(int U) const;

    bool FBuilt = false;
    bool FPlaces = false;
    std::array<std::uint16_t, 10> FHatchSingles{};
    std::uint16_t FHatchDigits = AllDigits; // digits to work out again in every box
    std::uint16_t FHatchBoxes = AllMembers;      // boxes to work out again for every digit
};

} // namespace brenlow
