// Small helpers for building grids in the model tests.
#pragma once

#include "BL_Sudoku.h"

#include <string>
#include <string_view>
#include <vector>

namespace brenlow::test {

// A valid solved grid.
inline constexpr std::string_view SolvedText =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The rules and check steps are protected; tests reach them through this.
struct TProbe : TSudoku {
    using TSudoku::MarkPairTriples;
    using TSudoku::MarkRepeatedValues;
    using TSudoku::RefillEmptyCells;
    bool Apply(TRuleId Rule, bool Execute) { return ApplyRule(Rule, Execute); }
};

// A grid from 81 characters, '.' or '0' for an empty cell.
template <class Grid = TProbe>
void Load(Grid& G, std::string_view Text)
{
    std::string t(Text);
    for (char& c : t)
        if (c == '.')
            c = '0';
    G.LoadText(t);
}

// Sets the digits of the cell at (Col, Row) to the digits of Text ("27").
inline void Put(TSudoku& G, int Col, int Row, std::string_view Digits)
{
    TDigits& d = G.Cell(Col, Row).Digits;
    d.Clear();
    for (char c : Digits)
        d.Include(c - '0');
}

inline std::string TextOf(const TDigits& D) { return std::string(D.Text().View()); }

// "rRcC" for the cell at (Col, Row), counting from 1.
inline std::string CellName(int Col, int Row)
{
    const char name[] = {'r', static_cast<char>('1' + Row), 'c', static_cast<char>('1' + Col), '\0'};
    return name;
}
inline std::string CellName(const TSudField& F) { return CellName(F.Col(), F.Row()); }

// The cells (as "rRcC") that carry mark M, row-major.
inline std::vector<std::string> CellsWith(const TSudoku& G, TFieldMark M)
{
    std::vector<std::string> out;
    for (const TSudField& c : G.Cells)
        if (c.Marks.Contains(M))
            out.push_back(CellName(c));
    return out;
}

// Counts OnSelectionChange calls.
struct TSelectionLog {
    std::vector<bool> Calls;
    void Attach(TSudoku& G)
    {
        G.OnSelectionChange = [this](bool Selected) { Calls.push_back(Selected); };
    }
};

} // namespace brenlow::test
