// The grade of each built-in puzzle, as brenlow-solve --rate gives it (with
// the advanced rules where the eleven do not finish it); entry 0, the empty
// grid, has none. A test rates the table anew, so that it follows the rules.
#pragma once

#include "BL_Const.h"
#include "BL_RuleTable.h"

#include <array>

namespace brenlow {

inline constexpr std::array<TGrade, SudokuCount + 1> BuiltInGrades = {
    TGrade::None, TGrade::Expert, TGrade::Hard, TGrade::Expert, TGrade::Medium, TGrade::Medium,
    TGrade::Medium, TGrade::Medium, TGrade::Medium, TGrade::Medium, TGrade::Medium, TGrade::Medium,
    TGrade::Medium, TGrade::Medium, TGrade::Medium, TGrade::Medium, TGrade::Medium, TGrade::Medium,
    TGrade::Medium, TGrade::Medium, TGrade::Medium, TGrade::Medium, TGrade::Medium, TGrade::Medium,
    TGrade::Medium, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard,
    TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard,
    TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard,
    TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Advanced, TGrade::Hard,
    TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard,
    TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard,
    TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard,
    TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Hard, TGrade::Expert, TGrade::Expert,
    TGrade::Expert, TGrade::Expert, TGrade::Expert, TGrade::Expert, TGrade::Expert, TGrade::Expert,
    TGrade::Expert, TGrade::Expert, TGrade::Expert, TGrade::Expert, TGrade::Expert, TGrade::Expert,
    TGrade::Expert, TGrade::Expert,
};

} // namespace brenlow
