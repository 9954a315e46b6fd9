// The game session without a window: a view of the test's own records
// what the session paints, says and shows.
#include "BL_Driver.h"
#include "BL_GameSession.h"
#include "QtFixtures.h"

#include <QDeadlineTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brenlow {
namespace {

class TRecordingView final : public TSessionView {
public:
    std::vector<std::string> Events;
    void RepaintGrid() override { Events.emplace_back("paint"); }
    void Announce(const QString& Text) override { Events.push_back("say " + Text.toStdString()); }
    void ShowMessage(const QString& Text) override { Events.push_back("message " + Text.toStdString()); }
    void ShowReading(const QString& Text, const TCellSet&) override { Events.push_back("reading " + Text.toStdString()); }
    [[nodiscard]] bool MessageStands() const override { return false; }
    [[nodiscard]] bool Shown() const override { return true; }
    void PuzzleChanged() override {}
    void CommandsChanged() override {}
    void ShortWordsChanged() override {}
};

// Waits until nothing of the session runs off the window's thread.
void WaitForSearches(const TGameSession& Session)
{
    for (QDeadlineTimer deadline(20000); (Session.Counting() || Session.Solving()) && !deadline.hasExpired();)
        QTest::qWait(1);
    ASSERT_FALSE(Session.Counting() || Session.Solving()) << "a search still runs";
}

// What the view saw of a session on built-in puzzle Number after Commands
// (H: Hint, S: Step, V: Verify, O: Solve), with the eleven rules, which
// answer at once, or with the advanced rules on, which search off the
// window's thread; and the grid and history at the end.
struct TSeen {
    std::vector<std::string> Events;
    TCellMasks Cells{};
    int UndoSteps = 0;
};
TSeen Play(int Number, const std::string& Commands, bool Advanced)
{
    TRecordingView view;
    TGameSession session(view, nullptr);
    session.LoadSudoku(Number);
    if (Advanced)
        session.Driver().SetAdvancedRules(true);
    view.Events.clear();
    for (const char c : Commands) {
        switch (c) {
        case 'H': session.Hint(); break;
        case 'S': session.Step(); break;
        case 'V': session.Verify(); break;
        case 'O': session.Solve(); break;
        default: ADD_FAILURE() << "no command " << c;
        }
        WaitForSearches(session);
    }
    return {view.Events, session.Sudoku().CellMasks(), session.UndoSteps()};
}

// Hint, Step, Solve and Verify take one path whether the search runs at once
// or off the window's thread: where the advanced rules are not needed, the
// window is shown, told and asked the same, and the history takes the same
// steps (Solve: one for the whole of it).
TEST(GameSessionTest, TheSearchAnswersTheSameAtOnceAndOffTheThread)
{
    const struct {
        int Number;
        const char* Commands;
        int UndoSteps;
    } cases[] = {
        {1, "HHSHSS", 3},  // hints, their words, steps
        {1, "O", 1},       // a whole Solve is one step
        {1, "SSVO", 3},    // steps, Verify, then Solve of the rest
        {50, "HSHSHSO", 4}, // a harder one, through the switch to candidates
        {1, "OOH", 1},     // after the end: already solved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Number) + " " + c.Commands);
        const TSeen atOnce = Play(c.Number, c.Commands, /*Advanced=*/false);
        const TSeen offThread = Play(c.Number, c.Commands, /*Advanced=*/true);
        EXPECT_EQ(atOnce.Events, offThread.Events);
        EXPECT_EQ(atOnce.Cells, offThread.Cells);
        EXPECT_EQ(atOnce.UndoSteps, c.UndoSteps);
        EXPECT_EQ(offThread.UndoSteps, c.UndoSteps);
        const long paints = std::count(atOnce.Events.begin(), atOnce.Events.end(), std::string("paint"));
        EXPECT_GT(paints, 0);
    }
}

// A Hint that switches to candidates changes the grid: Undo takes it back.
TEST(GameSessionTest, AHintThatSwitchesToCandidatesIsOneStepOfTheHistory)
{
    TRecordingView view;
    TGameSession session(view, nullptr);
    session.LoadSudoku(50);
    TCellMasks beforeHint{};
    for (int moves = 0; moves < 100; ++moves) {
        beforeHint = session.Sudoku().CellMasks();
        session.Hint();
        if (session.Driver().LastRule == TRuleId::SwitchToCandidates)
            break;
        session.Step();
    }
    ASSERT_EQ(session.Driver().LastRule, TRuleId::SwitchToCandidates) << "no switch on the way";
    ASSERT_TRUE(session.Sudoku().CandidateMode);
    const int steps = session.UndoSteps();
    session.Undo();
    EXPECT_FALSE(session.Sudoku().CandidateMode);
    EXPECT_EQ(session.Sudoku().CellMasks(), beforeHint) << "the step before the hint stays made";
    EXPECT_EQ(session.UndoSteps(), steps - 1);
    session.Redo();
    EXPECT_TRUE(session.Sudoku().CandidateMode);
}

} // namespace
} // namespace brenlow
