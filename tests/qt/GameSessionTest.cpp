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
    void CloseReading() override { Events.emplace_back("close reading"); }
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

namespace brenlow {
namespace {

// The coach on built-in puzzle 1, whose first hint is r1c6 = 1 by
// cross-hatching in box 2.
class CoachTest : public ::testing::Test {
protected:
    TRecordingView View;
    TGameSession Session{View, nullptr};

    void SetUp() override
    {
        Session.LoadSudoku(1);
        View.Events.clear();
    }
    void Select(int Cell) { Session.Sudoku().SelectFromKeyboard(Cell % 9, Cell / 9); }
    // A digit that no peer of Cell holds, other than Not.
    int FreeDigit(int Cell, int Not = 0)
    {
        for (int d = 1; d <= 9; ++d) {
            bool clash = d == Not;
            for (const int u : geometry::CellUnits[Cell])
                for (const int m : geometry::UnitMembers[u])
                    clash = clash || Item(Session.Sudoku().Cells, m).Value() == d;
            if (!clash)
                return d;
        }
        return 0;
    }
    // What the view was told last of readings and speech.
    std::string Last()
    {
        WaitForSearches(Session);
        for (auto e = View.Events.rbegin(); e != View.Events.rend(); ++e)
            if (e->starts_with("say ") || e->starts_with("reading "))
                return *e;
        return {};
    }
};

TEST_F(CoachTest, AskShowsTheMoveThatDecidesTheCellAndStepMakesIt)
{
    Select(5); // r1c6
    ASSERT_TRUE(Session.Ask());
    const std::string said = Last();
    EXPECT_TRUE(said.starts_with("reading For row 1, column 6: Hint: r1c6 = 1.")) << said;
    // A digit next asks about that candidate of the same cell.
    ASSERT_TRUE(Session.Ask(7));
    EXPECT_TRUE(Last().starts_with("reading For 7 in row 1, column 6: Hint: r1c6 = 1.")) << Last();
    Session.Step();
    EXPECT_EQ(Item(Session.Sudoku().Cells, 5).Value(), 1);
    EXPECT_TRUE(Last().starts_with("say Step: r1c6 = 1")) << Last();
}

TEST_F(CoachTest, AskAboutACellNothingDecidesYetCountsTheMovesBeforeIt)
{
    // Row 9, column 1 waits for several moves elsewhere.
    Select(72);
    ASSERT_TRUE(Session.Ask());
    const std::string said = Last();
    EXPECT_TRUE(said.starts_with("reading Nothing decides row 9, column 1 yet.")) << said;
    EXPECT_NE(said.find("the first is r1c6 = 1 (cross-hatching)."), std::string::npos) << said;
    // Step then makes the driver's move, not an asked one.
    Session.Step();
    EXPECT_EQ(Item(Session.Sudoku().Cells, 5).Value(), 1);
    // Without a selected cell the key is not taken.
    Session.Sudoku().ClearSelection();
    EXPECT_FALSE(Session.Ask());
    EXPECT_FALSE(Session.Justify());
}

TEST_F(CoachTest, TheNudgeClimbsFromTheAreaToTheHintAndAChangeStartsItAgain)
{
    Session.Nudge();
    const std::string first = Last();
    Session.Nudge();
    const std::string second = Last();
    Session.Nudge();
    const std::string third = Last();
    EXPECT_TRUE(first.starts_with("reading ")) << first;
    EXPECT_TRUE(second.starts_with("reading ")) << second;
    EXPECT_NE(first, second);
    EXPECT_TRUE(third.starts_with("say Hint: r1c6 = 1.")) << third;
    Session.Nudge(); // and on: the hint's words
    EXPECT_TRUE(Last().starts_with("reading <b>Cross-hatching")) << Last();
    // A digit in row 9, column 1 leaves the first move as it was.
    Select(72);
    Session.EnterDigit(FreeDigit(72));
    Session.Nudge();
    EXPECT_EQ(Last(), first) << "a change of the grid starts the ladder again";
}

// The same words for a wrong digit and for a right one that needs moves
// first; a digit the rules place at once is proven.
TEST_F(CoachTest, JustifyJudgesTheDigitOnTheGridBeforeIt)
{
    const std::string solution = [&] {
        TGame game = TGame::CreateCopy(Session.Sudoku(), Session.Driver());
        while (NextMove(game, true) != TRuleId::None) {
        }
        std::string s;
        for (const TSudField& c : game.Grid.Cells)
            s += static_cast<char>('0' + c.Value());
        return s;
    }();
    ASSERT_EQ(solution.find('0'), std::string::npos);
    // A right digit that no single move places yet: the first such empty cell.
    int later = -1;
    for (int c = 0; c < 81 && later < 0; ++c)
        if (Item(Session.Sudoku().Cells, c).Value() == 0 &&
            ProveDigit(Session.Sudoku(), false, c, solution[c] - '0').Rule == TRuleId::None)
            later = c;
    ASSERT_GE(later, 0);
    const int wrong = FreeDigit(later, solution[later] - '0'); // clashes with nothing
    ASSERT_NE(wrong, 0);
    int other = 0; // an empty cell besides those two
    while (other == 5 || other == later || Item(Session.Sudoku().Cells, other).Value() != 0)
        ++other;
    const struct {
        int Cell, Digit;
        const char* Words;
    } cases[] = {
        {5, 1, "reading Proven: cross-hatching in box 2."},
        {later, solution[later] - '0', "reading Not proven from the grid as it was. Hint shows the next move."},
        {later, wrong, "reading Not proven from the grid as it was. Hint shows the next move."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cell);
        Select(c.Cell);
        Session.EnterDigit(c.Digit);
        // Another digit elsewhere afterwards does not change the judgement.
        Select(other);
        Session.EnterDigit(solution[other] - '0');
        Select(c.Cell);
        ASSERT_TRUE(Session.Justify());
        EXPECT_EQ(Last(), c.Words);
        Session.Undo();
        Session.Undo();
    }
    const auto given = std::find_if(Session.Givens().begin(), Session.Givens().end(), [](auto m) { return m != 0; });
    const int g = static_cast<int>(given - Session.Givens().begin());
    Select(g);
    ASSERT_TRUE(Session.Justify());
    EXPECT_EQ(Last(), "reading The digit in " + CellInWords(g) + " came with the puzzle.");
    Select(other);
    ASSERT_TRUE(Session.Justify());
    EXPECT_EQ(Last(), "reading Type a digit in " + CellInWords(other) + " first.");
}

} // namespace
} // namespace brenlow
