// The main window, its commands and its input, on the offscreen platform.
#include "BL_About.h"
#include "BL_Announcer.h"
#include "BL_Driver.h"
#include "BL_Explain.h"
#include "../model/AdvancedPositions.h"
#include "BL_Button.h"
#include "BL_Const.h"
#include "BL_Explain.h"
#include "BL_CloseButton.h"
#include "BL_Accessibility.h"
#include "BL_HumanMessage.h"
#include "BL_KeptHistory.h"
#include "BL_GridView.h"
#include "BL_Main.h"
#include "BL_PuzzleText.h"
#include "BL_Select.h"
#include "BL_SodButton.h"
#include "BL_Solve.h"
#include "BL_TextLabel.h"
#include "BL_Utils.h"
#include "BL_Version.h"
#include "BL_Website.h"
#include "LX_Label.h"
#include "LX_Panel.h"
#include "QtFixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QKeySequence>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>

namespace brenlow::test {
namespace {

// Cells are 50 pixels square, so this is the middle of a column or row in the grid widget's own
// coordinates: At(0) is 25, At(3) is 175, At(8) is 425. Columns and rows share it because the grid
// is 450 by 450.
constexpr int At(int ColOrRow) { return ColOrRow * 50 + 25; }

// The pixels of Area in Picture that are a strong red.
int RedPixels(const QImage& Picture, const QRect& Area)
{
    // QRect's right() and bottom() are the last pixels inside the rectangle, hence the <= in both
    // loops: a QRect(150, 0, 50, 50) is read from x 150 to 199, which is the fourth cell of the
    // top row and nothing of its neighbours.
    int n = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x) {
            const QColor c = Picture.pixelColor(x, y);
            // The comparison yields 0 or 1, which is added to the count. White fails on green and
            // blue and black fails on red, so the background and ordinary digits do not count,
            // while the softened edge of a red digit counts as far as it stays within the bounds.
            n += c.red() > 200 && c.green() < 120 && c.blue() < 120;
        }
    return n;
}

// The last fixture of Rule; none when there is none.
const TFixture* FixtureOf(TRuleId Rule)
{
    // The loop goes on after a match, so a later fixture of the same rule replaces an earlier one.
    // The pointer leads into the Fixtures table itself, so nothing has to be freed; callers assert
    // that it is not null before they use its cells.
    const TFixture* found = nullptr;
    for (const TFixture& f : Fixtures)
        if (f.Rule == Rule)
            found = &f;
    return found;
}

// Puzzle 1 with a second 5 typed into its first row: a conflict.
void TypeConflict(TSudoku& Grid)
{
    // The press and the release must fall on the same cell to select it, and EnterDigit works on
    // the selected cell. Puzzle 1 already has a 5 in row 1, column 4, so a 5 in row 1, column 1
    // repeats it. The calls go to the grid directly, not through the window's mouse and key
    // handling.
    Grid.MouseDown(At(0), At(0));
    Grid.MouseUp(At(0), At(0));
    Grid.EnterDigit(5);
}

// Puzzle 1 solved, then its first cell cleared: the conflict test refills it.
void ClearOneCellOfTheSolution(TSudoku& Grid)
{
    // The solving comes first because the cleared cell must be the one gap in an otherwise full
    // grid; EnterDigit(0) empties the selected cell. Commands pressed afterwards find that gap and
    // fill it, which is why even Hint is expected to change the grid in this position.
    SolveSudoku(Grid);
    Grid.MouseDown(At(0), At(0));
    Grid.MouseUp(At(0), At(0));
    Grid.EnterDigit(0);
}

// How many hints and steps Solve's loop takes to solve Game's grid (it must).
int HintsAndSteps(TGame& Game)
{
    // Hints and steps go into one counter, since the window repaints for both kinds of call. The
    // callers compare the sum with the number of repaints: for a count of n they expect n + 1, the
    // extra one being the repaint at the end of the Solve.
    struct TCount final : TSolveListener {
        int Calls = 0;
        void HintFound(const TSudoku&, TRuleId) override { ++Calls; }
        void StepMade(const TSudoku&, TRuleId) override { ++Calls; }
    } count;
    // The game is solved in place, so callers hand in a copy and keep the window's grid as it was.
    // EXPECT is used because GoogleTest's ASSERT macros return without a value and so cannot stand
    // in a function that returns an int.
    EXPECT_EQ(SolveSudoku(Game.Grid, Game.Driver, &count), TSolveResult::Solved);
    return count.Calls;
}

// Accessibility is declared before Messages, which is built from it, and so is also destroyed
// after it. The three windows are raw pointers that SetUp creates anew for each test and TearDown
// deletes, so a test may delete Form itself as long as it puts a new window in its place.
struct MainWindowTest : ::testing::Test {
    TAccessibility Accessibility;
    TBLHumanMessage Messages{Accessibility};
    TMainForm* Form = nullptr;
    TSelectForm* Select = nullptr;
    TAboutForm* About = nullptr;

    void SetUp() override
    {
        VersionMajor = 1, VersionMinor = 0, VersionRelease = 0, VersionBuild = 3;
        Form = new TMainForm(Accessibility, Messages);
        About = new TAboutForm;
        Select = new TSelectForm;
        // The main window gets pointers to the two panels but not the duty to free them: the
        // fixture deletes all three. A main window made later in a test without these two calls
        // has no panels to open.
        Form->SetAboutForm(About);
        Form->SetSelectForm(Select);
        // The panels slide without waiting between their steps.
        for (TBLSlidePanel* panel : {static_cast<TBLSlidePanel*>(About), static_cast<TBLSlidePanel*>(Select)})
            panel->SetPause([](std::uint32_t) { QApplication::processEvents(); });
        Form->show();
        Form->activateWindow();
        // A window that is not yet exposed would make picture and focus checks fail for reasons of
        // their own. As a fatal failure in SetUp this skips the test's body, while TearDown still
        // runs and frees the windows.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form));
    }
    void TearDown() override
    {
        // Several tests install an opener that captures their local variables by reference. Those
        // variables are gone once the test's body has returned, so the opener is dropped first,
        // before the windows are taken down.
        SetUrlOpener({});
        delete Select;
        delete About;
        delete Form;
    }
    // Waits until no count of solutions or search of the rules runs off the
    // window's thread, its answer delivered. The bound only ends a test that
    // fails; it is wide enough for the sanitizers' builds.
    void WaitForCounts() const
    {
        // qWait runs the event loop, and that is how an answer from another thread gets to the
        // window; a plain sleep would leave the answer queued and Counting() true until the
        // deadline. The loop ends as soon as no count is left, so a quick search costs about a
        // millisecond.
        for (QDeadlineTimer deadline(SearchBound); Form->Counting() && !deadline.hasExpired();)
            QTest::qWait(1);
        // A failure here is recorded but does not end the caller, so the check that called for the
        // wait still runs and shows what the message or the grid was when the time ran out.
        EXPECT_FALSE(Form->Counting()) << "a count still runs after " << SearchBound << " ms";
    }
    // Waits until the searches that were stopped have ended on their
    // threads, then hands the window whatever they posted on the way.
    void WaitForStoppedSearches() const
    {
        // Stopping a search and its thread coming to an end are two moments: Counting() can
        // already be false while StoppedSearches() is still above zero. Tests that claim a stopped
        // search changes nothing must therefore wait here and not just in WaitForCounts.
        for (QDeadlineTimer deadline(SearchBound); Form->StoppedSearches() > 0 && !deadline.hasExpired();)
            QTest::qWait(1);
        ASSERT_EQ(Form->StoppedSearches(), 0) << "a stopped search still runs after " << SearchBound << " ms";
        // A thread may post its answer just before it ends. Without this last round of events a
        // check that the grid is unchanged could pass merely because the stale answer was still in
        // the queue.
        QCoreApplication::processEvents();
    }
    // In milliseconds, so one minute for each wait. It also bounds the loops that wait for a
    // number of repaints during a Solve.
    static constexpr int SearchBound = 60000;
    // The text of the message on screen, or "" when none stands; once the
    // counts off the window's thread have answered.
    QString Message() const
    {
        // The wait comes first because an answer that is still on its way may bring the message or
        // replace it. As a consequence a call to Message() during an off-thread Solve carries that
        // Solve to its end, which some tests rely on. A message that is fading out already counts
        // as gone.
        WaitForCounts();
        const TBLHumanMessageForm* m = Messages.Form();
        return m && m->isVisible() && !m->Fading() ? m->MessageLabel->Caption() : QString();
    }
    void HideMessage()
    {
        // Hides the pop-up at once, without its fade, and does nothing while no pop-up has been
        // made yet. Tests call it before a command so that what Message() returns afterwards comes
        // from that command and not from an earlier one.
        if (TBLHumanMessageForm* m = Messages.Form())
            m->hide();
    }
    void Click(QWidget* Widget) { QTest::mouseClick(Widget, Qt::LeftButton, {}, Widget->rect().center()); }
    void ClickCell(int Col, int Row)
    {
        // The column comes first and the row second, while cell numbers run along the rows as 9 *
        // row + column. ClickCell(0, 8) is therefore row 9, column 1, which is Cells[72], and
        // ClickCell(5, 0) is row 1, column 6, which is Cells[5].
        QTest::mouseClick(Form->Part<TGridView>("FieldPaintBox"), Qt::LeftButton, {}, QPoint(At(Col), At(Row)));
    }
    // The main window with the message pop-up where it stands, as one picture.
    QImage Screen()
    {
        // The pop-up is a window of its own and so is missing from a picture of the main window.
        // Both geometries are in desktop coordinates, and their difference is the place inside the
        // picture: a main window at (100, 50) and a pop-up at (150, 300) put the pop-up at (50,
        // 250).
        QImage image = Grab(*Form);
        if (const TBLHumanMessageForm* m = Messages.Form(); m && m->isVisible()) {
            QPainter painter(&image);
            painter.drawImage(m->geometry().topLeft() - Form->geometry().topLeft(), Grab(*const_cast<TBLHumanMessageForm*>(m)));
        }
        return image;
    }
    // Steps until the switch to candidates: at most one step per cell, then
    // the switch; fails rather than stepping on forever.
    void StepToCandidates(bool ByClick = false)
    {
        // Starting at 0 and including CellCount allows one press more than there are cells: if
        // each step fills one cell, the last press is left for the switch itself. The loop stops
        // as soon as the mode changes, and does not press at all when the grid is already in
        // candidate mode.
        for (int n = 0; n <= geometry::CellCount && !Form->Sudoku().CandidateMode; ++n) {
            if (ByClick)
                Click(Form->Part<TBLButton>("ButtonStep"));
            else
                Form->ButtonStepClick();
        }
        // A fatal failure leaves just this helper, not the test that called it. Callers that go on
        // to depend on candidate mode therefore wrap the call in ASSERT_NO_FATAL_FAILURE, which
        // ends the test too.
        ASSERT_TRUE(Form->Sudoku().CandidateMode) << "no switch to candidates";
    }
    bool DigitPadEnabled() const
    {
        // Tracks whether all ten buttons are enabled and whether at least one is, starting from
        // the Clear button. The two can differ only when the buttons disagree: nine enabled and
        // one disabled give all = false and any = true, and the check below reports it.
        bool all = Form->Part<TBLButton>("ButtonClear")->isEnabled(), any = all;
        for (int d = 1; d <= 9; ++d) {
            // The name is built for the lookup, Button1 to Button9. The temporary byte array lives
            // until the end of the whole expression, so the pointer from constData() stays valid
            // while Part uses it.
            const TBLButton* b = Form->Part<TBLButton>(QStringLiteral("Button%1").arg(d).toLatin1().constData());
            all &= b->isEnabled(), any |= b->isEnabled();
        }
        EXPECT_EQ(all, any) << "the ten buttons switch together";
        return all;
    }
    std::string GridText() const
    {
        // An empty cell is written as a dot and a filled one as its digits and a comma, so a cell
        // with two candidates cannot be taken for two cells. An empty grid gives 81 dots, and a
        // grid with just a 7 in its third cell starts with "..7,".
        std::string text;
        for (const TSudField& f : Form->Sudoku().Cells)
            text += f.Digits.Text().View().empty() ? "." : std::string(f.Digits.Text().View()) + ",";
        return text;
    }
};

TEST_F(MainWindowTest, TheStateAtStartAndTheLayout)
{
    // Checks the window before anything is pressed: puzzle 1 is loaded, no cell is selected and no
    // restore point exists, so the digit pad and Restore are disabled. The sizes and colours that
    // follow are exact values, so a change to the layout has to be made here as well.
    EXPECT_EQ(Form->size(), QSize(486, 720));
    EXPECT_TRUE(Form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Brenlow"));
    EXPECT_EQ(Form->SudokuNumber(), 1);
    EXPECT_EQ(Form->Sudoku().Cell(3, 0).Value(), 5);
    EXPECT_EQ(Form->Part<TBLTextLabel>("NumberLabel")->Caption(), QStringLiteral("Sudoku #1"));
    EXPECT_FALSE(DigitPadEnabled());
    EXPECT_FALSE(Form->Part<TBLButton>("ButtonRestore")->isEnabled());
    EXPECT_FALSE(Form->Part<TBLButton>("ButtonReset")->isVisible());
    EXPECT_EQ(Form->Part<TBLTextLabel>("VersionLabel")->Caption(), QStringLiteral("V1.0.0.3"));
    // right() is the last pixel inside a QRect, one less than the left edge plus the width, so the
    // + 1 gives the true edge. The label must end 8 pixels before the end of the status panel,
    // however wide the version text turns out.
    EXPECT_EQ(Form->Part<TBLTextLabel>("VersionLabel")->geometry().right() + 1, Form->Part<TLXPanel>("StatusPanel")->width() - 8) << "right-aligned";
    EXPECT_EQ(Form->Part<TLXLabel>("HintLabel")->x(), (478 - Form->Part<TLXLabel>("HintLabel")->width()) / 2) << "centred";

    // The places are relative to each widget's parent, so they have to be added up to find a point
    // in the window. FieldPanel at (16, 52) with FieldPaintBox at (2, 2) inside it puts the first
    // cell's corner at (18, 54), the offset used in the pixel checks of this test.
    struct {
        const char* Name;
        QWidget* Widget;
        QRect Place; // in its parent
    } const layout[] = {
        {"CaptionPanel", Form->Part<TLXPanel>("CaptionPanel"), {4, 4, 478, 36}},
        {"Image1", Form->Part<QWidget>("Image1"), {1, 1, 29, 29}},
        {"CaptionLabel", Form->Part<TBLTextLabel>("CaptionLabel"), {40, 2, 162, 29}},
        {"FCloseButton", Form->Part<TBLCloseButton>("FCloseButton"), {460, 8, 17, 17}},
        {"FieldPanel", Form->Part<QWidget>("FieldPanel"), {16, 52, 454, 454}},
        {"FieldPaintBox", Form->Part<TGridView>("FieldPaintBox"), {2, 2, 450, 450}},
        {"NumberLabel", Form->Part<TBLTextLabel>("NumberLabel"), {16, 507, 51, 11}},
        {"ButtonPanel", Form->Part<TLXPanel>("ButtonPanel"), {4, 522, 478, 194}},
        {"Button1", Form->Part<TBLButton>("Button1"), {152, 20, 55, 33}},
        {"Button9", Form->Part<TBLButton>("Button9"), {272, 92, 55, 33}},
        {"ButtonClear", Form->Part<TBLButton>("ButtonClear"), {212, 128, 55, 33}},
        {"ButtonNew", Form->Part<TBLButton>("ButtonNew"), {12, 20, 60, 33}},
        {"ButtonRestore", Form->Part<TBLButton>("ButtonRestore"), {12, 128, 60, 33}},
        {"ButtonSolve", Form->Part<TBLButton>("ButtonSolve"), {405, 128, 60, 33}},
        {"StatusPanel", Form->Part<TLXPanel>("StatusPanel"), {1, 175, 476, 18}},
    };
    for (const auto& c : layout)
        EXPECT_EQ(c.Widget->geometry(), c.Place) << c.Name;
    EXPECT_EQ(Form->Part<TBLButton>("ButtonSave")->text(), QStringLiteral("Set restore|point"));
    EXPECT_EQ(Form->Part<TBLButton>("ButtonVerify")->toolTip(), QStringLiteral("Verifies that the Sudoku is valid (so far)."));
    EXPECT_EQ(Form->Part<TLXLabel>("AboutLabel")->Caption(), QStringLiteral("<a>About</a>"));

    const QImage screen = Screen();
    SavePicture(screen, "main-start");
    EXPECT_EQ(PixelAt(screen, 1, 300), ColorFromRGB(0x00, 0x72, 0xC6)) << "the blue border";
    EXPECT_EQ(PixelAt(screen, 10, 45), 0xFFFFFFU) << "the white background";
    EXPECT_EQ(PixelAt(screen, 17, 53), 0x000000U) << "the grid's black frame";
    // Row 1, column 1 is empty in puzzle 1, so the very middle of the cell shows the background
    // and no ink.
    EXPECT_EQ(PixelAt(screen, 16 + 2 + 25, 52 + 2 + 25), 0xFFFFFFU) << "a white cell";
    // x = 175 is the middle of column 4, where the grey box 2 begins. That cell holds a 5, so the
    // point is taken 3 pixels below the cell's top edge, clear of the digit, and not at its
    // middle.
    EXPECT_EQ(PixelAt(screen, 16 + 2 + 175, 52 + 2 + 3), 0xD0D0D0U) << "a grey cell";
    EXPECT_EQ(PixelAt(screen, 4 + 1, 522 + 50), ColorFromRGB(0xE8, 0xE8, 0xE8)) << "the button panel";
}

TEST_F(MainWindowTest, TheDigitPadFollowsTheSelection)
{
    // The ten pad buttons act on the selected cell and are enabled just while there is one. The
    // test follows that through a click, a digit and Clear, then through what ends the selection
    // or fails to start one: a hint, a press and release on two different cells, and the right
    // button.
    ClickCell(0, 0);
    EXPECT_TRUE(DigitPadEnabled());
    Click(Form->Part<TBLButton>("Button4"));
    EXPECT_EQ(Form->Sudoku().Cell(0, 0).Value(), 4);
    Click(Form->Part<TBLButton>("ButtonClear"));
    EXPECT_EQ(Form->Sudoku().Cell(0, 0).Digits.Count(), 0);
    Click(Form->Part<TBLButton>("ButtonHint"));
    EXPECT_FALSE(DigitPadEnabled()) << "a hint drops the selection";

    // Press on one cell, release on another: nothing, and no repaint.
    const int paints = Form->GridPaints();
    QTest::mousePress(Form->Part<TGridView>("FieldPaintBox"), Qt::LeftButton, {}, QPoint(At(0), At(0)));
    QTest::mouseRelease(Form->Part<TGridView>("FieldPaintBox"), Qt::LeftButton, {}, QPoint(At(1), At(0)));
    EXPECT_FALSE(DigitPadEnabled());
    EXPECT_EQ(Form->GridPaints(), paints);
    QTest::mouseClick(Form->Part<TGridView>("FieldPaintBox"), Qt::RightButton, {}, QPoint(At(0), At(0)));
    EXPECT_FALSE(DigitPadEnabled()) << "the right button selects nothing";
}

TEST_F(MainWindowTest, EachCommandSaysWhatItShould)
{
    const QString conflict = QStringLiteral("This Sudoku can't be solved,<br>because there is a conflict.<br>"
                                            "It is either an invalid Sudoku<br>or you made a mistake.");
    // The colour tag opened here is not closed in this text. Where the offer of the advanced rules
    // follows, the expected texts add the closing tag themselves, so that the offer is not red; a
    // stop without an offer ends with the tag still open.
    const QString closing =
        QStringLiteral("<br><br><c:clRed>If you know a rule for the next step,<br>then please send me an email.");
    const auto offer = [](const char* Command) {
        return QStringLiteral("<br><br>Press %1 again to try<br>the advanced rules.").arg(QLatin1String(Command));
    };
    // Each case starts from puzzle 1, which Prepare then changes. An empty Text means that no
    // message may stand after the press, and GridChanges says whether the command may alter the
    // digits: a Hint normally does not, yet it does where it refills a cleared cell.
    struct {
        const char* Name;
        std::function<void(TMainForm&)> Prepare;
        const char* Button;
        QString Text;
        bool GridChanges;
    } const cases[] = {
        {"hint on a solved grid", [](TMainForm& f) { SolveSudoku(f.Sudoku()); }, "ButtonHint",
         QStringLiteral("This Sudoku is already solved."), false},
        {"step on a solved grid", [](TMainForm& f) { SolveSudoku(f.Sudoku()); }, "ButtonStep",
         QStringLiteral("This Sudoku is already solved."), false},
        {"solve on a solved grid", [](TMainForm& f) { SolveSudoku(f.Sudoku()); }, "ButtonSolve",
         QStringLiteral("This Sudoku is already solved."), false},
        {"hint on the empty grid", [](TMainForm& f) { f.ButtonClearAllClick(); }, "ButtonHint",
         QStringLiteral("This is not a valid Sudoku."), false},
        {"step on the empty grid", [](TMainForm& f) { f.ButtonClearAllClick(); }, "ButtonStep",
         QStringLiteral("This is not a valid Sudoku."), false},
        {"solve on the empty grid", [](TMainForm& f) { f.ButtonClearAllClick(); }, "ButtonSolve",
         QStringLiteral("This is not a valid Sudoku."), false},
        {"verify on the empty grid", [](TMainForm& f) { f.ButtonClearAllClick(); }, "ButtonVerify",
         QStringLiteral("I'm sorry, but I can't verify this<br>Sudoku without guessing.<br><br>Press Verify again for "
                        "an answer<br>by search."),
         false},
        {"hint with a conflict", [](TMainForm& f) { TypeConflict(f.Sudoku()); }, "ButtonHint", conflict, false},
        {"step with a conflict", [](TMainForm& f) { TypeConflict(f.Sudoku()); }, "ButtonStep", conflict, false},
        {"solve with a conflict", [](TMainForm& f) { TypeConflict(f.Sudoku()); }, "ButtonSolve", conflict, false},
        {"verify with a conflict", [](TMainForm& f) { TypeConflict(f.Sudoku()); }, "ButtonVerify",
         QStringLiteral("You made a mistake somewhere.<br>Press Verify again to see where."), false},
        {"hint after a cell of the solution was cleared", [](TMainForm& f) { ClearOneCellOfTheSolution(f.Sudoku()); },
         "ButtonHint", QStringLiteral("This Sudoku is already solved."), true},
        {"step after a cell of the solution was cleared", [](TMainForm& f) { ClearOneCellOfTheSolution(f.Sudoku()); },
         "ButtonStep", QStringLiteral("Sudoku successfully solved."), true},
        {"solve after a cell of the solution was cleared", [](TMainForm& f) { ClearOneCellOfTheSolution(f.Sudoku()); },
         "ButtonSolve", QStringLiteral("Sudoku successfully solved."), true},
        {"verify on puzzle 1", [](TMainForm&) {}, "ButtonVerify", QStringLiteral("So far, so good."), false},
        {"verify on puzzle 46", [](TMainForm& f) { f.LoadSudoku(46); }, "ButtonVerify",
         QStringLiteral("I'm sorry, but I can't verify this<br>Sudoku without guessing.") + offer("Verify"), false},
        {"a first hint", [](TMainForm&) {}, "ButtonHint", QString(), false},
        {"a step that does not finish", [](TMainForm&) {}, "ButtonStep", QString(), true},
        {"solve on puzzle 1", [](TMainForm&) {}, "ButtonSolve", QStringLiteral("Sudoku successfully solved."), true},
        {"solve on puzzle 46", [](TMainForm& f) { f.LoadSudoku(46); }, "ButtonSolve",
         QStringLiteral("I'm sorry, but I can't solve this<br>Sudoku without guessing.") + closing + "</c>" +
             offer("Solve"),
         true},
        {"hint when stuck", [](TMainForm& f) { f.LoadSudoku(46); SolveSudoku(f.Sudoku()); }, "ButtonHint",
         QStringLiteral("I'm sorry, but I can't give you<br>anymore hints without guessing.") + closing + "</c>" +
             offer("Hint"),
         false},
        {"step when stuck", [](TMainForm& f) { f.LoadSudoku(46); SolveSudoku(f.Sudoku()); }, "ButtonStep",
         QStringLiteral("I'm sorry, but I can't do the next<br>step without guessing.") + closing + "</c>" +
             offer("Step"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->LoadSudoku(1);
        c.Prepare(*Form);
        // The message is hidden and the grid noted after Prepare, because preparing may itself
        // change digits or bring up a message. What differs after the click is then due to the
        // click alone.
        HideMessage();
        const std::string before = GridText();
        const int paints = Form->GridPaints();
        Click(Form->Part<TBLButton>(c.Button));
        EXPECT_EQ(Message(), c.Text);
        EXPECT_EQ(GridText() != before, c.GridChanges);
        // Button is a plain character pointer, so comparing it with a literal directly would
        // compare addresses. Making one side a string_view makes it a comparison of the
        // characters.
        if (c.Button == std::string_view("ButtonVerify")) {
            EXPECT_EQ(Form->GridPaints(), paints) << "verify does not repaint";
        }
    }

    // The step that completes the grid says so.
    Form->LoadSudoku(1);
    // The grid needs an unknown number of presses, so 500 serves as a ceiling that ends the test
    // if Step stops making progress. Hiding the message before each press means that the one read
    // afterwards was brought up by the last press.
    for (int steps = 0; steps < 500 && !Form->Sudoku().IsSolved(); ++steps) {
        HideMessage();
        Click(Form->Part<TBLButton>("ButtonStep"));
    }
    EXPECT_EQ(Message(), QStringLiteral("Sudoku successfully solved."));
}

TEST_F(MainWindowTest, AStopOffersTheAdvancedRulesAndTheSecondPressUsesThem)
{
    // Stuck tells how the case gets to the stop. Hint and Step make single moves, so the grid is
    // first taken as far as the basic rules go; Solve and Verify get there within one press. Then
    // is the message after the second press, empty where the move itself is the whole answer.
    struct {
        const char* Name;
        const char* Button;
        bool Stuck; // the puzzle stepped as far as the eleven rules go first
        QString Then;
    } const cases[] = {
        {"Hint", "ButtonHint", true, QString()},
        {"Step", "ButtonStep", true, QString()},
        {"Solve", "ButtonSolve", false, QStringLiteral("Sudoku successfully solved.")},
        {"Verify", "ButtonVerify", false, QStringLiteral("So far, so good.")},
    };
    const QString offer = QStringLiteral("Press %1 again to try<br>the advanced rules.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->LoadSudoku(46); // the eleven rules get stuck; an X-Wing goes on
        if (c.Stuck)
            SolveSudoku(Form->Sudoku());
        HideMessage();
        Click(Form->Part<TBLButton>(c.Button));
        EXPECT_TRUE(Message().endsWith(offer.arg(QLatin1String(c.Name)))) << Message().toStdString();
        EXPECT_LE(Messages.Form()->width(), Form->width()) << "the offer fits the window";
        // The first press may only offer the rules; switching them on is left to the second. The
        // message is hidden between the two presses, which also shows that the offer holds after
        // its text has gone from the screen.
        EXPECT_FALSE(Form->Driver().AdvancedRules());
        HideMessage();
        Click(Form->Part<TBLButton>(c.Button));
        EXPECT_TRUE(Form->Driver().AdvancedRules());
        EXPECT_EQ(Message(), c.Then);
        // Hint and Step stop at the very next move, which must be the X-Wing. Solve and Verify go
        // on past it, so their last rule is not checked.
        if (c.Stuck) {
            EXPECT_EQ(Form->Driver().LastRule, TRuleId::XWing);
        }
    }

    // A change of the grid in between: the next press offers them again.
    Form->LoadSudoku(46);
    SolveSudoku(Form->Sudoku());
    Click(Form->Part<TBLButton>("ButtonHint"));
    ClickCell(8, 8);
    Click(Form->Part<TBLButton>("Button1"));
    Click(Form->Part<TBLButton>("Button1")); // toggled back: the grid differs only while the 1 is there
    // This 1 stays in the grid, unlike the pair of presses before it, so at the next Hint the
    // position differs from the one the offer was made for. The offer no longer counts, and that
    // press may not switch the advanced rules on.
    ClickCell(0, 8);
    Click(Form->Part<TBLButton>("Button1"));
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonHint"));
    EXPECT_FALSE(Form->Driver().AdvancedRules());
    Form->Undo();
    HideMessage();

    // Once on, they stay on for the puzzle, and a stop says the text alone.
    Form->LoadSudoku(46);
    SolveSudoku(Form->Sudoku());
    Click(Form->Part<TBLButton>("ButtonHint"));
    Click(Form->Part<TBLButton>("ButtonHint"));
    ASSERT_TRUE(Form->Driver().AdvancedRules());
    Click(Form->Part<TBLButton>("ButtonSolve"));
    EXPECT_EQ(Message(), QStringLiteral("Sudoku successfully solved."));
    Form->Undo(); // the Solve: the same puzzle, still on
    EXPECT_TRUE(Form->Driver().AdvancedRules());
    // Another puzzle turns them off; undoing that load too.
    Form->LoadSudoku(46);
    EXPECT_FALSE(Form->Driver().AdvancedRules());
    Form->Undo();
    EXPECT_FALSE(Form->Driver().AdvancedRules());
    // Three full rows of nine digits and 54 zeros make the 81 cells. The three rows agree with
    // each other, boxes included, but leave rows 4 to 9 open, so the position has many solutions
    // and even the advanced rules must come to a stop.
    Form->PasteText(QByteArray("123456789456789123789123456") + QByteArray(54, '0'));
    EXPECT_FALSE(Form->Driver().AdvancedRules());
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonHint"));
    Click(Form->Part<TBLButton>("ButtonHint"));
    Click(Form->Part<TBLButton>("ButtonHint"));
    Click(Form->Part<TBLButton>("ButtonHint"));
    ASSERT_TRUE(Form->Driver().AdvancedRules());
    // With the advanced rules already on there is nothing more to offer, so the message ends with
    // the request for an email and says nothing about pressing Hint again.
    EXPECT_EQ(Message(), QStringLiteral("I'm sorry, but I can't give you<br>anymore hints without guessing.<br><br>"
                                        "<c:clRed>If you know a rule for the next step,<br>then please send me an email."));
}

std::string Cells(const TSudoku& Grid)
{
    // Writes the grid in the form of the built-in puzzles, 81 characters row by row with a 0 for
    // an empty cell, so that it can be compared directly with an entry of Sudokus. Unlike GridText
    // it takes one value for each cell and no candidate lists.
    std::string text;
    for (const TSudField& f : Grid.Cells)
        text += static_cast<char>('0' + f.Value());
    return text;
}

// The digits and the phase before the first hint of Rule on the built-in
// puzzles, then on qqwing's intermediate and expert ones, hint by hint and
// step by step.
std::optional<std::pair<TCellMasks, bool>> PositionBefore(TRuleId Rule)
{
    // Entry 0 is skipped because number 0 stands for the cleared grid and is no puzzle;
    // LoadSudoku(0) leaves 81 empty cells. The built-in puzzles come first, so the files matter
    // just for rules that none of them reaches.
    std::vector<std::string> puzzles(Sudokus.begin() + 1, Sudokus.end());
    for (const char* name : {BRENLOW_TEST_DATA "/qqwing-intermediate.txt", BRENLOW_BENCH_DATA "/qqwing-expert-1000.txt"}) {
        // A file that cannot be opened gives no lines and no error here. A rule that could be
        // found only in that file then ends as an empty result, which the caller reports as a rule
        // that no puzzle reaches.
        std::ifstream file(name);
        for (std::string line; std::getline(file, line);)
            puzzles.push_back(line);
    }
    for (const std::string& puzzle : puzzles) {
        TGame game;
        TSudoku& g = game.Grid;
        if (!g.LoadText(ParsePuzzleText(puzzle).value_or(std::string())))
            continue;
        for (int move = 0; move < 500 && !g.IsSolved(); ++move) {
            // The digits and the phase are copied before the search for the next move, because
            // even a hint can change the grid: it may refill cells on its way. The position
            // returned has to be the one from which the same search finds the rule again.
            const TCellMasks cells = g.CellMasks();
            const bool candidates = g.CandidateMode;
            const TRuleId found = NextMove(game, /*Execute=*/false);
            if (found == TRuleId::None)
                break;
            // The move is first looked up without being made. If it is the rule asked for, the
            // position before it is the answer; otherwise the same move is made for real and the
            // search goes on from there. The limit of 500 moves ends a puzzle that would not
            // finish.
            if (found == Rule)
                return std::pair(cells, candidates);
            if (NextMove(game, /*Execute=*/true) == TRuleId::None)
                break;
        }
    }
    return std::nullopt;
}

TEST_F(MainWindowTest, ASecondHintShowsTheHintInWords)
{
    // Every rule the driver reaches first on these puzzles. LockedInBand is
    // not among them: on the built-in and 3,500 qqwing puzzles the full
    // segment and box rules before it always take its pattern first.
    using enum TRuleId;
    for (const TRuleId rule : {ClearValueFromPeers, CrossHatchBox, OnlyPlaceInUnit, LastEmptyCell, OnlyPossibleDigit,
                               SwitchToCandidates, FullSegmentLine, LockedInBox, LockedInLine, HiddenSubset,
                               NakedSubset, XWing}) {
        SCOPED_TRACE(std::string(RuleName(rule)));
        std::optional<std::pair<TCellMasks, bool>> at;
        // The X-Wing is an advanced rule, and PositionBefore plays with the advanced rules as a
        // new game has them, so the position is made by hand. The basic rules are run on puzzle 46
        // until they stop, and the digits and phase at that point are taken over.
        if (rule == XWing) { // puzzle 46 as far as the eleven rules go, then the advanced rules
            TSudoku g;
            g.LoadPuzzle(46);
            SolveSudoku(g);
            at.emplace(g.CellMasks(), g.CandidateMode);
        } else {
            at = PositionBefore(rule);
        }
        ASSERT_TRUE(at) << "no built-in puzzle reaches the rule";
        // Loading a puzzle first clears what the previous round left in the window, such as its
        // hint and its advanced rules. LoadDigits then puts in the position to be looked at, and
        // the driver is set to match it.
        Form->LoadSudoku(1);
        Form->Sudoku().LoadDigits(at->first, at->second);
        Form->Driver().SetAdvancedRules(rule == XWing);
        // What brenlow-solve --explain says of the same move.
        TSudoku expected;
        // The expected words come from a second grid and driver with the same digits and the same
        // setting, so the window's own state has no part in them. The masks are read before
        // NextMove for the same reason as in PositionBefore: looking for a move may change the
        // digits.
        TDriver expectedDriver;
        expected.LoadDigits(at->first, at->second);
        expectedDriver.SetAdvancedRules(rule == XWing);
        const TCellMasks cells = expected.CellMasks();
        ASSERT_EQ(NextMove(expected, expectedDriver, /*Execute=*/false), rule);
        // The switch to candidates places and strikes nothing, so it has a fixed sentence of its
        // own. The other rules build theirs from the last move and the digits as they stood before
        // it.
        const QString words = QString::fromStdString(
            rule == SwitchToCandidates ? SwitchSentence() : HintSentence(rule, expected.LastMove(), cells));

        HideMessage();
        Click(Form->Part<TBLButton>("ButtonHint"));
        EXPECT_EQ(Message(), QString()) << "the first press shows the hint alone";
        Click(Form->Part<TBLButton>("ButtonHint"));
        if (rule == XWing) { // its sentence starts with its name: the name in bold is the title
            EXPECT_TRUE(words.startsWith(QStringLiteral("X-Wing on 9: "))) << words.toStdString();
            // "X-Wing on 9" is 11 characters long, so mid(11) starts at the colon after it. The
            // pop-up shows those 11 characters in bold and the rest behind them, so the name is
            // not said twice. For the other rules a bold title stands on a line above the whole
            // sentence.
            EXPECT_EQ(Message(), QStringLiteral("<b>X-Wing on 9</b>") + words.mid(11));
        } else {
            EXPECT_TRUE(Message().startsWith(QStringLiteral("<b>"))) << Message().toStdString();
            EXPECT_TRUE(Message().endsWith(QStringLiteral("</b><br>") + words)) << Message().toStdString();
        }
    }

    // The words of an X-Wing are long: they wrap at the main window's width
    // and stand, however the mouse moves, until they have been read.
    TBLHumanMessageForm* m = Messages.Form();
    ASSERT_TRUE(m && m->isVisible());
    EXPECT_EQ(m->width(), Form->width());
    EXPECT_GE(m->MessageLabel->LineList().size(), 4U);
    auto ticker = std::make_unique<TManualTicker>();
    // The reference is taken before the ticker is moved into the form, which owns it from then on.
    // Through it the test fires the ticks by hand, so that many seconds of reading time pass
    // without waiting.
    TManualTicker& tick = *ticker;
    m->SetMouseTimer(std::move(ticker));
    const int ticks = TBLHumanMessage::ReadingTicks(Message());
    // A tick stands for 100 ms, so 90 ticks are 9 seconds. The next check works with 700
    // characters: at least 20 + 6 * 70 = 440 ticks, or 44 seconds, are asked for, so the time has
    // to grow with the length of the text.
    EXPECT_GT(ticks, 90) << "more than 9 s for these words";
    EXPECT_GE(TBLHumanMessage::ReadingTicks(QString(700, QLatin1Char('x'))), 20 + 6 * 70) << "no cap cuts long words short";
    for (int n = 0; n < ticks; ++n) {
        // Moving 20 pixels to one side and then back gives a clear move at each tick without
        // letting the pointer wander off. Such a move would end an ordinary message at once; here
        // it may not, until the reading time is over.
        QCursor::setPos(QCursor::pos() + QPoint(n % 2 == 0 ? 20 : -20, 0));
        tick.Fire();
    }
    EXPECT_FALSE(m->Fading());
    // The loop above used up exactly the reading time. The next tick that sees the mouse away from
    // its place starts the fade.
    QCursor::setPos(QCursor::pos() + QPoint(20, 0));
    tick.Fire();
    EXPECT_TRUE(m->Fading()) << "read: a move of the mouse ends it";

    // Once the hint's marks are gone, Hint shows the hint again, without words.
    HideMessage();
    // Selecting a cell removes the hint's marks. The next press of Hint must then count as a first
    // one and show the marks without words, even though the same hint was on the grid just before.
    ClickCell(0, 0);
    Click(Form->Part<TBLButton>("ButtonHint"));
    EXPECT_EQ(Message(), QString());
}

// A forcing chain: its words give the summary, further presses walk
// through its branches a few steps at a time, on the grid and in words, and
// L reads the whole sentence a step at a time.
TEST_F(MainWindowTest, AForcingChainWalksThroughItsBranches)
{
    const TFixture* forcing = FixtureOf(TRuleId::CellForcingChain);
    ASSERT_TRUE(forcing);
    Form->LoadSudoku(1);
    Form->Sudoku().LoadDigits(MasksOf(forcing->Cells), /*Candidates=*/true);
    // Switching the rules on in the driver skips the two presses that a player would need. It has
    // to come after LoadSudoku, since loading another puzzle turns them off.
    Form->Driver().SetAdvancedRules(true);
    const TCellMasks cells = Form->Sudoku().CellMasks();
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonHint"));
    WaitForCounts(); // the advanced rules search off the window's thread
    ASSERT_EQ(Form->Driver().LastRule, TRuleId::CellForcingChain);
    // The branches and the summary are worked out here from the driver's last move and the digits
    // as they stood before the hint, so the checks below compare the window with the explanation
    // code and not with fixed texts.
    const std::vector<THintBranch> branches = HintBranches(TRuleId::CellForcingChain, Form->Sudoku().LastMove(), cells);
    ASSERT_EQ(branches.size(), 2U);
    const std::string summary = HintSummary(TRuleId::CellForcingChain, Form->Sudoku().LastMove(), cells);
    // The conclusion first, then the reasons where they are short to hear.
    const QString said = Form->Announcer().Text();
    EXPECT_TRUE(said.startsWith(QString::fromStdString("Hint: " + ShortSentence(TRuleId::CellForcingChain,
                                                                                   Form->Sudoku().LastMove()))))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("step by step."))) << said.toStdString();
    EXPECT_LE(said.size(), 400);
    // Kept for the end of the walk: after the last branch the hint must point at the same cell
    // again.
    const int hintCell = Form->Sudoku().HintCell();

    Click(Form->Part<TBLButton>("ButtonHint"));
    EXPECT_TRUE(Message().endsWith(QStringLiteral("Press Hint again to follow<br>the branches step by step.")))
        << Message().toStdString();
    EXPECT_FALSE(Message().contains(QStringLiteral("; then "))) << "the summary alone";
    EXPECT_LE(Messages.Form()->width(), Form->width());

    // Each press: the next steps of a branch. The assumption is orange
    // throughout, and each step's cell is tinted when its step is shown.
    int presses = 0;
    for (const THintBranch& b : branches) {
        const int cell = b.Given.front().Cell, digit = b.Given.front().Digit;
        // One press shows up to four phrases of a branch. A branch of six phrases takes two
        // presses, starting at phrase 0 and at phrase 4, and the max makes sure that a branch
        // without phrases still gets one press for its assumption.
        for (std::size_t shown = 0; shown < std::max<std::size_t>(b.Phrases.size(), 1); shown += 4, ++presses) {
            HideMessage();
            Click(Form->Part<TBLButton>("ButtonHint"));
            SCOPED_TRACE(Message().toStdString());
            EXPECT_TRUE(Message().startsWith(QString::fromStdString("<b>" + b.Title + "</b> (branch")));
            EXPECT_TRUE(Form->Sudoku().Cells[static_cast<std::size_t>(cell)].ReasonDigits.Contains(digit));
            // The min stops at the last phrase when the final page of a branch holds fewer than
            // four. Each phrase shown must be in the message, and the cells of its steps must be
            // tinted on the grid at the same moment.
            for (std::size_t k = shown; k < std::min(b.Phrases.size(), shown + 4); ++k) {
                EXPECT_TRUE(Message().contains(QString::fromStdString(b.Phrases[k].Text)));
                for (const TTraceStep& s : b.Phrases[k].Steps)
                    EXPECT_TRUE(Form->Sudoku().Cells[static_cast<std::size_t>(s.Cell)].Marks.Contains(TFieldMark::fmHintUnit));
            }
            EXPECT_FALSE(Form->Announcer().Text().contains(QString::fromStdString(b.Title)))
                << "the pop-up speaks the walk; nothing says it again";
        }
    }
    // There are two branches, so three presses or more mean that at least one of them was split
    // over several pages; with one press for each branch the paging would not have been tried.
    EXPECT_GE(presses, 3);
    // Walked through: the next press shows the hint again, and a step makes it.
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonHint"));
    EXPECT_EQ(Message(), QString());
    EXPECT_EQ(Form->Sudoku().HintCell(), hintCell);

    // L: the sentence's links and steps one at a time, Shift+L back.
    const QString words = QString::fromStdString(HintSentence(TRuleId::CellForcingChain, Form->Sudoku().LastMove(), cells));
    // The parts are counted by what separates them: each "; then " and each full stop followed by
    // a space begins a new one, and the + 1 is for the first. Three links and one sentence break,
    // for example, make five parts.
    const qsizetype parts = words.count(QStringLiteral("; then ")) + words.count(QStringLiteral(". ")) + 1;
    QTest::keyClick(Form, Qt::Key_L);
    EXPECT_TRUE(Form->Announcer().Text().startsWith(QStringLiteral("1 of %1: Cell forcing chain on ").arg(parts)));
    QTest::keyClick(Form, Qt::Key_L);
    EXPECT_TRUE(Form->Announcer().Text().startsWith(QStringLiteral("2 of %1: If ").arg(parts)));
    QTest::keyClick(Form, Qt::Key_L, Qt::ShiftModifier);
    EXPECT_TRUE(Form->Announcer().Text().startsWith(QStringLiteral("1 of ")));
    QTest::keyClick(Form, Qt::Key_L, Qt::ShiftModifier);
    // Going back from the first part leads round to the last. QString's arg replaces each place
    // where %1 stands, so with five parts the text looked for is "5 of 5: So ".
    EXPECT_TRUE(Form->Announcer().Text().startsWith(QStringLiteral("%1 of %1: So ").arg(parts)));
    Form->LoadSudoku(1);
    QTest::keyClick(Form, Qt::Key_L);
    EXPECT_EQ(Form->Announcer().Text(), QStringLiteral("No hint on the grid. Press H for one."));
}

// The coach's keys on puzzle 1, whose first hint places 1 in row 1,
// column 6 by cross-hatching in box 2: N climbs from the area to the hint,
// A (and a digit) asks about a cell, J judges a typed digit.
TEST_F(MainWindowTest, TheCoachKeysNudgeAskAndJudge)
{
    Form->LoadSudoku(1);
    HideMessage();
    // Counts the cells that give the answer away, by a hint digit or by a struck candidate. The
    // first two presses of N must leave it at 0, since they may tint the area but not show the
    // move.
    const auto hintDigits = [&] {
        int n = 0;
        for (const TSudField& c : Form->Sudoku().Cells)
            n += c.HintDigit != 0 || c.StrikeDigits.Count() != 0;
        return n;
    };
    QTest::keyClick(Form, Qt::Key_N);
    EXPECT_EQ(Message(), QStringLiteral("Look for a hidden single in box 2."));
    // Cells[5] is row 1, column 6 and lies in box 2; Cells[0] lies in box 1. Checking one cell
    // inside and one outside catches a tint that covers too little or too much.
    EXPECT_TRUE(Form->Sudoku().Cells[5].Marks.Contains(TFieldMark::fmHintUnit)) << "box 2 is tinted";
    EXPECT_FALSE(Form->Sudoku().Cells[0].Marks.Contains(TFieldMark::fmHintUnit));
    EXPECT_EQ(hintDigits(), 0) << "no digit and no strike yet";
    QTest::keyClick(Form, Qt::Key_N);
    EXPECT_EQ(Message(), QStringLiteral("Box 2 has only one place for 1."));
    EXPECT_EQ(hintDigits(), 0);
    QTest::keyClick(Form, Qt::Key_N);
    EXPECT_EQ(Form->Sudoku().HintCell(), 5);
    // The form is looked at directly, since it may be on its way out: hidden and fading both count
    // as the nudge's text being over.
    EXPECT_TRUE(!Messages.Form()->isVisible() || Messages.Form()->Fading()) << "the nudge's words go with it";
    EXPECT_TRUE(Form->Announcer().Text().startsWith(QStringLiteral("Hint: r1c6 = 1."))) << Form->Announcer().Text().toStdString();

    // A on row 9, column 1: not yet; then 1 asks about that candidate.
    HideMessage();
    ClickCell(0, 8);
    QTest::keyClick(Form, Qt::Key_A);
    EXPECT_TRUE(Message().startsWith(QStringLiteral("Nothing decides row 9, column 1 yet."))) << Message().toStdString();
    // After A a digit is a question about that candidate and not an entry, so the cell, Cells[72]
    // in row 9, column 1, has to stay empty. The answer names the digit as well as the cell.
    QTest::keyClick(Form, Qt::Key_1);
    EXPECT_EQ(Form->Sudoku().Cells[72].Digits.Count(), 0) << "the digit asked, not typed";
    EXPECT_TRUE(Message().startsWith(QStringLiteral("Nothing decides 1 in row 9, column 1 yet."))) << Message().toStdString();

    // A on the hint's cell: its move as a hint, which S makes.
    ClickCell(5, 0);
    // For the cell that the next move fills, A shows that move as a real hint and keeps the cell
    // selected. S must then carry out exactly this hint, so the 1 lands in Cells[5].
    QTest::keyClick(Form, Qt::Key_A);
    EXPECT_TRUE(Message().startsWith(QStringLiteral("For row 1, column 6: Hint: r1c6 = 1."))) << Message().toStdString();
    EXPECT_EQ(Form->Sudoku().SelectedCell(), 5) << "the cell asked about stays selected";
    QTest::keyClick(Form, Qt::Key_S);
    EXPECT_EQ(Form->Sudoku().Cells[5].Value(), 1);

    // J on a typed digit, then on a cell without one.
    ClickCell(3, 4); // row 5, column 4, which cross-hatching gives a 3
    QTest::keyClick(Form, Qt::Key_3);
    QTest::keyClick(Form, Qt::Key_J);
    EXPECT_EQ(Message(), QStringLiteral("Proven: cross-hatching in box 5."));
    // This cell is still empty, so J has no typed digit to judge and has to say what is missing.
    ClickCell(0, 8);
    QTest::keyClick(Form, Qt::Key_J);
    EXPECT_EQ(Message(), QStringLiteral("Type a digit in row 9, column 1 first."));
}

// Where the eleven rules stop, N offers the advanced rules, and a second N
// takes them.
TEST_F(MainWindowTest, TheNudgeTakesTheAdvancedRulesAtItsSecondPress)
{
    const TFixture* fish = FixtureOf(TRuleId::XWing);
    ASSERT_TRUE(fish);
    Form->LoadSudoku(1);
    // The fixture's digits are set in candidate mode and the advanced rules are left off, so the
    // first N can find nothing with the basic rules and has to make the offer.
    Form->Sudoku().LoadDigits(MasksOf(fish->Cells), /*Candidates=*/true);
    HideMessage();
    QTest::keyClick(Form, Qt::Key_N);
    EXPECT_TRUE(Message().contains(QStringLiteral("Press N again"))) << Message().toStdString();
    QTest::keyClick(Form, Qt::Key_N);
    WaitForCounts(); // the advanced rules search off the window's thread
    EXPECT_TRUE(Form->Driver().AdvancedRules());
    EXPECT_TRUE(Message().startsWith(QStringLiteral("Look for an X-Wing on "))) << Message().toStdString();
}

// A step of an advanced rule says its move and its rule, not its reasons:
// a forcing chain's whole sentence would take minutes to hear.
TEST_F(MainWindowTest, AnAdvancedStepSaysItsMoveAndRuleOnly)
{
    for (const TRuleId rule : {TRuleId::XWing, TRuleId::CellForcingChain}) {
        const TFixture* fixture = FixtureOf(rule);
        ASSERT_TRUE(fixture);
        Form->LoadSudoku(1);
        Form->Sudoku().LoadDigits(MasksOf(fixture->Cells), /*Candidates=*/true);
        // With the rules switched on beforehand, one press of S makes the move. The search runs
        // off the window's thread, so the last rule and the spoken text may be read only after the
        // wait.
        Form->Driver().SetAdvancedRules(true);
        QTest::keyClick(Form, Qt::Key_S);
        WaitForCounts();
        ASSERT_EQ(Form->Driver().LastRule, rule);
        // The expected text is built with ShortSentence from the move just made, and the
        // comparison is for the whole text, so a reason added behind it would fail the test.
        EXPECT_EQ(Form->Announcer().Text(),
                  QString::fromStdString("Step: " + ShortSentence(rule, Form->Sudoku().LastMove())));
    }
}

// Ctrl+L: the walk through a forcing chain's branches goes on at the next
// branch, and says so when there is none.
TEST_F(MainWindowTest, CtrlLWalksOnToTheNextBranch)
{
    const TFixture* forcing = FixtureOf(TRuleId::CellForcingChain);
    ASSERT_TRUE(forcing);
    Form->LoadSudoku(1);
    // Tried first on a grid without a hint, where there is nothing to walk through. The answer has
    // to explain how to get there instead of keeping silent.
    QTest::keyClick(Form, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Form->Announcer().Text(), QStringLiteral("No branches to walk. Press H twice on a forcing chain's hint."));
    Form->Sudoku().LoadDigits(MasksOf(forcing->Cells), /*Candidates=*/true);
    Form->Driver().SetAdvancedRules(true);
    HideMessage();
    QTest::keyClick(Form, Qt::Key_H);
    WaitForCounts();
    QTest::keyClick(Form, Qt::Key_H); // the words
    // The texts looked for break off after the branch's number, so whatever else the title says
    // about the steps shown does not matter here. One press of Ctrl+L has to take the walk from
    // branch 1 to branch 2, even if branch 1 would fill several pages.
    for (const char* branch : {"(branch 1 of 2", "(branch 2 of 2"}) {
        HideMessage();
        QTest::keyClick(Form, Qt::Key_L, Qt::ControlModifier);
        EXPECT_TRUE(Message().contains(QString::fromLatin1(branch))) << Message().toStdString();
    }
    QTest::keyClick(Form, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(Form->Announcer().Text(), QStringLiteral("That was the last branch. Press H to see the hint again."));
}

// H on a forcing chain says its conclusion first, and its reasons only
// while they stay short to hear; L tells the rest.
TEST_F(MainWindowTest, AForcingHintSaysItsConclusionFirstAndBriefly)
{
    int seen = 0;
    for (const TFixture& f : Fixtures) {
        // Just the two tiers of forcing rules are of interest; the fixtures of the other rules are
        // passed over.
        if (RuleEntry(f.Rule).Tier != TRuleTier::Forcing && RuleEntry(f.Rule).Tier != TRuleTier::NestedForcing)
            continue;
        SCOPED_TRACE(std::string(RuleName(f.Rule)));
        Form->LoadSudoku(1);
        Form->Sudoku().LoadDigits(MasksOf(f.Cells), /*Candidates=*/true);
        Form->Driver().SetAdvancedRules(true);
        HideMessage();
        QTest::keyClick(Form, Qt::Key_H);
        WaitForCounts();
        // The driver may find another rule first in a fixture's position, and such a case says
        // nothing about the rule meant. It is skipped, and the count at the end makes sure that at
        // least three cases were really checked and the loop did not pass by skipping.
        if (Form->Driver().LastRule != f.Rule)
            continue;
        ++seen;
        const QString said = Form->Announcer().Text();
        EXPECT_TRUE(said.startsWith(QString::fromStdString("Hint: " + ShortSentence(f.Rule, Form->Sudoku().LastMove()))))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral(" step by step."))) << said.toStdString();
        EXPECT_LE(said.size(), 400) << said.toStdString();
    }
    EXPECT_GE(seen, 3);
}

// A click on the words of a hint ends them and does what lies under it:
// a click on Step through them makes the step.
TEST_F(MainWindowTest, AClickThroughTheWordsActsOnWhatLiesUnderThem)
{
    Form->LoadSudoku(1);
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonHint"));
    Click(Form->Part<TBLButton>("ButtonHint")); // the words
    ASSERT_TRUE(Messages.Form()->isVisible());
    QWidget* step = Form->Part<TBLButton>("ButtonStep");
    // The click is meant for the Step button but is delivered to the pop-up that lies over it. The
    // button's middle is therefore turned into a point on the desktop and from there into the
    // pop-up's own coordinates.
    const QPoint at = step->mapToGlobal(step->rect().center());
    QTest::mouseClick(Messages.Form(), Qt::LeftButton, {}, Messages.Form()->mapFromGlobal(at));
    EXPECT_EQ(Form->Sudoku().Cells[5].Value(), 1) << "the step is made";
    EXPECT_TRUE(Messages.Form()->Fading()) << "and the words end";
    // Beside the window the click only ends them.
    Click(Form->Part<TBLButton>("ButtonHint"));
    Click(Form->Part<TBLButton>("ButtonHint"));
    const TCellMasks before = Form->Sudoku().CellMasks();
    // The point (-20, -20) lies above and to the left of the main window, where there is nothing
    // of it to press. The grid is compared before and after, so a click passed on to the wrong
    // place would show.
    QTest::mouseClick(Messages.Form(), Qt::LeftButton, {},
                      Messages.Form()->mapFromGlobal(Form->mapToGlobal(QPoint(-20, -20))));
    EXPECT_EQ(Form->Sudoku().CellMasks(), before);
}

// The cells of puzzle 1 and of its solution.
std::pair<std::string, std::string> PuzzleOneAndItsSolution()
{
    // Works on a grid of its own, so the window is not touched. Both strings have one character
    // for each cell in the same order, so one index finds a cell in the puzzle and in its
    // solution.
    TSudoku g;
    g.LoadPuzzle(1);
    SolveSudoku(g);
    return {std::string(Sudokus[1]), Cells(g)};
}

TEST_F(MainWindowTest, ASecondVerifyPointsAtTheChangeThatMadeTheMistake)
{
    // The wrong digit has to be one that only a later contradiction reveals; otherwise Verify
    // would report a plain conflict. It goes into the first empty cell, row 1, column 1 in puzzle
    // 1.
    const auto [puzzle, solution] = PuzzleOneAndItsSolution();
    // A wrong digit that clashes with nothing on sight, then three right ones.
    const int wrongCell = static_cast<int>(puzzle.find('0'));
    TSudoku probe;
    probe.LoadPuzzle(1);
    int wrong = 1;
    // Tries the digits from 1 up, leaves out the right one, and stops at the first that
    // MarkConflicts lets pass. In row 1, column 1 the digits 2, 4 and 7 are free on sight, so it
    // is the lowest of these that the solution does not have there.
    for (; wrong <= 9; ++wrong) {
        if (wrong == solution[static_cast<std::size_t>(wrongCell)] - '0')
            continue;
        probe.Cells[static_cast<std::size_t>(wrongCell)].Digits.SetSingle(wrong);
        if (!probe.MarkConflicts())
            break;
    }
    // The loop runs out at 10 when no digit fits the description. The test must not go on then,
    // since there would be no mistake for Verify to find.
    ASSERT_LE(wrong, 9);
    auto type = [&](int Cell, int Digit) {
        ClickCell(geometry::ColOf(Cell), geometry::RowOf(Cell));
        Click(Form->Part<TBLButton>(QStringLiteral("Button%1").arg(Digit).toLatin1().constData()));
    };
    type(wrongCell, wrong);
    // Takes the empty cells after the wrong one in order and fills the first three from the
    // solution. Together with the wrong digit that makes four changes, the number that the message
    // and the presses of Ctrl+Z below depend on.
    for (int cell = wrongCell + 1, typed = 0; typed < 3; ++cell)
        if (puzzle[static_cast<std::size_t>(cell)] == '0')
            type(cell, solution[static_cast<std::size_t>(cell)] - '0'), ++typed;
    // Moves the selection away from the typed cells. Verify has to bring it back to the wrong one,
    // and that could not be seen if the selection were already there.
    ClickCell(8, 8);

    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_EQ(Message(), QStringLiteral("You made a mistake somewhere.<br>Press Verify again to see where."));
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_EQ(Message(), QStringLiteral("Your digits could still be solved<br>until %1 went into row %2, column %3,<br>"
                                        "4 changes ago. Press Ctrl+Z 4 times<br>to go back there.")
                             .arg(wrong)
                             .arg(geometry::RowOf(wrongCell) + 1)
                             .arg(geometry::ColOf(wrongCell) + 1));
    EXPECT_EQ(Form->Sudoku().SelectedCell(), wrongCell) << "the arrow keys start there";
    EXPECT_EQ(Form->Sudoku().Cells[static_cast<std::size_t>(wrongCell)].ReasonDigits.Value(), wrong);
    // Goes through the solution's digits and counts "digit went" in the message: once for the
    // wrong digit and not at all for another. A message that gave away what belongs in the cell in
    // the same wording would fail here.
    for (char d : solution)
        ASSERT_EQ(Message().count(QString::number(d - '0') + QStringLiteral(" went")), d - '0' == wrong ? 1 : 0)
            << "no digit of the solution is shown";
    for (int n = 0; n < 4; ++n)
        QTest::keyClick(Form, Qt::Key_Z, Qt::ControlModifier);
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_EQ(Message(), QStringLiteral("So far, so good."));

    // A puzzle that came in without a solution.
    std::string none = puzzle;
    // A 1 in row 1, column 3 clashes with no given on sight, yet leaves puzzle 1 without a
    // solution. The mistake is then in what was pasted, so the second Verify has no change of the
    // player's to point at.
    none[2] = '1';
    QGuiApplication::clipboard()->setText(QString::fromStdString(none));
    QTest::keyClick(Form, Qt::Key_V, Qt::ControlModifier);
    WaitForCounts();
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_EQ(Message(), QStringLiteral("You made a mistake somewhere.<br>Press Verify again to see where."));
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_EQ(Message(), QStringLiteral("This Sudoku had no solution<br>when it was loaded."));
}

TEST_F(MainWindowTest, VerifyAlwaysAnswersAtTheSecondPress)
{
    // Too few values for the rules: a search answers, once asked.
    Form->ButtonClearAllClick();
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_EQ(Message(), QStringLiteral("I'm sorry, but I can't verify this<br>Sudoku without guessing.<br><br>"
                                        "Press Verify again for an answer<br>by search."));
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_EQ(Message(), QStringLiteral("So far, so good."));

    // 1..8 in row 1 and a 9 below its last cell: the row cannot be finished.
    for (int col = 0; col < 8; ++col) {
        ClickCell(col, 0);
        Click(Form->Part<TBLButton>(QStringLiteral("Button%1").arg(col + 1).toLatin1().constData()));
    }
    // The first eight cells of row 1 hold 1 to 8, so its last cell needs a 9. This 9 in row 2,
    // column 9 shares the column and the box with that cell and forbids it, although no digit
    // stands twice in a row, column or box.
    ClickCell(8, 1);
    Click(Form->Part<TBLButton>("Button9"));
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_EQ(Message(), QStringLiteral("You made a mistake somewhere.<br>Press Verify again to see where."));
    Click(Form->Part<TBLButton>("ButtonVerify"));
    // The 9 was the last change, so the wording differs from the case with several changes: "your
    // last change" and "once" in place of two numbers.
    EXPECT_EQ(Message(), QStringLiteral("Your digits could still be solved<br>until 9 went into row 2, column 9,<br>"
                                        "your last change. Press Ctrl+Z once<br>to go back there."));

    // The puzzle the rules cannot finish: the advanced rules first, then the search.
    Form->LoadSudoku(46);
    SolveSudoku(Form->Sudoku());
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_TRUE(Message().endsWith(QStringLiteral("Press Verify again to try<br>the advanced rules.")));
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_EQ(Message(), QStringLiteral("So far, so good."));
}

TEST_F(MainWindowTest, SolveRepaintsAfterEveryHintAndStep)
{
    TGame copy = TGame::CreateCopy(Form->Sudoku(), Form->Driver());
    // The copy is solved with the same driver settings to learn how many hints and steps there
    // are, and the window's own grid stays unsolved for the press that follows.
    const int calls = HintsAndSteps(copy);
    const int paints = Form->GridPaints();
    Click(Form->Part<TBLButton>("ButtonSolve"));
    EXPECT_EQ(Form->GridPaints() - paints, calls + 1) << "one per hint and step, and the last one";
}

TEST_F(MainWindowTest, TheAdvancedRulesSearchOffTheWindowsThread)
{
    // A puzzle the eleven rules do not finish, with the advanced rules on.
    const std::string expert = "2....8.......1.....4..5.9..92...1..85...7.1...3.....5.........38..74..1..572...8.";
    // Pasting starts a count of the solutions, whose answer has to be in before the test looks at
    // Counting() for its own search. The advanced rules are switched on last because loading a
    // puzzle switches them off.
    const auto load = [&] {
        Form->PasteText(QByteArray::fromStdString(expert));
        WaitForCounts();
        HideMessage();
        Form->Driver().SetAdvancedRules(true);
    };
    load();
    const TCellMasks start = Form->Sudoku().CellMasks();

    // Hint: the window goes on at once; the hint comes with the events.
    Click(Form->Part<TBLButton>("ButtonHint"));
    // Checked right after the click, before events run again: the search must be under way and no
    // hint on the grid yet. WaitForCounts then lets the answer in, and the hint appears without a
    // digit having changed.
    EXPECT_TRUE(Form->Counting());
    EXPECT_EQ(Form->Sudoku().HintCell(), -1) << "nothing shown before the search answers";
    WaitForCounts();
    EXPECT_GE(Form->Sudoku().HintCell(), 0);
    EXPECT_EQ(Form->Sudoku().CellMasks(), start);
    // A change of the grid while the search runs: its answer never shows.
    ClickCell(1, 0);
    Click(Form->Part<TBLButton>("ButtonStep"));
    // The digit is typed while the Step still searches, and the masks are read right after it.
    // They are what the grid must still hold once the stopped search has ended on its thread.
    const TCellMasks typed = [&] {
        QTest::keyClick(Form, Qt::Key_1);
        return Form->Sudoku().CellMasks();
    }();
    // The change alone stops the search as far as the window is concerned, without a wait. Its
    // thread may still be running, which is why the next line waits for it before the grid is
    // compared.
    EXPECT_FALSE(Form->Counting());
    WaitForStoppedSearches();
    EXPECT_EQ(Form->Sudoku().CellMasks(), typed) << "the step searched before the digit was not made";
    Form->Undo();
    EXPECT_EQ(Form->Sudoku().CellMasks(), start);

    // Solve: one repaint per hint and per step and one at the end, as the
    // loop on the window's thread would; then one step of the history.
    TGame copy = TGame::CreateCopy(Form->Sudoku(), Form->Driver());
    // Solved on this thread with the same digits and the same advanced rules. It gives both the
    // number of repaints to expect and the final grid that the off-thread Solve has to reach.
    const int calls = HintsAndSteps(copy);
    int paints = Form->GridPaints();
    Click(Form->Part<TBLButton>("ButtonSolve"));
    EXPECT_TRUE(Form->Solving());
    // Reading the message waits for the search to end and lets its steps reach the window. That is
    // why Solving() is true just before this line and false just after it.
    EXPECT_EQ(Message(), QStringLiteral("Sudoku successfully solved."));
    EXPECT_FALSE(Form->Solving());
    EXPECT_EQ(Form->GridPaints() - paints, calls + 1) << "one per hint and step, and the last one";
    EXPECT_EQ(Form->Sudoku().CellMasks(), copy.Grid.CellMasks());
    HideMessage();
    Form->Undo();
    EXPECT_EQ(Form->Sudoku().CellMasks(), start) << "the whole Solve is one step";

    // Escape stops it after its last step: no hint left on the grid, nothing
    // more comes, and the steps made are one step of the history.
    paints = Form->GridPaints();
    Click(Form->Part<TBLButton>("ButtonSolve"));
    // Nine repaints stand for hints and steps that have really been shown, so the grid has moved
    // on from the start when Escape comes. The check after the loop makes sure that the Solve has
    // not already finished, in which case Escape would have nothing to stop.
    for (QDeadlineTimer deadline(SearchBound); Form->GridPaints() - paints < 9 && !deadline.hasExpired();)
        QTest::qWait(1);
    ASSERT_TRUE(Form->Solving());
    QTest::keyClick(Form, Qt::Key_Escape);
    EXPECT_FALSE(Form->Solving());
    EXPECT_EQ(Form->Sudoku().HintCell(), -1);
    const TCellMasks stopped = Form->Sudoku().CellMasks();
    EXPECT_NE(stopped, start);
    // The grid is compared a second time after the stopped thread has ended. The first look shows
    // that Escape took effect, the second that no late step slipped in.
    WaitForStoppedSearches();
    EXPECT_EQ(Form->Sudoku().CellMasks(), stopped);
    EXPECT_EQ(Message(), QString());
    Form->Undo();
    EXPECT_EQ(Form->Sudoku().CellMasks(), start);
    // Ctrl+Z during a Solve: it stops, and its steps are undone at once.
    paints = Form->GridPaints();
    Click(Form->Part<TBLButton>("ButtonSolve"));
    // Fewer repaints than before Escape, since one Undo has to do both things here: stop the Solve
    // and take its steps back. The grid must then be at the start at once, without a second press.
    for (QDeadlineTimer deadline(SearchBound); Form->GridPaints() - paints < 4 && !deadline.hasExpired();)
        QTest::qWait(1);
    Form->Undo();
    EXPECT_FALSE(Form->Solving());
    EXPECT_EQ(Form->Sudoku().CellMasks(), start);

    // Verify with the advanced rules: answered from off the window's thread.
    Click(Form->Part<TBLButton>("ButtonVerify"));
    EXPECT_TRUE(Form->Counting());
    EXPECT_EQ(Message(), QStringLiteral("So far, so good."));
}

TEST_F(MainWindowTest, ClosingTheWindowDuringASearchEndsItCleanly)
{
    // The window goes while an advanced Solve searches on its thread, and
    // once while a stopped one still ends beside a new one. The job's thread
    // must be joined before what it writes is freed (the sanitizer build
    // sees it otherwise).
    const std::string easterMonster =
        "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1";
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "Solve, Escape, Solve, close" : "Solve, close");
        Form->PasteText(QByteArray::fromStdString(easterMonster));
        WaitForCounts();
        HideMessage();
        Form->Driver().SetAdvancedRules(true);
        Click(Form->Part<TBLButton>("ButtonSolve"));
        // Escape leaves the first search ending on its thread while the second Solve starts beside
        // it. Deleting the window then has to deal with both at once, which the simple round does
        // not show.
        if (again) {
            QTest::keyClick(Form, Qt::Key_Escape);
            Click(Form->Part<TBLButton>("ButtonSolve"));
        }
        ASSERT_TRUE(Form->Solving());
        // Gives the thread a moment to get into its search, so that the window is not deleted
        // before the work has properly begun.
        QTest::qWait(20);
        delete Form;
        // A new window has to take the place of the deleted one, for the next round and for
        // TearDown, which deletes Form again. It is neither shown nor given the panels, as nothing
        // here needs them.
        Form = new TMainForm(Accessibility, Messages);
    }
}

TEST_F(MainWindowTest, TheRestorePointComesBackAsOftenAsAsked)
{
    // Starts with the empty grid, number 0, since a restore point without digits and without a
    // puzzle number must work as well. Its label comes back empty and its grid as 81 dots.
    Form->LoadSudoku(0);
    Click(Form->Part<TBLButton>("ButtonSave"));
    EXPECT_TRUE(Form->Part<TBLButton>("ButtonRestore")->isEnabled());
    // "Restore point created." is 22 characters long. The message goes on with a note, which is of
    // no interest here.
    EXPECT_EQ(Message().left(22), QStringLiteral("Restore point created."));
    Form->LoadSudoku(5);
    Click(Form->Part<TBLButton>("ButtonRestore"));
    EXPECT_EQ(Message(), QStringLiteral("Sudoku successfully restored"));
    EXPECT_EQ(Form->Part<TBLTextLabel>("NumberLabel")->Caption(), QString());
    EXPECT_EQ(GridText(), std::string(81, '.'));

    // Puzzle 7 in candidate mode with a selected cell.
    Form->LoadSudoku(7);
    // The hint puts marks on the grid before the steps to candidate mode begin. What is saved
    // afterwards is the digits, the phase and the number; the selection made just before the save
    // is expected not to come back.
    Form->ButtonHintClick();
    ASSERT_NO_FATAL_FAILURE(StepToCandidates());
    ClickCell(0, 0);
    const std::string saved = GridText();
    Click(Form->Part<TBLButton>("ButtonSave"));
    // Solving and then loading puzzle 3 changes the digits, the phase and the number, so Restore
    // has to bring back each of them. The loop restores twice, which would fail if the restore
    // point were used up by the first time.
    Form->ButtonSolveClick();
    Form->LoadSudoku(3);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Click(Form->Part<TBLButton>("ButtonRestore"));
        EXPECT_EQ(GridText(), saved);
        EXPECT_TRUE(Form->Sudoku().CandidateMode);
        EXPECT_EQ(Form->SudokuNumber(), 7);
        EXPECT_EQ(Form->Part<TBLTextLabel>("NumberLabel")->Caption(), QStringLiteral("Sudoku #7"));
        EXPECT_FALSE(DigitPadEnabled()) << "until a cell is chosen with the mouse";
    }
    SavePicture(Screen(), "main-candidates-restored");
}

TEST_F(MainWindowTest, ResetAndClear)
{
    Form->LoadSudoku(12);
    // One step makes the grid differ from the puzzle before it is reset. A freshly loaded puzzle
    // 12 is the measure, cell by cell, and the number has to stay at 12, whereas Clear sets it to
    // 0 and empties the label.
    Form->ButtonStepClick();
    Form->ButtonResetClick();
    EXPECT_EQ(Form->SudokuNumber(), 12);
    TSudoku fresh;
    fresh.LoadPuzzle(12);
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(Form->Sudoku().Cells[i].Digits.Text().View(), fresh.Cells[i].Digits.Text().View());
    Click(Form->Part<TBLButton>("ButtonClearAll"));
    EXPECT_EQ(Form->SudokuNumber(), 0);
    EXPECT_EQ(Form->Part<TBLTextLabel>("NumberLabel")->Caption(), QString());
}

// The focused control: counts the keys that reach it (modifier keys aside).
struct TKeySpy : QWidget {
    int Seen = 0;
    void keyPressEvent(QKeyEvent* Event) override
    {
        // QTest sends the modifier keys as presses of their own when a click has modifiers.
        // Counting them would make Ctrl+H look like a key that got through, although H itself was
        // handled.
        const int k = Event->key();
        Seen += k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Shift;
    }
};

TEST_F(MainWindowTest, TheKeyTable)
{
    // The spy is a window of its own and no part of the main window. A key sent to it that still
    // takes effect on the grid shows that the key table works across the application, wherever the
    // focus is.
    TKeySpy spy;
    spy.setFocusPolicy(Qt::StrongFocus);
    spy.show();
    // Returns true when the key did not arrive at the spy, which means that the key table took it.
    // The count is compared with its value just before, so earlier keys do not matter.
    auto press = [&](Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) {
        const int seen = spy.Seen;
        QTest::keyClick(&spy, Key, Modifiers);
        return spy.Seen == seen; // handled by the key table
    };

    // Without a selection: digits and C go on, arrows are handled anyway.
    EXPECT_FALSE(press(Qt::Key_5));
    EXPECT_FALSE(press(Qt::Key_C));
    const int paints = Form->GridPaints();
    EXPECT_TRUE(press(Qt::Key_Left));
    EXPECT_EQ(Form->GridPaints(), paints + 1) << "and repainted";
    EXPECT_FALSE(press(Qt::Key_X));
    EXPECT_FALSE(press(Qt::Key_0));

    ClickCell(0, 0);
    EXPECT_TRUE(press(Qt::Key_5));
    EXPECT_EQ(Form->Sudoku().Cell(0, 0).Value(), 5);
    EXPECT_TRUE(press(Qt::Key_5, Qt::KeypadModifier)) << "the keypad's 5 toggles it off again";
    EXPECT_EQ(Form->Sudoku().Cell(0, 0).Digits.Count(), 0);
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_EQ(Form->Sudoku().SelCol(), 1);
    EXPECT_TRUE(press(Qt::Key_7));
    EXPECT_TRUE(press(Qt::Key_C));
    EXPECT_EQ(Form->Sudoku().Cell(1, 0).Digits.Count(), 0);

    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier},
                                    Qt::KeyboardModifiers{Qt::AltModifier}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
        // Loaded anew for each modifier because the S of the round before has already placed the 1
        // in row 1, column 6. H and S must do the same with Ctrl, Alt or Shift held as without.
        Form->LoadSudoku(1);
        EXPECT_TRUE(press(Qt::Key_H, m));
        EXPECT_EQ(Form->Sudoku().Cell(5, 0).HintDigit, 1) << "a hint: 1 to r1c6";
        EXPECT_TRUE(press(Qt::Key_S, m));
        EXPECT_EQ(Form->Sudoku().Cell(5, 0).Value(), 1) << "and its step";
    }

    // H reaches Hint also while a message or the Select window has the keys.
    Form->LoadSudoku(46);
    SolveSudoku(Form->Sudoku());
    HideMessage();
    QTest::keyClick(Form, Qt::Key_H);
    ASSERT_TRUE(Messages.Form()->isVisible());
    Messages.Form()->activateWindow();
    QTest::keyClick(Messages.Form(), Qt::Key_H);
    EXPECT_FALSE(Messages.Form()->Fading()) << "H does not close the message: it shows a new one";
    EXPECT_TRUE(Message().startsWith(QStringLiteral("I'm sorry, but I can't give you")));
}

TEST_F(MainWindowTest, DigitKeysGoByTheKeyNotTheCharacter)
{
    TKeySpy spy;
    spy.setFocusPolicy(Qt::StrongFocus);
    spy.show();
    // X11 keycodes: the digit row starts at 10, the keypad's 1, 3 and 4
    // are 87, 89 and 83.
    struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        unsigned Keycode;
        const char* Text;
        // A digit expected is checked twice below: the cell holds exactly one digit, and it is
        // this one. For 0 the cell has to stay empty.
        int Digit; // toggled in r1c1, 0 for none
    } const cases[] = {
        {"US: Shift+3 types #", Qt::Key_NumberSign, Qt::ShiftModifier, 12, "#", 3},
        {"US: Shift+9 types (", Qt::Key_ParenLeft, Qt::ShiftModifier, 18, "(", 9},
        {"French: the 1 key unshifted types &", Qt::Key_Ampersand, {}, 10, "&", 1},
        {"French: the 2 key unshifted types \u00e9", Qt::Key_Eacute, {}, 11, "\u00e9", 2},
        {"French: the 1 key shifted types 1", Qt::Key_1, Qt::ShiftModifier, 10, "1", 1},
        {"French: Ctrl on the 7 key", Qt::Key_Egrave, Qt::ControlModifier, 16, "", 7},
        {"keypad: Shift+3 types Page Down", Qt::Key_PageDown, Qt::KeypadModifier | Qt::ShiftModifier, 89, "", 3},
        {"keypad without Num Lock: End is its 1", Qt::Key_End, Qt::KeypadModifier, 87, "", 1},
        {"a letter is no digit", Qt::Key_A, {}, 38, "a", 0},
        {"a key without a keycode", Qt::Key_Ampersand, {}, 0, "&", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->LoadSudoku(1);
        ClickCell(0, 0);
        // The event is built by hand because it must carry a keycode, which a simulated key click
        // does not set. The digit follows from the code and not from the character: 12 is the
        // third key of the row that starts at 10, so Shift with it still gives 3, though the text
        // is "#".
        QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers, c.Keycode, 0, 0, QString::fromUtf8(c.Text));
        QApplication::sendEvent(&spy, &press);
        const TDigits& digits = Form->Sudoku().Cell(0, 0).Digits;
        EXPECT_EQ(digits.Count(), c.Digit ? 1 : 0);
        if (c.Digit) {
            EXPECT_TRUE(digits.Contains(c.Digit));
        }
    }

    // Without Num Lock the keypad's 4 is an arrow, and stays one.
    ClickCell(3, 3);
    // Keycode 83 is the keypad's 4, but the key it reports is Left. The arrow wins here, and the
    // selection goes from the fourth column to the third, from index 3 to 2.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::KeypadModifier, 83, 0, 0);
    QApplication::sendEvent(&spy, &left);
    EXPECT_EQ(Form->Sudoku().SelCol(), 2);
}

TEST_F(MainWindowTest, PasteLoadsThePuzzleOnTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Makes a restore point from puzzle 1 and then selects a cell. The paste must leave the first
    // alone, so RestoreNumber() stays 1, and drop the second, so the digit pad is disabled again.
    Form->ButtonSaveClick();
    ClickCell(0, 0);
    ASSERT_TRUE(DigitPadEnabled());
    HideMessage();

    // Puzzle 12 as a drawn grid with dots.
    std::string grid;
    // Builds rows such as "| . 8 . | . . 4 | . . . |" with a ruled line before rows 1, 4 and 7.
    // The reader has to take just the digits and dots out of it and pass over the frame.
    for (int r = 0; r < 9; ++r) {
        if (r % 3 == 0)
            grid += "+-------+-------+-------+\n";
        for (int c = 0; c < 9; ++c) {
            grid += c % 3 == 0 ? "| " : "";
            const char ch = Sudokus[12][static_cast<std::size_t>(9 * r + c)];
            grid += ch == '0' ? '.' : ch;
            grid += ' ';
        }
        grid += "|\n";
    }
    clipboard->setText(QString::fromStdString(grid));
    QTest::keyClick(Form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cells(Form->Sudoku()), Sudokus[12]);
    EXPECT_EQ(Form->SudokuNumber(), 0);
    EXPECT_EQ(Form->Part<TBLTextLabel>("NumberLabel")->Caption(), QStringLiteral("Your Sudoku"));
    EXPECT_FALSE(Form->Sudoku().CandidateMode);
    EXPECT_EQ(Form->Sudoku().SelCol(), -1);
    EXPECT_FALSE(DigitPadEnabled());
    EXPECT_EQ(Form->RestoreNumber(), 1) << "the restore point is left alone";
    EXPECT_EQ(Message(), QString());

    // Shift+Insert while the Select window is open.
    clipboard->setText(QString::fromLatin1(Sudokus[3].data(), 81));
    Click(Form->Part<TBLButton>("ButtonNew"));
    ASSERT_TRUE(Select->isVisible());
    // The key goes to the Select window and not to the main window, yet the puzzle must be loaded
    // into the main window's grid.
    QTest::keyClick(Select, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Cells(Form->Sudoku()), Sudokus[3]);

    // Text that is no puzzle, an empty clipboard, a picture: a message, nothing else.
    const std::string before = Cells(Form->Sudoku());
    const QString noSudoku = QStringLiteral("The clipboard holds no Sudoku.<br>");
    const QString forms = QStringLiteral("Copy 81 digits, 0 or . for an empty field.");
    // Text with a wrong character gets a reason that names the cell and the character. A clipboard
    // without text, cleared or holding a picture, has no such place to name and gets the general
    // description of what can be pasted.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        if (k == 0)
            clipboard->setText(QStringLiteral("Hello"));
        else if (k == 1)
            clipboard->clear();
        else
            clipboard->setImage(QImage(4, 4, QImage::Format_RGB32));
        HideMessage();
        QTest::keyClick(Form, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Message(), noSudoku + (k == 0 ? QStringLiteral("Cell 1: 'H' is not a digit.") : forms));
        EXPECT_EQ(Cells(Form->Sudoku()), before);
    }

    // A grid with a conflict loads as it is; Hint then says so.
    std::string conflict(Sudokus[1]);
    // Puts a 5 in row 1, column 1, in the same row as the given 5 in column 4. The paste is taken
    // as it is, without leaving out the clashing digit, and the conflict is marked in both cells.
    conflict[0] = '5';
    clipboard->setText(QString::fromStdString(conflict));
    QTest::keyClick(Form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cells(Form->Sudoku()), conflict);
    EXPECT_EQ(Message(), QStringLiteral("This Sudoku has no solution.<br>Check the digits you copied."));
    // Both 5s of row 1 are red at once, as after typing them.
    EXPECT_TRUE(Form->Sudoku().Cell(0, 0).ConflictDigits.Contains(5));
    EXPECT_TRUE(Form->Sudoku().Cell(3, 0).ConflictDigits.Contains(5));
    const QImage pasted = Grab(*Form->Part<TGridView>("FieldPaintBox"));
    // The first area is the cell in column 1 and the second the one in column 4, whose left edge
    // is at 3 * 50 = 150. More than 20 red pixels rule out a few stray ones, without tying the
    // test to the exact shape of the font's digit.
    EXPECT_GT(RedPixels(pasted, QRect(0, 0, 50, 50)), 20) << "r1c1's 5 in red";
    EXPECT_GT(RedPixels(pasted, QRect(150, 0, 50, 50)), 20) << "r1c4's 5 in red";
    HideMessage();
    Click(Form->Part<TBLButton>("ButtonHint"));
    EXPECT_TRUE(Message().startsWith(QStringLiteral("This Sudoku can't be solved")));

    // Ctrl+Alt+V is no paste.
    clipboard->setText(QString::fromLatin1(Sudokus[5].data(), 81));
    QTest::keyClick(Form, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Cells(Form->Sudoku()), conflict);
}

// What one step of the history restores.
struct TSeen {
    // Cells is the text from GridText, so candidates count as well as values. The defaulted
    // comparison covers the four fields together: an undo that brought back the digits but not the
    // label or the phase would be noticed.
    std::string Cells;
    bool Candidates = false;
    int Number = 0;
    QString Label;
    bool operator==(const TSeen&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TSeen& S)
{
    // GoogleTest finds this operator when a comparison fails and prints the two states with it;
    // without it the message would show raw bytes.
    return Out << S.Cells << (S.Candidates ? " candidates" : "") << " #" << S.Number << " " << S.Label.toStdString();
}

TEST_F(MainWindowTest, UndoAndRedoTakeEachActionBackAndForth)
{
    auto seen = [&] {
        return TSeen{GridText(), Form->Sudoku().CandidateMode, Form->SudokuNumber(), Form->Part<TBLTextLabel>("NumberLabel")->Caption()};
    };
    auto key = [&](Qt::Key Key, Qt::KeyboardModifiers Modifiers = {}) { QTest::keyClick(Form, Key, Modifiers); };
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct TAction {
        const char* Name;
        std::function<void()> Do;
        bool Step; // one step of the history, or none
    };
    // The actions build on one another and their order matters: the field cleared is the one just
    // typed into, Restore needs the restore point set before it, and it comes after a Solve so
    // that there is something to bring back. Step says whether the action may add to the history.
    const TAction actions[] = {
        {"a digit typed", [&] { ClickCell(1, 0); key(Qt::Key_4); }, true},
        {"a cell selected", [&] { ClickCell(2, 0); }, false},
        {"the field cleared", [&] { ClickCell(1, 0); Click(Form->Part<TBLButton>("ButtonClear")); }, true},
        {"Hint", [&] { Click(Form->Part<TBLButton>("ButtonHint")); }, false},
        {"Step", [&] { Click(Form->Part<TBLButton>("ButtonStep")); }, true},
        {"Verify", [&] { Click(Form->Part<TBLButton>("ButtonVerify")); }, false},
        {"Set restore point", [&] { Click(Form->Part<TBLButton>("ButtonSave")); }, false},
        {"Solve, all its moves", [&] { Click(Form->Part<TBLButton>("ButtonSolve")); }, true},
        {"Restore Sudoku", [&] { Click(Form->Part<TBLButton>("ButtonRestore")); }, true},
        {"Clear Sudoku", [&] { Click(Form->Part<TBLButton>("ButtonClearAll")); }, true},
        {"a puzzle from the Select window", [&] { Click(Form->Part<TBLButton>("ButtonNew")); Click(Select->Tile(12)); }, true},
        {"a paste", [&] { clipboard->setText(QString::fromLatin1(Sudokus[3].data(), 81)); key(Qt::Key_V, Qt::ControlModifier); },
         true},
    };
    for (const TAction& a : actions) {
        SCOPED_TRACE(a.Name);
        const TSeen before = seen();
        const int steps = Form->UndoSteps();
        a.Do();
        HideMessage();
        const TSeen after = seen();
        // Checked for both kinds of action: a Hint, a Verify, a selection or a new restore point
        // must leave the number of steps as it is, and even a Solve with its many moves may add
        // just one.
        ASSERT_EQ(Form->UndoSteps(), steps + (a.Step ? 1 : 0));
        if (!a.Step)
            continue;
        EXPECT_NE(after, before);
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(seen(), before) << "undone";
        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(seen(), after) << "redone";
        // After the first undo and redo the action is taken back once more and redone with the
        // other key. The grid thus ends as the action left it, and the next action in the list
        // starts from there.
        key(Qt::Key_Z, Qt::ControlModifier);
        key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        EXPECT_EQ(seen(), after) << "redone by Ctrl+Shift+Z";
        EXPECT_EQ(Form->UndoSteps(), steps + 1);
        EXPECT_EQ(Form->RedoSteps(), 0);
    }

    // Back to the start, step by step; then nothing more to undo.
    for (int n = 0; n < TMainForm::UndoLimit && Form->UndoSteps() > 0; ++n)
        key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Form->UndoSteps(), 0);
    Form->LoadSudoku(1);
    const TSeen start = seen();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(seen(), start) << "nothing to undo: nothing happens";

    // A change after an undo drops the steps that could be redone; the
    // selection stays where it was, with the hint's marks gone.
    ClickCell(1, 0);
    key(Qt::Key_4);
    ClickCell(2, 0);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Form->Sudoku().SelCol(), 2);
    EXPECT_EQ(Form->Announcer().Text(), QStringLiteral("Undone: row 1, column 2: empty")) << "for a screen reader";
    EXPECT_EQ(Form->RedoSteps(), 1);
    // Typed into row 1, column 3, the cell that stayed selected through the undo. The new change
    // has to throw away the 4 that could have been redone, so Ctrl+Y does nothing and row 1 begins
    // with two empty cells and the 7.
    key(Qt::Key_7);
    EXPECT_EQ(Form->RedoSteps(), 0);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(GridText().substr(0, 4), "..7,") << "nothing redone";

    // At least 1000 steps back.
    for (int n = 0; n < TMainForm::UndoLimit + 5; ++n)
        key(Qt::Key_7);
    EXPECT_EQ(Form->UndoSteps(), TMainForm::UndoLimit);
}

TEST_F(MainWindowTest, CopyPutsThePositionOnTheClipboardAndPasteTakesItBack)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QTest::keyClick(Form, Qt::Key_Insert, Qt::ControlModifier);
    std::string line(Sudokus[1]);
    // The copied line uses dots for empty cells where the built-in puzzles have zeros, and it ends
    // with a line break. Otherwise it is the puzzle's own 81 characters.
    std::replace(line.begin(), line.end(), '0', '.');
    EXPECT_EQ(clipboard->text().toStdString(), line + "\n");
    QTest::keyClick(Form, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdString(), line + "\n") << "Ctrl+C is no copy key";

    // In candidate mode a pencil-mark grid, which pastes back in candidate mode.
    ASSERT_NO_FATAL_FAILURE(StepToCandidates(/*ByClick=*/true));
    // One more step after the switch, so that the candidates are not simply those the givens leave
    // and the paste has to bring back the player's progress. Puzzle 2 is loaded in between so that
    // the paste has something to change.
    Click(Form->Part<TBLButton>("ButtonStep"));
    const std::string digits = GridText();
    QTest::keyClick(Form, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(clipboard->text().contains(QStringLiteral(" | ")));
    Form->LoadSudoku(2);
    QTest::keyClick(Form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(GridText(), digits);
    EXPECT_TRUE(Form->Sudoku().CandidateMode);
    EXPECT_EQ(Form->Part<TBLTextLabel>("NumberLabel")->Caption(), QStringLiteral("Your Sudoku"));

    // A malformed grid: the clipboard message, and nothing changes.
    QString broken = clipboard->text();
    // Puts an extra 1 behind the first bar, which gives that row one entry too many. The paste
    // must refuse the whole text rather than take the part that can be read.
    broken.replace(broken.indexOf(QLatin1Char('|')), 1, QStringLiteral("| 1"));
    clipboard->setText(broken);
    HideMessage();
    QTest::keyClick(Form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Message().startsWith(QStringLiteral("The clipboard holds no Sudoku.")));
    EXPECT_EQ(GridText(), digits);
}

// A candidate line, as HoDoKu copies a position, pastes in candidate mode with
// the digits of every cell; a broken one says where and changes nothing.
TEST_F(MainWindowTest, ACandidateLinePastesWithItsCandidates)
{
    ASSERT_NO_FATAL_FAILURE(StepToCandidates());
    Form->ButtonStepClick();
    const TCellMasks cells = Form->Sudoku().CellMasks();
    const std::string digits = GridText();
    Form->LoadSudoku(2);
    ASSERT_FALSE(Form->Sudoku().CandidateMode);
    HideMessage();
    // The line is given an ending of carriage return and line feed, as text from another program
    // may have. It must be read as if it ended after its last candidate.
    Form->PasteText(QByteArray::fromStdString(test::CandidateLine(cells) + "\r\n"));
    EXPECT_TRUE(Form->Sudoku().CandidateMode);
    EXPECT_EQ(Form->Sudoku().CellMasks(), cells);
    EXPECT_EQ(GridText(), digits);
    EXPECT_EQ(Form->Part<TBLTextLabel>("NumberLabel")->Caption(), QStringLiteral("Your Sudoku"));
    EXPECT_EQ(Message(), QString()) << "one solution: nothing to tell";

    std::string broken = test::CandidateLine(cells);
    // The line has nine characters for each cell, 729 in all, so the last cell begins at 9 * 80 =
    // 720. Nine dots there leave row 9, column 9 without a candidate, and the message has to name
    // just that cell.
    broken.replace(9 * 80, 9, ".........");
    Form->PasteText(QByteArray::fromStdString(broken));
    EXPECT_EQ(Message(), QStringLiteral("The clipboard holds no Sudoku.<br>Row 9, column 9 has no candidate."));
    EXPECT_EQ(Form->Sudoku().CellMasks(), cells);
}

TEST_F(MainWindowTest, APastedPuzzleWithNoneOrManySolutionsIsToldAtOnce)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    std::string none(Sudokus[1]), many(Sudokus[1]);
    none[2] = '1'; // no conflict, but no solution either
    // Takes the digits out of four cells: row 1, column 4; row 2, columns 5 and 9; and row 4,
    // column 3. With these gone the puzzle has more than one solution, and the player has to be
    // told so.
    for (const int i : {3, 13, 17, 29})
        many[static_cast<std::size_t>(i)] = '0';
    const struct {
        std::string Text;
        QString Said;
    } cases[] = {
        {std::string(Sudokus[12]), QString()},
        {none, QStringLiteral("This Sudoku has no solution.<br>Check the digits you copied.")},
        {many, QStringLiteral("This Sudoku has more than one solution.<br>The hints stay sound, but no rule can<br>"
                              "decide between the solutions.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        HideMessage();
        clipboard->setText(QString::fromStdString(c.Text));
        QTest::keyClick(Form, Qt::Key_V, Qt::ControlModifier);
        // The grid is compared before the message is read, and so before the wait for the count:
        // the puzzle has to be on the grid right after the key, whatever the count will say.
        EXPECT_EQ(Cells(Form->Sudoku()), c.Text) << "loaded all the same";
        EXPECT_EQ(Message(), c.Said);
    }
}

// The accessibility events of a test, as (event, child) pairs.
std::vector<std::pair<QAccessible::Event, int>> AccessibleEvents;

bool Sent(QAccessible::Event Type, int Child)
{
    // The child is the cell's number, 9 * row + column, for events of a cell in the grid, and -1
    // for events of a widget as a whole. The list keeps growing, so a test clears it where an
    // earlier event of the same kind could be mistaken for a new one.
    return std::find(AccessibleEvents.begin(), AccessibleEvents.end(), std::pair{Type, Child}) != AccessibleEvents.end();
}

// A screen reader hears each button by its caption, on one line, and its
// tooltip as its description.
TEST_F(MainWindowTest, EachButtonIsHeardByItsCaption)
{
    const QList<TBLButton*> buttons = Form->findChildren<TBLButton*>();
    EXPECT_EQ(buttons.size(), 19) << "the pad's ten and the nine commands";
    for (const TBLButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        // The bar in a caption marks where the button breaks its text into two lines. Spoken, it
        // must be a space: "Set restore|point" is heard as "Set restore point".
        EXPECT_EQ(button->accessibleName(), QString(button->text()).replace(QLatin1Char('|'), QLatin1Char(' ')));
        EXPECT_EQ(button->accessibleDescription(), button->toolTip());
    }
    EXPECT_EQ(Form->Part<TBLButton>("ButtonClear")->toolTip(),
              QStringLiteral("Removes all digits from the currently selected Sudoku field"));
}

// Every window names a cell with the same words; the corners catch a row and
// a column taken for each other.
TEST(CellNameTest, NamesTheRowFirstAndStartsASentenceWithACapital)
{
    // A cell's number is 9 * row + column, counted from 0. 72 is 9 * 8 + 0, which is row 9, column
    // 1, while 8 is row 1, column 9; with the two mixed up each would get the other's name.
    const struct {
        int Cell;
        TNameStart Start;
        const char* Name;
    } cases[] = {
        {0, TNameStart::Lower, "row 1, column 1"},
        {8, TNameStart::Lower, "row 1, column 9"},
        {72, TNameStart::Capital, "Row 9, column 1"},
        {80, TNameStart::Capital, "Row 9, column 9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellName(c.Cell, c.Start), QLatin1String(c.Name)) << "cell " << c.Cell;
}

TEST_F(MainWindowTest, ScreenReadersReadTheGridAndTheMessages)
{
    // The observer writes to a list outside the test, since it stays installed after the test's
    // body has returned and the windows may still send events while TearDown deletes them. A local
    // list would be gone by then.
    Accessibility.SetObserver([](QAccessibleEvent* Event) { AccessibleEvents.emplace_back(Event->type(), Event->child()); });

    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Form->Part<TGridView>("FieldPaintBox"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    EXPECT_EQ(grid->childCount(), 81);
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("Sudoku grid, Sudoku #1, expert"));
    // No table interface: with one, Orca reads the whole row at each move to another row.
    EXPECT_EQ(grid->tableInterface(), nullptr);
    // The grid's children are its cells, row after row, so cell(2, 4) is child 22, row 3, column
    // 5. The row comes first here, the other way round from ClickCell(4, 2), which means the same
    // cell.
    auto cell = [grid](int Row, int Col) { return grid->child(Row * 9 + Col); };
    auto name = [cell](int Row, int Col) { return cell(Row, Col)->text(QAccessible::Name); };
    EXPECT_EQ(name(0, 3), QStringLiteral("Row 1, column 4: 5, given")) << "the puzzle gave it";
    EXPECT_EQ(name(0, 0), QStringLiteral("Row 1, column 1: empty"));
    EXPECT_EQ(cell(2, 4)->role(), QAccessible::Cell);
    EXPECT_EQ(grid->focusChild(), nullptr) << "no cell selected";

    // A click selects and focuses a cell; the arrows move the focus.
    ClickCell(4, 2);
    EXPECT_EQ(grid->focusChild(), cell(2, 4));
    EXPECT_EQ(name(2, 4), QStringLiteral("Row 3, column 5: 8, given, selected"));
    EXPECT_TRUE(Sent(QAccessible::Focus, 2 * 9 + 4));
    // Along the row the focused cell leaves out its row; into another row it names it.
    QTest::keyClick(Form, Qt::Key_Right);
    EXPECT_EQ(grid->focusChild(), cell(2, 5));
    EXPECT_TRUE(Sent(QAccessible::Focus, 2 * 9 + 5));
    EXPECT_TRUE(cell(2, 5)->state().focused);
    EXPECT_EQ(name(2, 5), QStringLiteral("column 6: 7, given, selected"));
    QTest::keyClick(Form, Qt::Key_Down);
    EXPECT_EQ(name(3, 5), QStringLiteral("Row 4, column 6: 6, given, selected"));
    EXPECT_EQ(name(2, 5), QStringLiteral("Row 3, column 6: 7, given")) << "the others keep their whole names";

    // Digit entry: candidates.
    ClickCell(0, 0);
    // Two digits typed into one cell do not replace each other but stand as candidates. Pressing 4
    // a second time takes it out again, and the single digit left is read as a value, without the
    // word "given".
    QTest::keyClick(Form, Qt::Key_2);
    QTest::keyClick(Form, Qt::Key_4);
    EXPECT_EQ(name(0, 0), QStringLiteral("Row 1, column 1: candidates 2, 4, selected"));
    EXPECT_TRUE(Sent(QAccessible::NameChanged, 0));
    // A digit the player typed is no given; typing over a given says so.
    QTest::keyClick(Form, Qt::Key_4);
    EXPECT_EQ(name(0, 0), QStringLiteral("Row 1, column 1: 2, selected"));
    ClickCell(3, 0);
    QTest::keyClick(Form, Qt::Key_5);
    EXPECT_EQ(Form->Announcer().Text(), QStringLiteral("given 5 changed to empty"));
    EXPECT_EQ(name(0, 3), QStringLiteral("column 4: empty, selected")) << "along row 1 from column 1";
    QTest::keyClick(Form, Qt::Key_5);
    EXPECT_EQ(name(0, 3), QStringLiteral("column 4: 5, given, selected")) << "back as the puzzle gave it";
    // The two undos take back the two presses of 5 in the given's cell. After them the 2 typed
    // earlier is still in row 1, column 1, and the lines that follow select that cell and empty
    // it.
    Form->Undo();
    Form->Undo();
    ClickCell(0, 0);
    QTest::keyClick(Form, Qt::Key_2);
    Click(Form->Part<TBLButton>("ButtonClear"));

    // A hint and its step.
    AccessibleEvents.clear();
    Click(Form->Part<TBLButton>("ButtonHint"));
    EXPECT_EQ(name(0, 5), QStringLiteral("Row 1, column 6: empty, hint: place 1"));
    EXPECT_TRUE(Sent(QAccessible::NameChanged, 5));
    Click(Form->Part<TBLButton>("ButtonStep"));
    EXPECT_EQ(name(0, 5), QStringLiteral("Row 1, column 6: 1"));

    // Conflicts and strikes.
    Form->LoadSudoku(1);
    TypeConflict(Form->Sudoku());
    Click(Form->Part<TBLButton>("ButtonHint"));
    EXPECT_EQ(name(0, 0), QStringLiteral("Row 1, column 1: 5, selected, in conflict"));
    Form->LoadSudoku(46);
    ASSERT_NO_FATAL_FAILURE(StepToCandidates());
    Form->ButtonHintClick(); // locked in a box: 1 struck in r6c7
    // Only the end of the name is compared, because the candidates before it depend on the steps
    // that led here. The words after the last comma tell the listener which candidate the hint
    // strikes.
    EXPECT_TRUE(name(5, 6).endsWith(QStringLiteral(", hint: remove 1"))) << name(5, 6).toStdString();

    // Buttons, the close box and the tiles.
    auto nameOf = [](QWidget* W) { return QAccessible::queryAccessibleInterface(W)->text(QAccessible::Name); };
    EXPECT_EQ(nameOf(Form->Part<TBLButton>("ButtonSave")), QStringLiteral("Set restore point"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Form->Part<TBLButton>("ButtonSave"))->text(QAccessible::Description),
              QStringLiteral("Saves the current Sudoku, so that it can be restored later"));
    EXPECT_EQ(nameOf(Form->Part<TBLButton>("ButtonClear")), QStringLiteral("Clear field"));
    EXPECT_EQ(nameOf(Form->Part<TBLCloseButton>("FCloseButton")), QStringLiteral("Close"));
    EXPECT_EQ(nameOf(Select->Tile(7)), QStringLiteral("Sudoku 7, medium"));
    EXPECT_EQ(Select->Tile(46)->toolTip(), QStringLiteral("Sudoku 46, advanced"));
    EXPECT_EQ(nameOf(Select->Tile(85)), QStringLiteral("Sudoku 85, expert"));
    // The grid's name says the grade of the built-in puzzle loaded, and of no other.
    Form->LoadSudoku(46);
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("Sudoku grid, Sudoku #46, advanced"));
    // The same 81 digits as puzzle 46, but pasted. The name must not carry a number or a grade
    // now, and undoing the paste has to bring both back.
    Form->PasteText(QByteArray(Sudokus[46].data(), 81));
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("Sudoku grid, Your Sudoku"));
    Form->Undo();
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("Sudoku grid, Sudoku #46, advanced"));
    HideMessage();

    // A message is announced, its markup removed.
    AccessibleEvents.clear();
    Form->ButtonSaveClick();
    TBLHumanMessageForm* m = Messages.Form();
    EXPECT_EQ(nameOf(m), QStringLiteral("Restore point created. Note: Only one restore point can be created. "
                                        "It is not saved to disk."));
    EXPECT_TRUE(Sent(QAccessible::Alert, -1));
}

TEST_F(MainWindowTest, AKeyboardUserReachesTheGridAndHearsEveryChange)
{
    Accessibility.SetObserver([](QAccessibleEvent* Event) { AccessibleEvents.emplace_back(Event->type(), Event->child()); });
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Form->Part<TGridView>("FieldPaintBox"));
    auto cell = [grid](int Row, int Col) { return grid->child(Row * 9 + Col); };
    const TSudoku& g = Form->Sudoku();
    auto said = [this] { return Form->Announcer().Text(); };

    // Only the focused grid reports a focused cell.
    ClickCell(4, 2);
    // The cell stays selected while a button gets the focus. The grid must then report no focused
    // cell, or a screen reader would be told of two places with the focus at once.
    Form->Part<TBLButton>("ButtonHint")->setFocus();
    EXPECT_EQ(grid->focusChild(), nullptr);
    EXPECT_FALSE(cell(2, 4)->state().focused);
    EXPECT_EQ(Form->Part<TGridView>("FieldPaintBox")->focusPolicy(), Qt::TabFocus) << "a click does not take the focus";

    // Tab into the grid without a selection selects a cell; with a hint shown, the hint's cell.
    Form->ButtonHintClick();
    EXPECT_TRUE(said().startsWith(QStringLiteral("Hint: r1c6 = 1. Box 2 needs a 1"))) << said().toStdString();
    ASSERT_LT(g.SelCol(), 0);
    // The reason given with setFocus makes this count as arriving with the Tab key. With a hint on
    // the grid the selection goes to the hint's cell, column 5 and row 0 counted from 0, so that
    // the listener starts where the next digit belongs.
    Form->Part<TGridView>("FieldPaintBox")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(std::pair(g.SelCol(), g.SelRow()), std::pair(5, 0));
    EXPECT_EQ(g.Cell(5, 0).HintDigit, 1) << "the hint stays";
    EXPECT_EQ(grid->focusChild(), cell(0, 5));
    QTest::keyClick(Form, Qt::Key_S);
    EXPECT_EQ(said(), QStringLiteral("Step: r1c6 = 1 (cross-hatching)."));
    EXPECT_LT(g.SelCol(), 0);
    // The step has dropped the selection, but the focused cell is remembered on its own. Without
    // that a screen reader would lose its place in the grid after each step.
    EXPECT_EQ(grid->focusChild(), cell(0, 5)) << "without a selection the focus stays on the cell";
    EXPECT_FALSE(cell(0, 5)->state().selected);
    QTest::keyClick(Form, Qt::Key_Down); // an arrow selects the step's cell
    EXPECT_EQ(std::pair(g.SelCol(), g.SelRow()), std::pair(5, 0));
    EXPECT_EQ(said(), QStringLiteral("Row 1, column 6: 1, selected")) << "heard, though the focus stays on that cell";
    QTest::keyClick(Form, Qt::Key_Right);
    QTest::keyClick(Form, Qt::Key_4);
    EXPECT_EQ(said(), QStringLiteral("4"));
    QTest::keyClick(Form, Qt::Key_C);
    EXPECT_EQ(said(), QStringLiteral("empty"));
    Form->LoadSudoku(12);
    EXPECT_EQ(said(), QStringLiteral("Sudoku #12"));
    EXPECT_TRUE(Sent(QAccessible::ObjectShow, -1)) << "the notification shows for each";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<TAnnouncer*>(&Form->Announcer()))->role(), QAccessible::Notification);

    // The focus frame appears only once Tab was used.
    const QImage before = Grab(*Form->Part<TGridView>("FieldPaintBox"));
    Form->setAttribute(Qt::WA_KeyboardFocusChange); // what the key table does at Tab
    const QImage framed = Grab(*Form->Part<TGridView>("FieldPaintBox"));
    // The point lies on the left edge of the grid, halfway down and away from the digits, where
    // the frame is drawn. The two pictures differ there just because of the attribute set between
    // them.
    EXPECT_NE(PixelAt(before, 1, 200), PixelAt(framed, 1, 200));
    EXPECT_EQ(PixelAt(framed, 1, 200), ColorFromRGB(0x00, 0x72, 0xC6));

    // Roles and names of the rest; Return presses the focused button or follows the link.
    auto iface = [](QWidget* W) { return QAccessible::queryAccessibleInterface(W); };
    EXPECT_EQ(iface(Form->Part<TBLTextLabel>("NumberLabel"))->role(), QAccessible::StaticText);
    EXPECT_EQ(iface(Form->Part<TBLTextLabel>("NumberLabel"))->text(QAccessible::Name), QStringLiteral("Sudoku #12"));
    EXPECT_EQ(iface(Form->Part<TLXLabel>("HintLabel"))->role(), QAccessible::StaticText);
    EXPECT_EQ(iface(Form->Part<TBLTextLabel>("VersionLabel"))->text(QAccessible::Name), QStringLiteral("V1.0.0.3"));
    EXPECT_EQ(iface(Form->Part<TLXLabel>("AboutLabel"))->role(), QAccessible::Link);
    EXPECT_EQ(iface(Form->Part<TLXLabel>("AboutLabel"))->text(QAccessible::Name), QStringLiteral("About"));
    EXPECT_EQ(iface(Form->Part<TBLCloseButton>("FCloseButton"))->role(), QAccessible::Button);
    Form->Part<TBLButton>("ButtonVerify")->setFocus();
    QTest::keyClick(Form->Part<TBLButton>("ButtonVerify"), Qt::Key_Return);
    EXPECT_EQ(Message(), QStringLiteral("So far, so good."));
    EXPECT_EQ(iface(Messages.Form())->role(), QAccessible::AlertMessage);
    HideMessage();
    Form->Part<TLXLabel>("AboutLabel")->setFocus();
    QTest::keyClick(Form->Part<TLXLabel>("AboutLabel"), Qt::Key_Return);
    EXPECT_TRUE(About->isVisible());
    QTest::keyClick(About, Qt::Key_Escape);
    EXPECT_FALSE(About->isVisible()) << "Escape closes the About window";
    // This is how a screen reader presses a link, without a key or a mouse. It has to open the
    // About window again after Escape has closed it.
    iface(Form->Part<TLXLabel>("AboutLabel"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(About->isVisible()) << "and so does a screen reader's press";
}

TEST_F(MainWindowTest, KeysThatSpeakUnitsCellsAndConflicts)
{
    auto said = [this] { return Form->Announcer().Text(); };
    ClickCell(0, 0);
    // The keys act one after another on the selected cell, so each case depends on those before
    // it: 5 is typed and deleted, then 2 and 4 make two candidates. R is asked twice for that
    // reason, and the second time the row still counts 7 empty, since a cell with candidates has
    // no value yet.
    const struct {
        Qt::Key Key;
        QString Said;
    } cases[] = {
        {Qt::Key_R, QStringLiteral("Row 1, 7 empty: empty, empty, empty, 5, empty, empty, empty, 6, empty")},
        {Qt::Key_V, QStringLiteral("Column 1, 6 empty: empty, 8, 1, 3, empty, empty, empty, empty, empty")},
        {Qt::Key_B, QStringLiteral("Box 1, 5 empty: empty, empty, empty, 8, empty, 9, 1, 6, empty")},
        {Qt::Key_W, QStringLiteral("Row 1, column 1: candidates 2, 4, 7; 5 and 6 are in row 1; 1, 3 and 8 are in "
                                   "column 1; 9 is in box 1")},
        {Qt::Key_5, QStringLiteral("5, in conflict with row 1, column 4")},
        {Qt::Key_Delete, QStringLiteral("empty")},
        {Qt::Key_2, QStringLiteral("2")},
        {Qt::Key_4, QStringLiteral("candidates 2, 4")},
        {Qt::Key_R, QStringLiteral("Row 1, 7 empty: 2 or 4, empty, empty, 5, empty, empty, empty, 6, empty")},
        {Qt::Key_Backspace, QStringLiteral("empty")},
    };
    for (const auto& c : cases) {
        QTest::keyClick(Form, c.Key);
        EXPECT_EQ(said(), c.Said) << QKeySequence(c.Key).toString().toStdString();
    }
    // Without a selected cell the keys go on to the focused control.
    Form->ButtonHintClick();
    // The hint has dropped the selection, so W has no cell to describe. The announcement is still
    // the one made for the hint, which shows that the key was not taken.
    QTest::keyClick(Form, Qt::Key_W);
    EXPECT_TRUE(said().startsWith(QStringLiteral("Hint:")));
}

// Faster than one arrow per cell: E to the next empty cell (Shift+E back),
// Ctrl+arrows a box at a time, K for Verify; and finishing by hand is heard.
TEST_F(MainWindowTest, KeysThatMoveFastAndFinishingIsHeard)
{
    ClickCell(0, 0);
    const auto selected = [this] { return Form->Sudoku().SelectedCell(); };
    // Each move starts where the one before ended. Ctrl with an arrow moves three columns or rows
    // and goes round at the edge: from column index 8, 8 + 3 - 9 gives 2. The last move starts at
    // cell 56, row 7, column 3, and 2 - 3 + 9 gives index 8, so cell 62.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Cell; // selected after the key
    } moves[] = {
        {Qt::Key_E, {}, 1},                         // puzzle 1's row 1: empty, empty, empty, 5, ...
        {Qt::Key_E, {}, 2},     {Qt::Key_E, {}, 4},  // past the 5 in r1c4
        {Qt::Key_E, Qt::ShiftModifier, 2},           // back
        {Qt::Key_Right, Qt::ControlModifier, 5},     // a box to the right
        {Qt::Key_Right, Qt::ControlModifier, 8},
        {Qt::Key_Right, Qt::ControlModifier, 2},     // around within the row
        {Qt::Key_Down, Qt::ControlModifier, 29},     // a box down
        {Qt::Key_Up, Qt::ControlModifier, 2},
        {Qt::Key_Up, Qt::ControlModifier, 56},       // around within the column
        {Qt::Key_Left, Qt::ControlModifier, 62},     // left from column 3 goes around to column 9
    };
    for (const auto& m : moves) {
        QTest::keyClick(Form, m.Key, m.Modifiers);
        EXPECT_EQ(selected(), m.Cell) << QKeySequence(m.Key | m.Modifiers).toString().toStdString();
    }

    // K runs Verify.
    HideMessage();
    QTest::keyClick(Form, Qt::Key_K);
    EXPECT_EQ(Message(), QStringLiteral("So far, so good."));
    HideMessage();

    // The last digit typed and an undo back to a full grid are heard as finishing.
    TSudoku solved;
    solved.LoadPuzzle(1);
    SolveSudoku(solved);
    TCellMasks cells = solved.CellMasks();
    const int last = 80, digit = solved.Cells[80].Value();
    // The whole solution is put on the grid except its last cell, so that the one digit typed
    // below completes it. LoadDigits is used because typing more than forty digits would test
    // nothing further.
    cells[last] = 0;
    Form->Sudoku().LoadDigits(cells, /*Candidates=*/false);
    ClickCell(8, 8);
    // Qt's key codes for the digits follow one another, so adding the digit to Key_0 gives the key
    // for it.
    QTest::keyClick(Form, static_cast<Qt::Key>(Qt::Key_0 + digit));
    EXPECT_EQ(Form->Announcer().Text(), QStringLiteral("%1. Sudoku successfully solved.").arg(digit));
    EXPECT_EQ(Message(), QString()) << "the window shows what it showed before";
    QTest::keyClick(Form, Qt::Key_Delete);
    EXPECT_EQ(Form->Announcer().Text(), QStringLiteral("empty"));
    // The undo takes back the Delete and so fills the grid again. That has to be announced as
    // finishing too, although no digit was typed.
    Form->Undo();
    EXPECT_TRUE(Form->Announcer().Text().endsWith(QStringLiteral(". Sudoku successfully solved.")));
    // After a step the next arrow starts from the step's cell.
    Form->LoadSudoku(1);
    // The step fills row 1, column 6 and drops the selection made here. The first arrow then
    // selects the step's cell, number 5, and does not move on from the cell clicked before.
    ClickCell(4, 2);
    QTest::keyClick(Form, Qt::Key_S);
    ASSERT_EQ(Form->Sudoku().Cell(5, 0).Value(), 1) << "r1c6 = 1";
    QTest::keyClick(Form, Qt::Key_Down);
    EXPECT_EQ(selected(), 5);
    ClickCell(8, 8);
    QTest::keyClick(Form, Qt::Key_E);
    EXPECT_NE(selected(), 80) << "E from the last cell goes around to the first empty one";
    EXPECT_LT(selected(), 9);
}

// Q: the short wording, kept until Q again: hints and steps without their
// reasons, the cells' names without "selected".
TEST_F(MainWindowTest, ShortWordingLeavesOutReasonsAndSelected)
{
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Form->Part<TGridView>("FieldPaintBox"));
    ASSERT_NE(grid, nullptr);
    const auto said = [this] { return Form->Announcer().Text(); };
    ClickCell(0, 0);
    // The setting is a switch: the first Q turns it on, the last one turns it off again. In
    // between, a puzzle is loaded, which must not reset it, and the name of a selected cell is
    // read in both states.
    QTest::keyClick(Form, Qt::Key_Q);
    EXPECT_EQ(said(), QStringLiteral("Short wording on"));
    EXPECT_EQ(grid->child(0)->text(QAccessible::Name), QStringLiteral("Row 1, column 1: empty"));
    QTest::keyClick(Form, Qt::Key_H);
    EXPECT_EQ(said(), QStringLiteral("Hint: r1c6 = 1 (cross-hatching)."));
    QTest::keyClick(Form, Qt::Key_S);
    EXPECT_EQ(said(), QStringLiteral("Step: r1c6 = 1 (cross-hatching)."));
    Form->LoadSudoku(2);
    ClickCell(0, 0);
    EXPECT_FALSE(grid->child(0)->text(QAccessible::Name).contains(QStringLiteral("selected"))) << "kept across loads";
    QTest::keyClick(Form, Qt::Key_Q);
    EXPECT_EQ(said(), QStringLiteral("Short wording off"));
    EXPECT_TRUE(grid->child(0)->text(QAccessible::Name).endsWith(QStringLiteral(", selected")));
}

TEST_F(MainWindowTest, TheSelectWindowByKeyboard)
{
    Form->Part<TBLButton>("ButtonNew")->setFocus();
    QTest::keyClick(Form->Part<TBLButton>("ButtonNew"), Qt::Key_Return);
    ASSERT_TRUE(Select->isVisible());
    Select->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Select));
    Select->Tile(1)->setFocus();
    // The widget with the focus is asked for at each press, since the key before may have moved
    // the focus to another tile. The key thus always goes where a real one would.
    auto press = [this](Qt::Key Key) { QTest::keyClick(QApplication::focusWidget(), Key); };
    auto focused = [] { return QApplication::focusWidget()->objectName(); };
    // The tiles stand in 17 rows of five, so Down adds 5 and Up takes 5 away: 2, 7, 12. Page Up
    // and Page Down go to the top and bottom of the same column, from 85 to 5 and from 1 to 81. At
    // the ends, as with Down on 85, the focus stays where it is.
    const struct {
        Qt::Key Key;
        const char* Tile;
    } moves[] = {
        {Qt::Key_Right, "Tile2"}, {Qt::Key_Down, "Tile7"},  {Qt::Key_Down, "Tile12"}, {Qt::Key_Left, "Tile11"},
        {Qt::Key_Up, "Tile6"},    {Qt::Key_End, "Tile85"},  {Qt::Key_Down, "Tile85"}, {Qt::Key_PageUp, "Tile5"},
        {Qt::Key_Home, "Tile1"},  {Qt::Key_Left, "Tile1"},  {Qt::Key_PageDown, "Tile81"}, {Qt::Key_Home, "Tile1"},
        {Qt::Key_Right, "Tile2"}, {Qt::Key_PageDown, "Tile82"}, {Qt::Key_Up, "Tile77"},
    };
    for (const auto& m : moves) {
        press(m.Key);
        EXPECT_EQ(focused(), QLatin1String(m.Tile)) << QKeySequence(m.Key).toString().toStdString();
    }
    EXPECT_EQ(Form->Sudoku().SelectedCell(), -1) << "the arrows walk the tiles, not the grid";
    Select->Tile(12)->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(Form->SudokuNumber(), 12);
    EXPECT_FALSE(Select->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Form->Part<TGridView>("FieldPaintBox")) << "the keyboard goes on in the grid";
    // No hint is on the grid after a puzzle has been loaded, so the grid chooses its first cell
    // when the keyboard comes to it.
    EXPECT_EQ(Form->Sudoku().SelectedCell(), 0);
}

TEST_F(MainWindowTest, TheAboutTextHasItsLinkAsALinkOfItsOwn)
{
    Form->AboutLabelLinkClicked();
    ASSERT_TRUE(About->isVisible());
    EXPECT_EQ(About->accessibleName(), QStringLiteral("About Brenlow V1.0.0.3")) << "the window says its version";
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(About->AboutLabel);
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    EXPECT_TRUE(text->text(QAccessible::Name).startsWith(QStringLiteral("Brenlow helps you solving Sudokus.")));
    // The text is read as a whole by its own name, and the web address is one more object below
    // it. That child has its own role, place and press action, without which a listener could hear
    // the address but not follow it.
    ASSERT_EQ(text->childCount(), 1);
    QAccessibleInterface* link = text->child(0);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), WebsiteText());
    EXPECT_TRUE(link->rect().isValid());
    // Tab goes from the text to its link and round again.
    About->AboutLabel->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(About->AboutLabel->FocusedLink(), -1);
    QTest::keyClick(About->AboutLabel, Qt::Key_Tab);
    EXPECT_EQ(About->AboutLabel->FocusedLink(), 0);
    EXPECT_EQ(text->focusChild(), link);
    EXPECT_TRUE(link->state().focused);
    QTest::keyClick(About->AboutLabel, Qt::Key_Tab);
    EXPECT_EQ(About->AboutLabel->FocusedLink(), -1);
    // A screen reader's press on the link opens the web site.
    QList<QUrl> opened;
    // The opener only records the address, so no browser is started. It captures a local list by
    // reference, which is one of the reasons why TearDown removes it.
    SetUrlOpener([&](const QUrl& Url) { opened << Url; return true; });
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().toString(), WebsiteAddress());
}

TEST_F(MainWindowTest, TheMessageStandsCentredAndFades)
{
    Form->move(200, 40);
    QCursor::setPos(Form->mapToGlobal(QPoint(20, 600)));
    Click(Form->Part<TBLButton>("ButtonSave"));
    TBLHumanMessageForm* m = Messages.Form();
    ASSERT_TRUE(m && m->isVisible());
    const QRect box = m->geometry();
    EXPECT_EQ(box.width(), 40 + m->MessageLabel->width());
    // The height is 32 pixels of margins and 33 for each line, so three lines give 131. The
    // message for Restore further down has one line and gives 65.
    EXPECT_EQ(box.height(), 32 + 3 * 33) << "three lines of 27-pixel text";
    // One pixel of difference is allowed because the middle of an even width falls between two
    // pixels and gets rounded.
    EXPECT_LE(std::abs(box.center().x() - Form->geometry().center().x()), 1);
    EXPECT_LE(std::abs(box.center().y() - Form->geometry().center().y()), 1);
    EXPECT_EQ(m->Alpha(), 230);
    EXPECT_NEAR(m->windowOpacity(), 230 / 255.0, 0.01);
    SavePicture(Screen(), "main-message");
    EXPECT_EQ(PixelAt(Grab(*m), 10, 10), ColorFromRGB(0xF8, 0xF0, 0xC4)) << "the label on the panel's colour";

    auto ticker = std::make_unique<TManualTicker>();
    // Keeps hold of the ticker that the form is about to own. From here on the form's time passes
    // just when the test fires a tick, so each step of the fade can be looked at.
    TManualTicker& tick = *ticker;
    m->SetMouseTimer(std::move(ticker));
    EXPECT_TRUE(tick.Active());
    EXPECT_EQ(tick.Interval(), 100) << "the mouse is looked at every 100 ms";

    // The mouse may wander 5 pixels each way; 6 ends the message.
    QCursor::setPos(QCursor::pos() + QPoint(5, -5));
    tick.Fire();
    EXPECT_FALSE(m->Fading());
    // One pixel more, but 6 from where the mouse was when the message came up. The fade begins, so
    // the distance is measured from that first place and not from the last tick, at which the
    // mouse had moved by a single pixel.
    QCursor::setPos(QCursor::pos() + QPoint(1, 0));
    tick.Fire();
    EXPECT_TRUE(m->Fading());
    // 500 ms divided by 23 steps is 21.7, and whole milliseconds leave 21. The timer that watched
    // the mouse now drives the fade.
    EXPECT_EQ(tick.Interval(), 21) << "23 steps in 500 ms";
    // Each step takes 10 from the opacity of 230, so after 22 steps 10 is left and the message
    // still counts as visible. The 23rd brings it to 0, hides the window and stops the timer.
    for (int step = 1; step <= 22; ++step)
        tick.Fire();
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->Alpha(), 10);
    tick.Fire();
    EXPECT_FALSE(m->isVisible()) << "gone after the 23rd step";
    EXPECT_EQ(m->Alpha(), 0);
    EXPECT_FALSE(tick.Active());

    // A new message while one fades stands at full strength, sized anew.
    Click(Form->Part<TBLButton>("ButtonSave"));
    QTest::keyClick(m, Qt::Key_Escape);
    EXPECT_TRUE(m->Fading()) << "a key in the message closes it";
    // Two steps into the fade the opacity is 230 - 2 * 10 = 210. The next message must not carry
    // on from there: it stops the fade, goes back to 230 and to the slow tick of 100 ms.
    tick.Fire();
    tick.Fire();
    EXPECT_EQ(m->Alpha(), 210);
    Form->ButtonRestoreClick();
    EXPECT_FALSE(m->Fading());
    EXPECT_EQ(m->Alpha(), 230);
    EXPECT_EQ(m->height(), 32 + 33);
    EXPECT_EQ(tick.Interval(), 100);
    QTest::mouseClick(m->MessageLabel, Qt::LeftButton);
    EXPECT_TRUE(m->Fading()) << "so does a click";
}

TEST_F(MainWindowTest, AMessageStaysOnTheDesktop)
{
    // The window is moved so far out that its middle lies off the screen, up and to the left. A
    // pop-up centred on it would not be seen, so it has to be pushed back to the desktop's corner.
    Form->move(-400, -600);
    Form->ButtonSaveClick();
    QRect box = Messages.Form()->geometry();
    EXPECT_EQ(box.topLeft(), QPoint(0, 0));

    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // The same at the opposite corner, where just 100 pixels of the window are left on the
    // desktop. The pop-up's last pixel must be the desktop's last pixel.
    Form->move(desktop.right() - 100, desktop.bottom() - 100);
    Form->ButtonSaveClick();
    box = Messages.Form()->geometry();
    EXPECT_EQ(box.bottomRight(), desktop.bottomRight());
}

TEST(TileTest, PicturesAndCaption)
{
    QWidget window;
    // The tile belongs to the window as its child and is freed with it, so the test does not
    // delete it.
    auto* tile = new TBLSodButton(&window);
    tile->move(10, 10);
    tile->setText(QStringLiteral("07"));
    window.resize(60, 60);
    window.show();
    QImage image = Grab(*tile);
    SavePicture(image, "tile-07");
    EXPECT_EQ(tile->size(), QSize(35, 35));
    EXPECT_EQ(PixelAt(image, 0, 0), 0x1D1D1DU);
    EXPECT_EQ(PixelAt(image, 2, 20), 0x000000U);
    EXPECT_EQ(PixelAt(image, 12, 4), 0x808080U);
    EXPECT_EQ(PixelAt(image, 4, 4), 0xFFFFFFU);
    EXPECT_EQ(PixelAt(image, 14, 4), 0xD0D0D0U);
    // The caption's ink is centred.
    int left = 35, right = -1;
    // Leaves out the tile's edge of 3 pixels on each side and looks for dark pixels, which are the
    // digits. The starting values 35 and -1 lie outside the tile, so the first dark pixel replaces
    // both.
    for (int y = 3; y < 32; ++y)
        for (int x = 3; x < 32; ++x)
            if (qGray(image.pixel(x, y)) < 100)
                left = std::min(left, x), right = std::max(right, x);
    // The tile's 35 pixels have their middle at 17, so left and right should add up to 34. A
    // difference of 3 in the sum is one and a half pixels off the middle, which the shapes of the
    // digits may cause.
    EXPECT_LE(std::abs(left + right - 34), 3) << left << ".." << right;

    QTest::mouseMove(tile, {17, 17});
    EXPECT_EQ(PixelAt(Grab(*tile), 0, 0), 0xC0C0C0U) << "hover";
    QTest::mousePress(tile, Qt::LeftButton, {}, {17, 17});
    EXPECT_EQ(PixelAt(Grab(*tile), 34, 34), 0xFFFFFFU) << "pressed";
    QTest::mouseRelease(tile, Qt::LeftButton, {}, {17, 17});
    tile->setEnabled(false);
    // Ends the hover state by an event of its own, since the mouse was last over the tile. The
    // picture is then compared with the very first one, pixel by pixel.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tile, &leave);
    EXPECT_EQ(Grab(*tile), image) << "a disabled tile looks like an enabled one";
}

TEST_F(MainWindowTest, TheSelectWindowLoadsThePuzzleChosen)
{
    EXPECT_TRUE(Select->findChildren<TBLSodButton*>().empty()) << "no tiles before they are needed";
    // Asking for one tile makes all 85 of them. They stand 37 pixels apart, five to a row,
    // starting at (10, 33): tile 7 is the second in the second row, at (47, 70), and tile 85 the
    // fifth in row 17, at 10 + 4 * 37 = 158 and 33 + 16 * 37 = 625.
    ASSERT_NE(Select->Tile(1), nullptr);
    ASSERT_EQ(Select->findChildren<TBLSodButton*>().size(), 85U);
    EXPECT_EQ(Select->Tile(1)->pos(), QPoint(10, 33));
    EXPECT_EQ(Select->Tile(7)->pos(), QPoint(47, 70));
    EXPECT_EQ(Select->Tile(7)->text(), QStringLiteral("07"));
    EXPECT_EQ(Select->Tile(85)->pos(), QPoint(158, 625));
    EXPECT_EQ(Select->Tile(85)->text(), QStringLiteral("85"));
    EXPECT_TRUE(Select->windowFlags() & Qt::Tool) << "no task-bar entry";

    Form->move(100, 30);
    Click(Form->Part<TBLButton>("ButtonNew"));
    ASSERT_TRUE(Select->isVisible());
    // The panel lies inside the window's border and below its caption bar: 100 + 4 across, and 30
    // + 4 + 36 down. Its 676 pixels reach to the lower border, since 720 - 4 - 36 - 4 is 676.
    EXPECT_EQ(Select->geometry(), QRect(104, 70, 203, 676));
    EXPECT_NEAR(Select->windowOpacity(), 230 / 255.0, 0.01);
    QImage shot = Grab(*Form);
    {
        QPainter painter(&shot);
        painter.drawImage(QPoint(4, 40), Grab(*Select));
    }
    SavePicture(shot, "main-select-open");

    Form->move(150, 60); // the open panel follows
    EXPECT_EQ(Select->pos(), QPoint(154, 100));

    Click(Select->Tile(12));
    EXPECT_EQ(Form->SudokuNumber(), 12);
    EXPECT_EQ(Form->Part<TBLTextLabel>("NumberLabel")->Caption(), QStringLiteral("Sudoku #12"));
    EXPECT_FALSE(Select->isVisible()) << "slid back in";

    // Deactivation closes it at once without a choice.
    Click(Form->Part<TBLButton>("ButtonNew"));
    ASSERT_TRUE(Select->isVisible());
    Form->activateWindow();
    // The closing comes with the event that tells the panel it is no longer active, so the events
    // have to run first. Half a second is the limit, and the puzzle chosen before has to stay.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Select->isVisible(); }, 500));
    EXPECT_EQ(Form->SudokuNumber(), 12);
}

TEST_F(MainWindowTest, TheAboutWindowGrowsOutOfTheBottomEdge)
{
    std::vector<QString> opened;
    SetUrlOpener([&opened](const QUrl& Url) {
        opened.push_back(Url.toString());
        return true;
    });
    EXPECT_TRUE(About->windowFlags() & Qt::Tool) << "no task-bar entry";
    Form->move(100, 30);
    const auto& link = Form->Part<TLXLabel>("AboutLabel")->LinkRectList()[0].Bounds;
    // The label may be wider than its link, so the click is aimed at the middle of the link's own
    // rectangle and not of the label.
    QTest::mouseClick(Form->Part<TLXLabel>("AboutLabel"), Qt::LeftButton, {}, QPoint((link.Left + link.Right) / 2, 6));
    ASSERT_TRUE(About->isVisible());
    // The panel is 200 pixels high and ends at the window's lower border of 4 pixels: 30 + 720 - 4
    // - 200 gives its top at 546. Its width of 478 is that of the window between the borders.
    EXPECT_EQ(About->geometry(), QRect(104, 30 + 720 - 4 - 200, 478, 200));
    EXPECT_NEAR(About->windowOpacity(), 230 / 255.0, 0.01);
    EXPECT_EQ(About->CaptionLabel->Caption(), QStringLiteral("Brenlow  V1.0.0.3"));
    EXPECT_TRUE(About->AboutLabel->Caption().startsWith(
        QStringLiteral("<b>Brenlow</b> helps you solving Sudokus.<br><br>If you have problems solving a Sudoku, "
                       "enter it here and press the \"Hint\" button to get an advise.<br>")));
    EXPECT_TRUE(About->AboutLabel->Caption().endsWith(QStringLiteral("<a>brenlow.example.org</a> for updates.")));
    EXPECT_GT(About->AboutLabel->height(), 6 * 15) << "the text wraps at 441 pixels";
    EXPECT_LE(About->AboutLabel->y() + About->AboutLabel->height(), 200) << "and fits the panel";
    const QImage panel = Grab(*About);
    EXPECT_EQ(PixelAt(panel, 470, 190), 0x1D1D1DU);
    QImage shot = Grab(*Form);
    {
        QPainter painter(&shot);
        painter.drawImage(QPoint(4, 720 - 4 - 200), panel);
    }
    SavePicture(shot, "main-about-open");

    Form->move(150, 10); // follows
    EXPECT_EQ(About->geometry(), QRect(154, 10 + 720 - 4 - 200, 478, 200));

    // The link opens the site and closes the panel.
    const auto& site = About->AboutLabel->LinkRectList()[0].Bounds;
    QTest::mouseClick(About->AboutLabel, Qt::LeftButton, {}, QPoint(site.Left + 2, (site.Top + site.Bottom) / 2));
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("https://brenlow.example.org")});
    EXPECT_FALSE(About->isVisible());

    // Deactivation closes it at once, also while it is still opening.
    // (The offscreen platform activates windows only on request, so the
    // panel is told of its deactivation directly.)
    auto deactivate = [](QWidget* Panel) {
        QEvent change(QEvent::ActivationChange);
        QApplication::sendEvent(Panel, &change);
    };
    // The pause is called between the steps of the slide, so it is the place from which something
    // can happen in the middle of it. The lambda counts its calls in a variable of its own, and
    // the test for equality makes Deactivate run once, at the step given.
    auto deactivateAtStep = [](TBLSlidePanel* Panel, int Step, std::function<void()> Deactivate) {
        Panel->SetPause([Step, Deactivate, steps = 0](std::uint32_t) mutable {
            if (++steps == Step)
                Deactivate();
        });
    };
    deactivateAtStep(About, 2, [&] { deactivate(About); });
    Form->AboutLabelLinkClicked();
    EXPECT_TRUE(About->Closing());
    EXPECT_FALSE(About->isVisible());
    // The panel's full height is 200, so a smaller one shows that the opening was broken off and
    // did not run to its end before the panel closed.
    EXPECT_LT(About->height(), 200) << "the opening ended";
    deactivateAtStep(Select, 2, [&] {
        Form->activateWindow();
        QApplication::processEvents();
        deactivate(Select);
    });
    Form->ButtonNewClick();
    EXPECT_FALSE(Select->isVisible());
}

TEST_F(MainWindowTest, PicturesOfAHintAndAConflict)
{
    Form->ButtonHintClick();
    SavePicture(Screen(), "main-hint");
    // A candidate hint with strikes.
    Form->LoadSudoku(46);
    ASSERT_NO_FATAL_FAILURE(StepToCandidates());
    Form->ButtonHintClick(); // locked in a box: a 1 struck
    // Counts the struck candidates over the whole grid, so that the picture saved below really
    // shows a hint with strikes and not an ordinary one.
    int strikes = 0;
    for (const TSudField& f : Form->Sudoku().Cells)
        strikes += f.StrikeDigits.Count();
    EXPECT_GT(strikes, 0);
    SavePicture(Screen(), "main-candidates-hint");
    Form->LoadSudoku(1);
    TypeConflict(Form->Sudoku());
    Form->ButtonHintClick();
    const QImage conflict = Screen();
    SavePicture(conflict, "main-conflict");
    // The typed 5 in r1c1 is red.
    int red = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            // Row 1, column 1 begins at (18, 54) in the window: the grid's panel at (16, 52) plus
            // its frame of 2 pixels. The loops run over the 50 by 50 pixels of that one cell.
            const QColor c = conflict.pixelColor(18 + x, 54 + y);
            red += c.red() > 200 && c.green() < 80;
        }
    EXPECT_GT(red, 50);
}

TEST_F(MainWindowTest, OnlyTheCaptionBarAndTheBackgroundDragTheWindow)
{
    int opened = 0;
    SetUrlOpener([&opened](const QUrl&) { return ++opened, true; });
    // Presses at Point of Widget, moves 40 right and 30 down, releases there:
    // did the window follow?
    auto drags = [this](QWidget* Widget, QPoint Point) {
        // The window goes back to the same place before each try, so its position after the
        // release tells by itself whether this press moved it. The points are relative to the
        // widget, and the release is 40 and 30 pixels away from the press.
        Form->move(100, 50);
        QTest::mousePress(Widget, Qt::LeftButton, {}, Point);
        QTest::mouseMove(Widget, Point + QPoint(40, 30));
        QTest::mouseRelease(Widget, Qt::LeftButton, {}, Point + QPoint(40, 30));
        return Form->pos() != QPoint(100, 50);
    };
    auto centre = [](QWidget* W) { return W->rect().center(); };
    // The parts in the upper half of the list move the window: the background, the caption bar and
    // what lies on it. The close box, also in the caption bar, is the exception, and the panels,
    // labels, links, buttons and the grid keep their presses to themselves.
    struct {
        const char* Name;
        QWidget* Widget;
        QPoint Point;
        bool Drags;
    } const cases[] = {
        {"the white background", Form->Part<TLXPanel>("LXPanel1"), {8, 300}, true},
        {"the caption bar", Form->Part<TLXPanel>("CaptionPanel"), {300, 18}, true},
        {"the caption", Form->Part<TBLTextLabel>("CaptionLabel"), centre(Form->Part<TBLTextLabel>("CaptionLabel")), true},
        {"the emblem", Form->Part<QWidget>("Image1"), centre(Form->Part<QWidget>("Image1")), true},
        {"the close box", Form->Part<TBLCloseButton>("FCloseButton"), {8, 8}, false},
        {"the button panel", Form->Part<TLXPanel>("ButtonPanel"), {100, 165}, false},
        {"the status line", Form->Part<TLXPanel>("StatusPanel"), {150, 9}, false},
        {"the instruction", Form->Part<TLXLabel>("HintLabel"), centre(Form->Part<TLXLabel>("HintLabel")), false},
        {"the puzzle number", Form->Part<TBLTextLabel>("NumberLabel"), centre(Form->Part<TBLTextLabel>("NumberLabel")), false},
        {"the version", Form->Part<TBLTextLabel>("VersionLabel"), centre(Form->Part<TBLTextLabel>("VersionLabel")), false},
        {"the web link", Form->Part<TLXLabel>("LinkLabel"), centre(Form->Part<TLXLabel>("LinkLabel")), false},
        {"the About link", Form->Part<TLXLabel>("AboutLabel"), centre(Form->Part<TLXLabel>("AboutLabel")), false},
        {"a command button", Form->Part<TBLButton>("ButtonVerify"), centre(Form->Part<TBLButton>("ButtonVerify")), false},
        {"a disabled digit button", Form->Part<TBLButton>("Button1"), centre(Form->Part<TBLButton>("Button1")), false},
        {"the grid", Form->Part<TGridView>("FieldPaintBox"), {225, 225}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(drags(c.Widget, c.Point), c.Drags);
        HideMessage();
    }
    EXPECT_TRUE(Form->isVisible()) << "a press on the close box released outside it closes nothing";
    EXPECT_EQ(opened, 0) << "a link fires only on a release over it";
    EXPECT_FALSE(About->isVisible());
}

TEST_F(MainWindowTest, ADragByHandKeepsTheCaptionBarOnTheScreen)
{
    const QRect area = Form->screen()->availableGeometry();
    // The caption bar lies at (4, 4) in the window, 36 pixels high; its first 100 pixels stay.
    struct {
        const char* Name;
        QPoint By;
        QPoint Expected;
    } const cases[] = {
        {"far up and left", {-5000, -5000}, {area.left() - 4, area.top() - 4}},
        {"far down and right", {5000, 5000}, {area.right() + 1 - 4 - 100, area.bottom() + 1 - 4 - 36}},
        {"a little", {30, 20}, {130, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->move(100, 50);
        const QPoint at(300, 18);
        QTest::mousePress(Form->Part<TLXPanel>("CaptionPanel"), Qt::LeftButton, {}, at);
        QTest::mouseMove(Form->Part<TLXPanel>("CaptionPanel"), at + c.By);
        QTest::mouseRelease(Form->Part<TLXPanel>("CaptionPanel"), Qt::LeftButton, {}, at + c.By);
        EXPECT_EQ(Form->pos(), c.Expected);
    }
}

TEST_F(MainWindowTest, ClosingTheMainWindowHidesEverythingElse)
{
    // Brings up a message and then the Select window, so that both are there when the close box is
    // pressed. A window left open would keep the application running with nothing to use it from.
    Form->ButtonSaveClick();
    Click(Form->Part<TBLButton>("ButtonNew"));
    QTest::mouseClick(Form->Part<TBLCloseButton>("FCloseButton"), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(Form->isVisible());
    EXPECT_FALSE(Select->isVisible());
    EXPECT_FALSE(Messages.Form()->isVisible());
}

TEST_F(MainWindowTest, TheHistoryOutlivesTheWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Neither folder of this path exists yet, so the later write has to create them. KeepHistory
    // must accept a path without a file and begin with no steps.
    const QString path = folder.filePath(QStringLiteral("state/brenlow/history"));
    Form->KeepHistory(path); // no file yet: nothing to bring back
    EXPECT_EQ(Form->UndoSteps(), 0);
    // Two digits in puzzle 1, then puzzle 2 and a digit in it; the window closes.
    ClickCell(0, 0);
    QTest::keyClick(Form, Qt::Key_3);
    ClickCell(1, 0);
    QTest::keyClick(Form, Qt::Key_4);
    // A paste is one step like a typed digit. With the 9 typed after it there are four changes,
    // and five states of the grid from puzzle 1 to the end.
    Form->PasteText(QByteArray(Sudokus[2].data(), 81));
    ClickCell(0, 0);
    QTest::keyClick(Form, Qt::Key_9);
    const TCellMasks ended = Form->Sudoku().CellMasks();
    Form->close();

    // The next start shows puzzle 1 as ever; Ctrl+Z brings back the grid as it
    // ended, further ones the steps before it, across the load.
    auto again = std::make_unique<TMainForm>(Accessibility, Messages);
    again->KeepHistory(path);
    TSudoku one;
    one.LoadPuzzle(1);
    EXPECT_EQ(again->Sudoku().CellMasks(), one.CellMasks());
    EXPECT_EQ(again->SudokuNumber(), 1);
    // The five steps are the five states of the first session: puzzle 1, with the 3, with the 3
    // and the 4, puzzle 2, and puzzle 2 with the 9. The new window shows puzzle 1 as a sixth state
    // after them, so the first undo leads to the grid as it ended.
    ASSERT_EQ(again->UndoSteps(), 5);
    again->Undo();
    EXPECT_EQ(again->Sudoku().CellMasks(), ended);
    // Two undos go from the end to the bare puzzle 2 and on to puzzle 1 with both digits, across
    // the paste. Two more take out the 4 and the 3, and then no step is left.
    again->Undo();
    again->Undo();
    EXPECT_EQ(again->Sudoku().Cells[1].Value(), 4) << "puzzle 1 with both digits";
    again->Undo();
    again->Undo();
    EXPECT_EQ(again->Sudoku().CellMasks(), one.CellMasks());
    EXPECT_EQ(again->UndoSteps(), 0);
    // Redo walks forward to the start's puzzle again.
    for (int i = 0; i < 5; ++i)
        again->Redo();
    EXPECT_EQ(again->Sudoku().CellMasks(), one.CellMasks());
    EXPECT_EQ(again->RedoSteps(), 0);

    // Written soon after a change, without a close: what a crash leaves.
    again->Undo();
    // Looks at the file every 50 ms until the state shown in it is the one after the undo, for 5
    // seconds at most. Running out of time is no failure here by itself; the checks on the third
    // window below would then not find the state.
    for (QDeadlineTimer deadline(5000); !deadline.hasExpired();) {
        QTest::qWait(50);
        QFile file(path);
        QString why;
        // The text is parsed directly instead of calling ReadHistoryFile, which moves a damaged
        // file aside. Looking at the file must not change it while the window may still be
        // writing.
        if (file.open(QIODevice::ReadOnly))
            if (const std::optional<TKeptHistory> h = ParseHistory(file.readAll(), why); h && h->Shown.Cells == ended)
                break;
    }
    auto third = std::make_unique<TMainForm>(Accessibility, Messages);
    third->KeepHistory(path);
    // The second window is still open and was not closed, as after a crash. One undo brings back
    // the grid that was kept, and the one step that can be redone is the way forward to the puzzle
    // shown at the start.
    third->Undo();
    EXPECT_EQ(third->Sudoku().CellMasks(), ended);
    EXPECT_EQ(third->RedoSteps(), 1);

    // Without a path nothing is written.
    auto none = std::make_unique<TMainForm>(Accessibility, Messages);
    none->SaveHistory();
}

TEST(KeptHistoryTest, ADamagedFileIsSetAsideAndTheProgramGoesOn)
{
    TKeptHistory history;
    history.Shown.Number = 3;
    // The label has a line break, an equals sign and a percent sign, characters that could upset a
    // file made of lines of text. They have to come back unchanged.
    history.Shown.Label = QStringLiteral("Sudoku #3 and a label\nwith = and %");
    // A cell is a set of bits with digit d at bit d, so 0x3FE, bits 1 to 9, means that all nine
    // digits are possible. The given 7 in the next line is bit 7 in the same way.
    history.Shown.Cells.fill(0x3FE);
    history.Shown.Givens[4] = 1U << 7;
    history.Undo.resize(2);
    history.Undo[1].Candidates = true;
    const QByteArray good = FormatHistory(history);
    QString why;
    const std::optional<TKeptHistory> back = ParseHistory(good, why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(back->Shown, history.Shown);
    EXPECT_EQ(back->Shown.Givens, history.Shown.Givens);
    EXPECT_EQ(back->Undo.size(), 2U);
    EXPECT_TRUE(back->Undo[1].Candidates);

    // The two bad histories are written by FormatHistory itself, so their checksum is right. They
    // can be refused only by the check of the values, which a text changed by hand would never
    // reach.
    TKeptHistory badMask = history;
    // 0x401 has bits 0 and 10 set, and both lie outside the 1 to 9 that stand for digits.
    badMask.Shown.Cells[7] = 0x401; // bit 0 is no digit
    TKeptHistory badNumber = history;
    badNumber.Shown.Number = SudokuCount + 1;
    QByteArray flipped = good;
    // Changes the lowest bit of one character shortly after the word "shown". The text keeps its
    // length and its lines, so it is left to the checksum to notice.
    flipped[good.indexOf("shown") + 8] ^= 1;
    const struct {
        const char* What;
        QByteArray Text;
        const char* Why;
    } cases[] = {
        {"empty", QByteArray(), "no Brenlow history"},
        {"cut short", good.left(good.size() / 2), "cut short"},
        {"one byte changed", flipped, "checksum"},
        {"another version", QByteArray("Brenlow history 2\n") + good.mid(good.indexOf('\n') + 1), "another version"},
        {"a cell with no digit's bit", FormatHistory(badMask), "damaged"},
        {"a puzzle number out of range", FormatHistory(badNumber), "damaged"},
        {"something else", QByteArray("PNG\x89\0\0"), "no Brenlow history"},
    };
    // Each damaged text must be refused and the reason must contain the word given in the table,
    // so that a text refused for some other cause does not pass as the case it stands for.
    for (const auto& c : cases) {
        QString reason;
        EXPECT_FALSE(ParseHistory(c.Text, reason)) << c.What;
        EXPECT_TRUE(reason.contains(QLatin1String(c.Why))) << c.What << ": " << reason.toStdString();
    }

    // A damaged file is renamed, never read again, and the window starts as ever.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("history"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Three bytes less than a whole history, as after a write that did not finish. The file is
        // closed at the end of the block, before it is read.
        file.write(good.left(good.size() - 3));
    }
    EXPECT_FALSE(ReadHistoryFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".damaged")));
    TAccessibility accessibility;
    TBLHumanMessage messages{accessibility};
    TMainForm form(accessibility, messages);
    form.KeepHistory(path);
    EXPECT_EQ(form.UndoSteps(), 0);
    // The damaged file was moved aside, so the path is free and the new history can be written
    // there. Reading it back shows that the program keeps its history again after the damage.
    form.SaveHistory();
    EXPECT_TRUE(ReadHistoryFile(path)) << "a fresh history is written in its place";
    // A folder that cannot be made: said on standard error, nothing else.
    QString reason;
    // The history's path is a regular file by now, so no folder can be made below it and the write
    // has to fail. The reason is handed back in the last argument and may not be empty.
    EXPECT_NE(WriteHistoryFile(path + QStringLiteral("/inside/a/file"), history, reason), TKeepFault::None);
    EXPECT_FALSE(reason.isEmpty());
}

} // namespace
} // namespace brenlow::test
