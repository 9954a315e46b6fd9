// Small helpers for building grids in the model tests.
#pragma once

#include "BL_Driver.h"
#include "BL_RuleTable.h"
#include "BL_Sudoku.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brenlow {

// A rule by its name in the tests' messages.
inline void PrintTo(TRuleId Rule, std::ostream* Out) { *Out << (Rule == TRuleId::None ? "None" : RuleName(Rule)); }

} // namespace brenlow

namespace brenlow::test {

// A valid solved grid.
inline constexpr std::string_view SolvedText =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The check steps are protected; tests reach them through this, and the
// rules one at a time through Apply.
struct TProbe : TSudoku {
    using TSudoku::MarkPairTriples;
    using TSudoku::MarkRepeatedValues;
    using TSudoku::RefillEmptyCells;
    bool Apply(TRuleId Rule, bool Execute) { return brenlow::ApplyRule(*this, Rule, Execute); }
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

// "rRcC:DIGITS" for every cell whose Field (StrikeDigits, ReasonDigits)
// holds digits, row-major, separated by blanks.
inline std::string DigitMarksText(const TSudoku& G, TDigits TSudField::*Field)
{
    std::string out;
    for (const TSudField& c : G.Cells)
        if ((c.*Field).Count() != 0)
            out.append(out.empty() ? "" : " ").append(CellName(c)).append(":").append(TextOf(c.*Field));
    return out;
}
inline std::string StrikesText(const TSudoku& G) { return DigitMarksText(G, &TSudField::StrikeDigits); }
inline std::string ReasonsText(const TSudoku& G) { return DigitMarksText(G, &TSudField::ReasonDigits); }

// Cell names, row-major, from a list of "rRcC" names and "U<n>" for every
// cell of unit n.
inline std::vector<std::string> ExpandCells(std::string_view Names)
{
    std::vector<bool> in(81, false);
    while (!Names.empty()) {
        const auto end = std::min(Names.find(' '), Names.size());
        const std::string_view item = Names.substr(0, end);
        if (item[0] == 'U') {
            const int u = std::stoi(std::string(item.substr(1)));
            for (int k = 0; k < 9; ++k)
                in[geometry::UnitMembers[u][k]] = true;
        } else if (!item.empty()) {
            in[(item[1] - '1') * 9 + (item[3] - '1')] = true;
        }
        Names.remove_prefix(std::min(end + 1, Names.size()));
    }
    std::vector<std::string> out;
    for (int i = 0; i < 81; ++i)
        if (in[i])
            out.push_back(CellName(i % 9, i / 9));
    return out;
}

// What changed between two grids, as brenlow-solve's trace writes it:
// "rRcC=D" for a placement, "rRcC-DIGITS" for the digits a cell lost.
inline std::string ChangesText(const TSudoku& Before, const TSudoku& After, bool Placement)
{
    std::string out;
    for (int i = 0; i < 81; ++i) {
        const TDigits& b = Before.Cells[i].Digits;
        const TDigits& a = After.Cells[i].Digits;
        if (a == b)
            continue;
        out.append(out.empty() ? "" : " ").append(CellName(After.Cells[i]));
        if (Placement) {
            out.append("=").append(TextOf(a));
        } else {
            TDigits lost;
            for (int d = 1; d <= 9; ++d)
                if (b.Contains(d) && !a.Contains(d))
                    lost.Include(d);
            out.append("-").append(TextOf(lost));
        }
    }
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

// The non-empty lines of a text file.
inline std::vector<std::string> ReadLines(const std::string& Path)
{
    std::ifstream in(Path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Every hint the driver finds with the advanced rules on each puzzle of
// File (lines of 81 cells; # starts a comment), at most Moves a puzzle:
// Visit(Grid, Rule, Before) sees the hint on the grid and the digits it was
// found on; then its move is made.
template <class TVisit> void ForEachHint(const std::string& File, int Moves, TVisit Visit)
{
    std::ifstream in(File);
    ASSERT_TRUE(in) << File;
    for (std::string line; std::getline(in, line);) {
        if (line.size() < 81 || line[0] == '#')
            continue;
        TSudoku g;
        ASSERT_TRUE(g.LoadText(line.substr(0, 81)));
        TDriver driver;
        driver.SetAdvancedRules(true);
        for (int n = 0; n < Moves; ++n) {
            const TCellMasks before = g.CellMasks();
            const TRuleId rule = NextMove(g, driver, false);
            if (rule == TRuleId::None)
                break;
            Visit(g, rule, before);
            ASSERT_NE(NextMove(g, driver, true), TRuleId::None);
        }
    }
}

} // namespace brenlow::test
