#include "BL_HintShown.h"

#include "BL_Messages.h"

#include <QStringList>

#include <algorithm>

namespace brenlow {

namespace {

// Steps a branch shows at a time: enough to follow, few enough to find.
constexpr std::size_t WalkPhrases = 4;

// The branch as far as one press goes, its steps First..End: what it assumes
// and places in orange, what it rules out struck, the cells of these steps
// tinted, and where it breaks down once it is shown to its end.
TMove BranchMarks(const THintBranch& Branch, std::size_t First, std::size_t End)
{
    TMove marks;
    const auto show = [&](const TTraceStep& s) {
        if (s.Kind == TTraceStep::TKind::Place)
            marks.SetReason(s.Cell, static_cast<std::uint16_t>(1U << s.Digit));
        else
            marks.Strike(s.Cell, static_cast<std::uint16_t>(1U << s.Digit));
    };
    for (const TTraceStep& s : Branch.Given)
        show(s);
    for (std::size_t k = 0; k < End; ++k)
        for (const TTraceStep& s : Branch.Phrases[k].Steps) {
            show(s);
            if (k >= First)
                marks.Shaded.Add(s.Cell);
        }
    if (End == Branch.Phrases.size() && Branch.Breakdown.Kind == TContradiction::TKind::EmptyCell)
        marks.Shaded.Add(Branch.Breakdown.Cell);
    else if (End == Branch.Phrases.size() && Branch.Breakdown.Kind == TContradiction::TKind::NoPlace)
        marks.ShadeUnit(Branch.Breakdown.Unit);
    return marks;
}

// The branch's steps First..End in words, ending as the branch does.
QString BranchSteps(const THintBranch& Branch, std::size_t First, std::size_t End)
{
    QString steps;
    for (std::size_t k = First; k < End; ++k)
        steps += (k == 0 ? QString() : QStringLiteral("then ")) + QString::fromStdString(Branch.Phrases[k].Text) +
                 (k + 1 < End ? QStringLiteral("; ") : QString());
    const bool last = End == Branch.Phrases.size();
    if (Branch.Phrases.empty())
        steps = QStringLiteral("it holds no other digit");
    steps += last && Branch.Breakdown.Kind != TContradiction::TKind::None ? QStringLiteral(", so it cannot be.")
             : last                                                       ? QStringLiteral(".")
                                                                          : QStringLiteral(";");
    return steps;
}

// Which branch (0-based) of how many this is, and which of its Steps when
// one press shows fewer than all.
QString BranchPlace(std::size_t Branch, std::size_t Branches, std::size_t Steps, std::size_t First, std::size_t End)
{
    if (Steps <= WalkPhrases)
        return QStringLiteral("branch %1 of %2").arg(Branch + 1).arg(Branches);
    return QStringLiteral("branch %1 of %2, steps %3 to %4 of %5")
        .arg(Branch + 1)
        .arg(Branches)
        .arg(First + 1)
        .arg(End)
        .arg(Steps);
}

} // namespace

THintShown::TMarks THintShown::MarksOf(const TSudoku& Grid)
{
    TMarks marks;
    for (int i = 0; i < geometry::CellCount; ++i) {
        const TSudField& c = Item(Grid.Cells, i);
        Item(marks, i) = {c.StrikeDigits.Key(), c.ReasonDigits.Mask(), c.LinkDigits, c.HintDigit,
                          c.Marks.Contains(TFieldMark::fmHintUnit)};
    }
    return marks;
}

TCellSet THintShown::MarkedCells(const TSudoku& Grid)
{
    TCellSet cells;
    for (int i = 0; i < geometry::CellCount; ++i) {
        const TSudField& c = Item(Grid.Cells, i);
        if (c.StrikeDigits.Key() != 0 || c.ReasonDigits.Mask() != 0 || c.LinkDigits != 0 || c.HintDigit != 0)
            cells.Add(i);
    }
    return cells;
}

QString THintShown::Found(const TSudoku& Grid, TRuleId Rule, bool ShortWords)
{
    FRule = Rule;
    FMove = Grid.LastMove();
    FMarks = MarksOf(Grid);
    FPart = -1;
    FFound = true;
    MakeHintWords(FRule, FMove, Grid.CellMasks(), FWords);
    if (IsSwitch())
        return QString::fromStdString(FWords.Sentence);
    // A forcing chain's steps are many: L reads them one at a time.
    if (ShortWords)
        return QStringLiteral("Hint: ") + QString::fromStdString(ShortSentence(FRule, FMove));
    if (FWords.Branches.empty())
        return QStringLiteral("Hint: ") + QString::fromStdString(FWords.Summary);
    return ForcingWords();
}

QString THintShown::ForcingWords() const
{
    // A forcing chain's conclusion comes first; its reasons follow while
    // they are short to hear, else L gives them a step at a time.
    constexpr qsizetype MostSpoken = 400;
    const QString conclusion = QStringLiteral("Hint: ") + QString::fromStdString(ShortSentence(FRule, FMove));
    QString reasons = QString::fromStdString(std::string(FWords.AfterTitle())).trimmed();
    if (reasons.startsWith(QLatin1Char(':')))
        reasons = reasons.mid(1).trimmed();
    if (!reasons.isEmpty())
        reasons[0] = reasons[0].toUpper();
    const QString full = conclusion + QLatin1Char(' ') + reasons + QStringLiteral(" Press L to hear it step by step.");
    return full.size() <= MostSpoken ? full : conclusion + QStringLiteral(" Press L to hear why, step by step.");
}

bool THintShown::OnScreen(const TSudoku& Grid) const { return MarksOf(Grid) == FMarks; }

QString THintShown::Reading()
{
    const QString title = QStringLiteral("<b>%1</b>").arg(QString::fromStdString(FWords.Title));
    const std::string_view rest = FWords.AfterTitle();
    const QString text = FWords.TitleOpensSummary
                             ? title + QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()))
                             : Lines(title, QString::fromStdString(FWords.Summary));
    // A forcing chain's branches, step by step, come with the presses after.
    FWalk = {};
    if (CanWalk())
        FWalk.Marks = FMarks;
    return text;
}

bool THintShown::WalkOnScreen(const TSudoku& Grid) const
{
    return FWalk.Branch < FWords.Branches.size() && MarksOf(Grid) == FWalk.Marks;
}

THintShown::TWalkPress THintShown::Walk(TSudoku& Grid)
{
    const THintBranch& branch = Item(FWords.Branches, FWalk.Branch);
    const std::size_t first = FWalk.Phrase, end = std::min(branch.Phrases.size(), first + WalkPhrases);
    Grid.ShowMarks(BranchMarks(branch, first, end));
    FWalk.Marks = MarksOf(Grid);

    const QString steps = BranchSteps(branch, first, end);
    const QString where = BranchPlace(FWalk.Branch, FWords.Branches.size(), branch.Phrases.size(), first, end);
    const QString title = QString::fromStdString(branch.Title);
    TWalkPress press{QStringLiteral("<b>%1</b> (%2): %3").arg(title, where, steps)};
    FWalk.Phrase = end;
    if (end == branch.Phrases.size()) {
        ++FWalk.Branch;
        FWalk.Phrase = 0;
    }
    press.Ended = FWalk.Branch >= FWords.Branches.size();
    return press;
}

bool THintShown::SkipBranch()
{
    if (FWalk.Phrase > 0) {
        ++FWalk.Branch;
        FWalk.Phrase = 0;
    }
    return FWalk.Branch < FWords.Branches.size();
}

QString THintShown::Part(const TSudoku& Grid, int Direction)
{
    const TMarks marks = MarksOf(Grid);
    if (!FFound || (marks != FMarks && marks != FWalk.Marks))
        return QStringLiteral("No hint on the grid. Press H for one.");
    // Its links or steps, as the words were made.
    const std::vector<std::string>& parts = FWords.Parts;
    const int n = static_cast<int>(parts.size());
    FPart = FPart < 0 ? (Direction > 0 ? 0 : n - 1) : (FPart + Direction + n) % n;
    return QStringLiteral("%1 of %2: %3").arg(FPart + 1).arg(n).arg(QString::fromStdString(Item(parts, FPart)));
}

} // namespace brenlow
