#include "BL_Main.h"

#include "BL_About.h"
#include "BL_Announcer.h"
#include "BL_Button.h"
#include "BL_ClipboardReader.h"
#include "BL_CloseButton.h"
#include "BL_ControlsAccessible.h"
#include "BL_Emblem.h"
#include "BL_Explain.h"
#include "BL_Fonts.h"
#include "BL_GridAccessible.h"
#include "BL_GridView.h"
#include "BL_HumanMessage.h"
#include "BL_KeyTable.h"
#include "BL_Select.h"
#include "BL_PuzzleText.h"
#include "BL_Solutions.h"
#include "BL_Solve.h"
#include "BL_TextLabel.h"
#include "BL_Utils.h"
#include "BL_Version.h"
#include "BL_Website.h"
#include "BL_WindowDrag.h"
#include "LX_Label.h"
#include "LX_Panel.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace brenlow {

namespace {

constexpr TColor CaptionBlue = ColorFromRGB(0x00, 0x72, 0xC6);
constexpr TColor ButtonArea = ColorFromRGB(0xE8, 0xE8, 0xE8);
constexpr TColor Rule = ColorFromRGB(0xBA, 0xBA, 0xBA);
constexpr TColor Text333 = ColorFromRGB(0x33, 0x33, 0x33);
constexpr TColor Text666 = ColorFromRGB(0x66, 0x66, 0x66);
constexpr int ClientHeight = 720;
constexpr int FieldBorder = 2;

TLabelFont LabelFont(TColor Color, bool Underline = false)
{
    QFont font = ProgramFont(QStringLiteral("Tahoma"), 11);
    font.setUnderline(Underline);
    return {font, Color};
}

// The command buttons: where they sit on the button panel (all 60 x 33), what
// they say ("|" breaks the caption's line), their hint and their command.
struct TCommandButton {
    TBLButton* TMainForm::*Member;
    int Left;
    int Top;
    const char* Caption;
    const char* Hint;
    void (TMainForm::*Click)();
};

constexpr std::array<TCommandButton, 9> CommandButtons{{
    {&TMainForm::ButtonNew, 12, 20, "Select|Sudoku", "Click here to select a different Sudoku", &TMainForm::ButtonNewClick},
    {&TMainForm::ButtonClearAll, 12, 56, "Clear|Sudoku", "Clears all fields of the Sudoku", &TMainForm::ButtonClearAllClick},
    {&TMainForm::ButtonSave, 12, 92, "Set restore|point", "Saves the current Sudoku, so that it can be restored later",
     &TMainForm::ButtonSaveClick},
    {&TMainForm::ButtonRestore, 12, 128, "Restore|Sudoku", "Restores the last saved Sudoku", &TMainForm::ButtonRestoreClick},
    {&TMainForm::ButtonReset, 76, 56, "Reset|Sudoku", "Resets the current Sudoku", &TMainForm::ButtonResetClick},
    {&TMainForm::ButtonVerify, 405, 20, "Verify", "Verifies that the Sudoku is valid (so far).", &TMainForm::ButtonVerifyClick},
    {&TMainForm::ButtonHint, 405, 56, "Hint", "Gives a hint for the next move", &TMainForm::ButtonHintClick},
    {&TMainForm::ButtonStep, 405, 92, "Step", "Executes the next move", &TMainForm::ButtonStepClick},
    {&TMainForm::ButtonSolve, 405, 128, "Solve", "Solves the Sudoku", &TMainForm::ButtonSolveClick},
}};
constexpr int CommandButtonWidth = 60;
constexpr int ButtonHeight = 33;

// The digit pad: 1..9 in three rows of three, Clear field below 5.
constexpr std::array<int, 3> PadLeft{152, 212, 272};
constexpr std::array<int, 3> PadTop{20, 56, 92};
constexpr int PadButtonWidth = 55;
constexpr int ClearFieldTop = 128;

// The grid's repaints during Solve: after each hint and each step, at once.
class TSolveRepaint final : public TSolveListener {
public:
    explicit TSolveRepaint(std::function<void()> Repaint) : FRepaint(std::move(Repaint)) {}
    void HintFound(const TSudoku&) override { FRepaint(); }
    void StepMade(const TSudoku&, bool) override { FRepaint(); }

private:
    std::function<void()> FRepaint;
};

} // namespace

TMainForm::TMainForm() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint)
{
    InstallControlsAccessibility();
    setWindowTitle(QStringLiteral("Brenlow"));
    setWindowIcon(EmblemIcon());
    setFont(ProgramFont(QStringLiteral("Tahoma"), 11));
    QApplication::setApplicationDisplayName(QString()); // the title stays "Brenlow" alone

    const int fieldWidth = geometry::GridPixels + 2 * FieldBorder; // 454
    const int clientWidth = fieldWidth + 2 * 15 + 2;     // 486
    setFixedSize(clientWidth, ClientHeight);

    LXPanel1 = new TLXPanel(this);
    LXPanel1->setGeometry(0, 0, clientWidth, ClientHeight);
    LXPanel1->SetColor(0xFFFFFF);
    LXPanel1->SetBorderColor(CaptionBlue);
    LXPanel1->SetBorderWidth(4);

    CaptionPanel = new TLXPanel(LXPanel1);
    CaptionPanel->setGeometry(4, 4, clientWidth - 8, 36);
    CaptionPanel->SetColor(CaptionBlue);
    CaptionPanel->SetBorders({});

    auto* emblem = new QLabel(CaptionPanel);
    emblem->setGeometry(1, 1, 29, 29);
    emblem->setPixmap(QPixmap::fromImage(EmblemImage(29, devicePixelRatioF())));
    emblem->setAttribute(Qt::WA_TransparentForMouseEvents); // presses drag the caption bar
    Image1 = emblem;

    CaptionLabel = new TBLTextLabel(CaptionPanel);
    CaptionLabel->setGeometry(40, 2, 162, 29);
    CaptionLabel->SetTextFont(ProgramFont(QStringLiteral("Tahoma"), 24));
    CaptionLabel->SetColor(0xFFFFFF);
    CaptionLabel->SetCaption(QStringLiteral("Brenlow"));

    FieldPanel = new QWidget(LXPanel1);
    FieldPanel->setGeometry(16, 52, fieldWidth, fieldWidth);
    FieldPanel->setAutoFillBackground(true);
    FieldPanel->setPalette(QPalette(Qt::black));
    FieldPaintBox = new TGridView(FSudoku, FieldPanel);
    FieldPaintBox->setObjectName(QStringLiteral("FieldPaintBox"));
    FieldPaintBox->setGeometry(FieldBorder, FieldBorder, geometry::GridPixels, geometry::GridPixels);
    connect(FieldPaintBox, &TGridView::leftPressed, this, [this](QPoint At) { FSudoku.MouseDown(At.x(), At.y()); });
    connect(FieldPaintBox, &TGridView::leftReleased, this, [this](QPoint At) {
        if (FSudoku.MouseUp(At.x(), At.y()))
            RepaintGrid();
    });
    connect(FieldPaintBox, &TGridView::focusByKeyboard, this, [this] {
        if (FSudoku.SelCol < 0)
            SelectForKeyboard();
    });

    NumberLabel = new TBLTextLabel(LXPanel1);
    NumberLabel->setGeometry(16, 507, 51, 11);
    NumberLabel->SetTextFont(ProgramFont(QStringLiteral("Tahoma"), 9));
    NumberLabel->SetColor(Text666);

    ButtonPanel = new TLXPanel(LXPanel1);
    ButtonPanel->setGeometry(4, ClientHeight - 4 - 194, clientWidth - 8, 194);
    ButtonPanel->SetColor(ButtonArea);
    ButtonPanel->SetBorderColor(Rule);
    ButtonPanel->SetBorderWidth(1);
    ButtonPanel->SetBorders({TLXPanelBorder::pbTop});

    HintLabel = new TLXLabel(ButtonPanel);
    HintLabel->setGeometry(0, 2, 279, 13);
    HintLabel->SetFont(LabelFont(Text333));
    HintLabel->SetAutoSizeWidth(true);
    HintLabel->SetAutoSizeHeight(false);

    for (int d = 1; d <= 9; ++d) {
        auto* b = new TBLButton(ButtonPanel);
        b->setGeometry(PadLeft[static_cast<std::size_t>((d - 1) % 3)], PadTop[static_cast<std::size_t>((d - 1) / 3)],
                       PadButtonWidth, ButtonHeight);
        b->setText(QString::number(d));
        b->setFont(ProgramFont(QStringLiteral("Tahoma"), 21, /*Bold=*/true));
        b->SetTag(d);
        b->setAccessibleName(QString::number(d));
        b->setEnabled(false);
        b->setObjectName(QStringLiteral("Button%1").arg(d));
        connect(b, &TBLButton::clicked, this, [this, b] { Button1Click(b); });
        DigitButtons[static_cast<std::size_t>(d - 1)] = b;
    }
    ButtonClear = new TBLButton(ButtonPanel);
    ButtonClear->setGeometry(PadLeft[1], ClearFieldTop, PadButtonWidth, ButtonHeight);
    ButtonClear->setText(QStringLiteral("Clear|field"));
    ButtonClear->setToolTip(QStringLiteral("Removes all digits from the currently selected Sudoku field"));
    ButtonClear->setAccessibleName(QStringLiteral("Clear field"));
    ButtonClear->setAccessibleDescription(ButtonClear->toolTip());
    ButtonClear->SetTag(0);
    ButtonClear->setEnabled(false);
    connect(ButtonClear, &TBLButton::clicked, this, [this] { Button1Click(ButtonClear); });

    for (const TCommandButton& place : CommandButtons) {
        auto* b = new TBLButton(ButtonPanel);
        b->setGeometry(place.Left, place.Top, CommandButtonWidth, ButtonHeight);
        const QString caption = QString::fromUtf8(place.Caption);
        b->setText(caption);
        b->setToolTip(QString::fromUtf8(place.Hint));
        b->setAccessibleName(QString(caption).replace(QLatin1Char('|'), QLatin1Char(' ')));
        b->setAccessibleDescription(b->toolTip());
        connect(b, &TBLButton::clicked, this, place.Click);
        this->*place.Member = b;
    }
    ButtonReset->setVisible(false);

    StatusPanel = new TLXPanel(ButtonPanel);
    StatusPanel->setGeometry(1, 175, clientWidth - 10, 18);
    StatusPanel->SetColor(0xFFFFFF);
    StatusPanel->SetBorderColor(Rule);
    StatusPanel->SetBorderWidth(1);
    StatusPanel->SetBorders({TLXPanelBorder::pbTop});

    auto makeLink = [this](int Left, int Width, const QString& Caption) {
        auto* label = new TLXLabel(StatusPanel);
        label->setGeometry(Left, 3, Width, 13);
        label->SetFont(LabelFont(0x000000));
        label->SetLinkFontNormal(LabelFont(Text666));
        label->SetLinkFontHover(LabelFont(CaptionBlue, /*Underline=*/true));
        label->SetAutoSizeWidth(true);
        label->SetAutoSizeHeight(false);
        label->SetCaption(Caption);
        return label;
    };
    LinkLabel = makeLink(10, 94, QStringLiteral("<a>") + WebsiteText() + QStringLiteral("</a>"));
    LinkLabel->OnLinkClicked = [](TLXLabel*, int, const QString&) { OpenLink(WebsiteAddress()); };
    AboutLabel = makeLink(224, 29, QStringLiteral("<a>About</a>"));
    AboutLabel->OnLinkClicked = [this](TLXLabel*, int, const QString&) { AboutLabelLinkClicked(); };

    VersionLabel = new TBLTextLabel(StatusPanel);
    VersionLabel->setGeometry(0, 3, 42, 13);
    VersionLabel->SetTextFont(ProgramFont(QStringLiteral("Tahoma"), 11));
    VersionLabel->SetColor(Text666);
    VersionLabel->SetAutoSize(true);
    VersionLabel->SetCaption(QStringLiteral("V%1.%2.%3.%4").arg(VersionMajor).arg(VersionMinor).arg(VersionRelease).arg(VersionBuild));
    VersionLabel->move(StatusPanel->width() - VersionLabel->width() - 8, 3);

    Announcer = new TAnnouncer(this);
    FClipboardReader = new TClipboardReader(this);

    // FormCreate, from step 4 on.
    FSudoku.OnSelectionChange = [this](bool CellSelected) { SelectionChanged(CellSelected); };
    ButtonRestore->setEnabled(false);
    FRestoreNumber = -1;

    FCloseButton = new TBLCloseButton(CaptionPanel);
    FCloseButton->move(CaptionPanel->width() - FCloseButton->width() - 1, 8);
    FCloseButton->OnCloseClicked = [this](TBLCloseButton*) { close(); };

    HintLabel->SetCaption(QStringLiteral("First, click on a Sudoku field to select it, then press a digit."));
    HintLabel->move((ButtonPanel->width() - HintLabel->width()) / 2, 2);

    // A press on the white background, the caption bar, its text or the
    // emblem drags the window; nothing else does.
    new TWindowDrag(this, {LXPanel1, CaptionPanel, CaptionLabel, Image1}, CaptionPanel);
    new TKeyTable(
        this, [this](int VirtualKey) { return FormShortCut(VirtualKey); },
        [this](TEditKey Key) {
            switch (Key) {
            case TEditKey::Paste: return PasteSudoku();
            case TEditKey::Copy: return CopySudoku();
            case TEditKey::Undo: return Undo();
            case TEditKey::Redo: return Redo();
            }
        });

    LoadSudoku(1);

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - clientWidth) / 2, area.y() + (area.height() - ClientHeight) / 2);
    }
}

TMainForm::~TMainForm()
{
    FSudoku.OnSelectionChange = nullptr;
}

int TMainForm::GridPaints() const { return FieldPaintBox->Paints(); }

void TMainForm::AboutLabelLinkClicked()
{
    if (FAboutForm)
        FAboutForm->SlideIn(this);
}

// ------------------------------------------------------------ state

void TMainForm::SelectionChanged(bool CellSelected)
{
    if (CellSelected)
        FLastSelected = geometry::CellIndex(FSudoku.SelCol, FSudoku.SelRow);
    for (TBLButton* b : DigitButtons)
        b->setEnabled(CellSelected);
    ButtonClear->setEnabled(CellSelected);
}

void TMainForm::RepaintGrid() { FieldPaintBox->Refresh(); }

void TMainForm::SelectForKeyboard()
{
    int cell = FSudoku.HintCell();
    if (cell < 0)
        cell = FLastSelected >= 0 ? FLastSelected : 0;
    if (FSudoku.SelectFromKeyboard(geometry::ColOf(cell), geometry::RowOf(cell)))
        RepaintGrid();
}

void TMainForm::Announce(const QString& Text) { Announcer->Announce(Text); }

QString TMainForm::PuzzleWords() const
{
    const QString number = NumberLabel->Caption();
    return number.isEmpty() ? QStringLiteral("Empty Sudoku") : number;
}

void TMainForm::UpdateNumberLabel()
{
    NumberLabel->SetCaption(FSudokuNumber >= 1 ? QStringLiteral("Sudoku #%1").arg(FSudokuNumber) : QString());
}

void TMainForm::LoadSudoku(int Number)
{
    FSudokuNumber = Number;
    FSudoku.LoadPuzzle(Number);
    NewPuzzleLoaded();
    UpdateNumberLabel();
    RepaintGrid();
    Announce(PuzzleWords());
}

// ------------------------------------------------------------ messages

void TMainForm::ShowHumanMessage(const QString& Text)
{
    if (TBLHumanMessage* messages = HumanMessage())
        messages->ShowMessage(Text, this);
}

void TMainForm::ShowAlreadySolved() { ShowHumanMessage(QStringLiteral("This Sudoku is already solved.")); }

void TMainForm::ShowNotValid() { ShowHumanMessage(QStringLiteral("This is not a valid Sudoku.")); }

void TMainForm::ShowConflict()
{
    ShowHumanMessage(QStringLiteral("This Sudoku can't be solved,<br>because there is a conflict.<br>"
                                    "It is either an invalid Sudoku<br>or you made a mistake."));
}

void TMainForm::ShowSolved() { ShowHumanMessage(QStringLiteral("Sudoku successfully solved.")); }

void TMainForm::ShowNoFurtherMove(int Kind)
{
    QString text, command;
    switch (Kind) {
    case 1:
        text = QStringLiteral("I'm sorry, but I can't solve this<br>Sudoku without guessing.");
        command = QStringLiteral("Solve");
        break;
    case 2:
        text = QStringLiteral("I'm sorry, but I can't give you<br>anymore hints without guessing.");
        command = QStringLiteral("Hint");
        break;
    case 3:
        text = QStringLiteral("I'm sorry, but I can't do the next<br>step without guessing.");
        command = QStringLiteral("Step");
        break;
    default: return;
    }
    ShowHumanMessage(text +
                     QStringLiteral("<br><br><c:clRed>If you know a rule for the next step,<br>"
                                    "then please send me an email.") +
                     (FSudoku.AdvancedRules() ? QString() : QStringLiteral("</c>") + OfferAdvancedRules(command)));
}

QString TMainForm::OfferAdvancedRules(const QString& Command)
{
    if (FSudoku.AdvancedRules() || FSudoku.TooFewValues()) // they would find nothing either
        return {};
    FAdvancedOffer = GridState();
    return QStringLiteral("<br><br>Press %1 again to try the advanced rules.").arg(Command);
}

void TMainForm::TakeAdvancedOffer()
{
    if (FAdvancedOffer && *FAdvancedOffer == GridState() && FAdvancedOffer->Load == FLoad)
        FSudoku.SetAdvancedRules(true);
    FAdvancedOffer.reset();
}

void TMainForm::NewPuzzleLoaded()
{
    FLoad = ++FLoads;
    FSudoku.SetAdvancedRules(false);
    FAdvancedOffer.reset();
}

// ------------------------------------------------------------ commands

// The checks before a hint or a step: true when the grid can take a move;
// otherwise the reason has been shown.
bool TMainForm::ReadyForMove(TMoveCommand Command)
{
    if (FSudoku.IsSolved()) {
        ShowAlreadySolved();
        return false;
    }
    if (FSudoku.TooFewValues()) {
        ShowNotValid();
        return false;
    }
    if (FSudoku.HasConflict(false)) {
        RepaintGrid(); // the conflicting digits in red
        ShowConflict();
        return false;
    }
    // In candidate mode the conflict test refills the cells the user emptied
    // from the values around them, which may complete the grid.
    if (FSudoku.IsSolved()) {
        RepaintGrid();
        if (Command == TMoveCommand::Step)
            ShowSolved();
        else
            ShowAlreadySolved();
        return false;
    }
    return true;
}

void TMainForm::ButtonHintClick()
{
    TakeAdvancedOffer();
    const TStep step(*this);
    if (!ReadyForMove(TMoveCommand::Hint))
        return;
    const bool found = FSudoku.NextMove(/*Execute=*/false);
    RepaintGrid();
    if (!found)
        return ShowNoFurtherMove(2);
    if (FSudoku.LastRule == TRuleId::SwitchToCandidates)
        return Announce(QString::fromStdString(SwitchSentence()));
    TMoveMarks marks;
    marks.Capture(FSudoku);
    Announce(QStringLiteral("Hint: ") + QString::fromStdString(ExplainSentence(FSudoku.LastRule, marks)));
}

void TMainForm::ButtonStepClick()
{
    TakeAdvancedOffer();
    const TStep step(*this);
    if (!ReadyForMove(TMoveCommand::Step))
        return;
    std::array<TDigits, geometry::CellCount> before;
    for (int i = 0; i < geometry::CellCount; ++i)
        before[static_cast<std::size_t>(i)] = FSudoku.Cells[static_cast<std::size_t>(i)].Digits;
    const bool moved = FSudoku.NextMove(/*Execute=*/true);
    RepaintGrid();
    if (!moved)
        return ShowNoFurtherMove(3);
    if (FSudoku.LastRule == TRuleId::SwitchToCandidates) {
        Announce(QString::fromStdString(SwitchSentence()));
    } else {
        TMoveMarks marks;
        marks.CaptureChanges(before, FSudoku);
        Announce(QStringLiteral("Step: ") + QString::fromStdString(ExplainSentence(FSudoku.LastRule, marks)));
    }
    if (FSudoku.IsSolved())
        ShowSolved();
}

void TMainForm::ButtonSolveClick()
{
    TakeAdvancedOffer();
    const TStep step(*this);
    TSolveRepaint repaint([this] { RepaintGrid(); });
    switch (SolveSudoku(FSudoku, &repaint)) {
    case TSolveResult::AlreadySolved: return ShowAlreadySolved();
    case TSolveResult::NotValid: return ShowNotValid();
    case TSolveResult::Conflict: RepaintGrid(); return ShowConflict();
    case TSolveResult::Solved: RepaintGrid(); return ShowSolved();
    case TSolveResult::Stuck: RepaintGrid(); return ShowNoFurtherMove(1);
    }
}

void TMainForm::ButtonVerifyClick()
{
    TakeAdvancedOffer();
    switch (VerifySudoku(FSudoku)) { // on a copy, freed on every way out
    case TVerifyResult::SoFarSoGood: return ShowHumanMessage(QStringLiteral("So far, so good."));
    case TVerifyResult::Mistake: return ShowHumanMessage(QStringLiteral("You made a mistake somewhere."));
    case TVerifyResult::Stuck:
        return ShowHumanMessage(QStringLiteral("I'm sorry, but I can't verify this<br>Sudoku without guessing.") +
                                OfferAdvancedRules(QStringLiteral("Verify")));
    }
}

void TMainForm::ButtonNewClick()
{
    if (!FSelectForm)
        return;
    FSelectForm->OnSudokuSelected = [this](int Number) { // SudokuSelected
        const TStep step(*this);
        LoadSudoku(Number);
    };
    FSelectForm->SlideIn(this);
}

void TMainForm::ButtonResetClick()
{
    const TStep step(*this);
    FSudoku.LoadPuzzle(FSudokuNumber);
    RepaintGrid();
    Announce(PuzzleWords());
}

void TMainForm::ButtonClearAllClick()
{
    const TStep step(*this);
    LoadSudoku(0);
}

void TMainForm::ButtonSaveClick()
{
    FRestoreSudoku.Assign(FSudoku);
    FRestoreNumber = FSudokuNumber;
    ButtonRestore->setEnabled(true);
    ShowHumanMessage(QStringLiteral("Restore point created.<br><b>Note: </b>Only one restore point can be created.<br>"
                                    "It is <b>not</b> saved to disk."));
}

void TMainForm::ButtonRestoreClick()
{
    const TStep step(*this);
    if (FRestoreNumber < 0)
        return;
    FSudokuNumber = FRestoreNumber;
    FSudoku.LoadPuzzle(FRestoreNumber);
    FSudoku.Assign(FRestoreSudoku);
    NewPuzzleLoaded();
    UpdateNumberLabel();
    RepaintGrid();
    Announce(PuzzleWords());
    ShowHumanMessage(QStringLiteral("Sudoku successfully restored"));
}

// ------------------------------------------------------------ input

void TMainForm::PasteSudoku()
{
    // The window goes on painting and taking input while the owner answers.
    FClipboardReader->Read([this](std::optional<QByteArray> Text) { PasteText(Text); });
}

void TMainForm::PasteText(const std::optional<QByteArray>& Text)
{
    const QByteArray text = Text.value_or(QByteArray());
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    const auto cells = ParsePuzzleText(view);
    const auto marks = cells ? std::nullopt : ParsePencilMarkGrid(view);
    if (!cells && !marks)
        return ShowHumanMessage(
            QStringLiteral("The clipboard holds no Sudoku.<br>Copy 81 digits, 0 or . for an empty field."));
    const TStep step(*this);
    // Like a built-in puzzle: no marks, no selection; a pencil-mark grid
    // comes with its candidates.
    FSudokuNumber = 0;
    if (cells)
        FSudoku.LoadText(*cells);
    else
        FSudoku.LoadDigits(*marks, /*Candidates=*/true);
    NewPuzzleLoaded();
    NumberLabel->SetCaption(QStringLiteral("Your Sudoku"));
    RepaintGrid();
    Announce(PuzzleWords());
    // Whether the rules can finish it at all: counted by search, never shown.
    switch (CountSolutions(FSudoku)) {
    case 0: return ShowHumanMessage(QStringLiteral("This Sudoku has no solution.<br>Check the digits you copied."));
    case 1: return;
    default:
        return ShowHumanMessage(QStringLiteral("This Sudoku has more than one solution.<br>The hints stay sound, but "
                                               "no rule can<br>decide between the solutions."));
    }
}

void TMainForm::CopySudoku()
{
    const TCellMasks cells = FSudoku.CellMasks();
    const std::string text = FSudoku.CandidateMode ? PencilMarkGrid(cells) : PositionLine(cells);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    Announce(QStringLiteral("Copied"));
}

// ------------------------------------------------------------ history

TMainForm::TGridState TMainForm::GridState() const
{
    return {FSudoku.CellMasks(), FSudoku.CandidateMode, FSudokuNumber, NumberLabel->Caption(), FLoad};
}

TMainForm::TStep::~TStep()
{
    if (FForm.GridState() == FBefore)
        return; // the action changed nothing: no step
    FForm.FUndo.push_back(std::move(FBefore));
    if (static_cast<int>(FForm.FUndo.size()) > UndoLimit)
        FForm.FUndo.pop_front();
    FForm.FRedo.clear();
}

void TMainForm::RestoreGridState(const TGridState& State, const QString& Verb)
{
    const TCellMasks before = FSudoku.CellMasks();
    const int col = FSudoku.SelCol, row = FSudoku.SelRow;
    FSudoku.LoadDigits(State.Cells, State.Candidates);
    if (State.Load != FLoad) { // back or forward across a load: another puzzle
        FSudoku.SetAdvancedRules(false);
        FLoad = State.Load;
    }
    FAdvancedOffer.reset();
    FSudokuNumber = State.Number;
    NumberLabel->SetCaption(State.Label);
    FSudoku.HasConflict(true);
    if (col >= 0 && row >= 0)
        FSudoku.SelectFromKeyboard(col, row); // the keyboard user stays where they were
    RepaintGrid();
    int changed = 0, last = 0;
    for (int i = 0; i < geometry::CellCount; ++i)
        if (before[static_cast<std::size_t>(i)] != State.Cells[static_cast<std::size_t>(i)]) {
            ++changed;
            last = i;
        }
    if (changed == 1)
        Announce(QStringLiteral("%1: row %2, column %3: %4")
                     .arg(Verb)
                     .arg(last / 9 + 1)
                     .arg(last % 9 + 1)
                     .arg(CellContentWords(FSudoku.Cells[static_cast<std::size_t>(last)])));
    else
        Announce(QStringLiteral("%1: %2, %3 cells").arg(Verb, PuzzleWords()).arg(changed));
}

void TMainForm::TakeStep(std::deque<TGridState>& From, std::deque<TGridState>& To, const QString& Verb)
{
    if (From.empty())
        return;
    To.push_back(GridState());
    const TGridState state = std::move(From.back());
    From.pop_back();
    RestoreGridState(state, Verb);
}

void TMainForm::Undo() { TakeStep(FUndo, FRedo, QStringLiteral("Undone")); }

void TMainForm::Redo() { TakeStep(FRedo, FUndo, QStringLiteral("Redone")); }

void TMainForm::Button1Click(TBLButton* Sender)
{
    const TStep step(*this);
    if (!FSudoku.EnterDigit(Sender->Tag()))
        return;
    RepaintGrid();
    if (FSudoku.SelCol >= 0)
        Announce(CellContentWords(FSudoku.Cell(FSudoku.SelCol, FSudoku.SelRow)));
}

bool TMainForm::FormShortCut(int VirtualKey)
{
    auto clickIfEnabled = [](TBLButton* Button) {
        if (!Button->isEnabled())
            return false;
        Button->click();
        return true;
    };
    // A keyboard user in the grid without a selection: an arrow selects one.
    const bool arrow = VirtualKey == vk::Left || VirtualKey == vk::Up || VirtualKey == vk::Right || VirtualKey == vk::Down;
    if (arrow && FSudoku.SelCol < 0 && FieldPaintBox->hasFocus()) {
        SelectForKeyboard();
        return true;
    }
    switch (VirtualKey) {
    case vk::Left: FSudoku.MoveLeft(); RepaintGrid(); return true;
    case vk::Up: FSudoku.MoveUp(); RepaintGrid(); return true;
    case vk::Right: FSudoku.MoveRight(); RepaintGrid(); return true;
    case vk::Down: FSudoku.MoveDown(); RepaintGrid(); return true;
    case vk::C: return clickIfEnabled(ButtonClear);
    case vk::H: ButtonHint->click(); return true;
    case vk::S: ButtonStep->click(); return true;
    default: break;
    }
    if (VirtualKey >= vk::Digit1 && VirtualKey < vk::Digit1 + 9)
        return clickIfEnabled(DigitButtons[static_cast<std::size_t>(VirtualKey - vk::Digit1)]);
    if (VirtualKey >= vk::Numpad1 && VirtualKey < vk::Numpad1 + 9)
        return clickIfEnabled(DigitButtons[static_cast<std::size_t>(VirtualKey - vk::Numpad1)]);
    return false;
}

void TMainForm::moveEvent(QMoveEvent* Event)
{
    QWidget::moveEvent(Event);
    if (FAboutForm && FAboutForm->isVisible())
        FAboutForm->FollowMainForm();
    if (FSelectForm && FSelectForm->isVisible())
        FSelectForm->FollowMainForm();
}

void TMainForm::closeEvent(QCloseEvent* Event)
{
    // The program ends with its main window: nothing of it stays on screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->hide();
    QWidget::closeEvent(Event);
}

} // namespace brenlow
