#include "BL_Main.h"

#include "BL_About.h"
#include "BL_Accessibility.h"
#include "BL_Announcer.h"
#include "BL_Background.h"
#include "BL_BuiltInGrades.h"
#include "BL_Button.h"
#include "BL_ClipboardReader.h"
#include "BL_CloseButton.h"
#include "BL_Driver.h"
#include "BL_Emblem.h"
#include "BL_Explain.h"
#include "BL_Fonts.h"
#include "BL_GridView.h"
#include "BL_HumanMessage.h"
#include "BL_KeptHistory.h"
#include "BL_KeyTable.h"
#include "BL_Mistake.h"
#include "BL_MistakeWords.h"
#include "BL_Palette.h"
#include "BL_Select.h"
#include "BL_PuzzleText.h"
#include "BL_RuleTable.h"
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
#include <QRegularExpression>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <bit>
#include <cstdio>
#include <map>
#include <iterator>
#include <string_view>
#include <vector>

namespace brenlow {

namespace {

constexpr int ClientHeight = 720;
constexpr int FieldBorder = 2;
constexpr int FieldWidth = geometry::GridPixels + 2 * FieldBorder; // 454
constexpr int ClientWidth = FieldWidth + 2 * 15 + 2;                // 486
constexpr int ButtonPanelHeight = 194;
constexpr int CommandWidth = 60, PadWidth = 55, ButtonHeight = 33;

// How a widget of the layout is made and looks.
enum class TKind : std::uint8_t {
    Frame,      // the white background with the blue border
    CaptionBar, // the blue bar the window is dragged by
    Emblem,     // the program's emblem in the caption bar
    Title,      // the program's name in the caption bar
    FieldFrame, // the black frame around the grid
    Grid,       // the grid view
    Number,     // the puzzle's number under the grid
    ButtonArea, // the grey panel of the buttons
    Instructions, // the line that tells how to start, above the buttons
    Digit,      // a digit of the pad
    ClearField, // the pad's Clear field
    Command,    // a command button
    StatusBar,  // the white status line
    Link,       // a link of the status line
    Version,    // the version, right in the status line
    CloseBox,   // the close box, right in the caption bar
};

// Where a widget sits: at Left, centred in its parent once sized, or Left
// pixels from its parent's right edge once sized.
enum class TAlign : std::uint8_t { Left, Centre, Right };

enum class TStart : std::uint8_t { Enabled, Hidden };

// One widget of the window: its name, its parent's name (none: the window),
// kind, place and size, the caption of a widget that gives no command, the
// command (whose row of the command table, BL_CommandTable.h, gives its
// words and when it is enabled) and how it starts.
struct TPlace {
    const char* Name;
    const char* Parent;
    TKind Kind;
    int Left, Top, Width, Height;
    const char* Caption = nullptr;
    TCommand Command{};
    TStart Start = TStart::Enabled;
    TAlign Align = TAlign::Left;
};

using enum TKind;
using enum TCommandId;

// The whole window, in the order the widgets are made (which is also the
// order Tab walks them).
constexpr TPlace Layout[] = {
    {"LXPanel1", nullptr, Frame, 0, 0, ClientWidth, ClientHeight},
    {"CaptionPanel", "LXPanel1", CaptionBar, 4, 4, ClientWidth - 8, 36},
    {"Image1", "CaptionPanel", Emblem, 1, 1, 29, 29},
    {"CaptionLabel", "CaptionPanel", Title, 40, 2, 162, 29, "Brenlow"},
    {"FieldPanel", "LXPanel1", FieldFrame, 16, 52, FieldWidth, FieldWidth},
    {"FieldPaintBox", "FieldPanel", Grid, FieldBorder, FieldBorder, geometry::GridPixels, geometry::GridPixels},
    {"NumberLabel", "LXPanel1", Number, 16, 507, 51, 11},
    {"ButtonPanel", "LXPanel1", ButtonArea, 4, ClientHeight - 4 - ButtonPanelHeight, ClientWidth - 8, ButtonPanelHeight},
    {"HintLabel", "ButtonPanel", Instructions, 0, 2, 279, 13,
     "First, click on a Sudoku field to select it, then press a digit.", {}, TStart::Enabled, TAlign::Centre},
    {"Button1", "ButtonPanel", Digit, 152, 20, PadWidth, ButtonHeight, {}, {EnterDigit, 1}},
    {"Button2", "ButtonPanel", Digit, 212, 20, PadWidth, ButtonHeight, {}, {EnterDigit, 2}},
    {"Button3", "ButtonPanel", Digit, 272, 20, PadWidth, ButtonHeight, {}, {EnterDigit, 3}},
    {"Button4", "ButtonPanel", Digit, 152, 56, PadWidth, ButtonHeight, {}, {EnterDigit, 4}},
    {"Button5", "ButtonPanel", Digit, 212, 56, PadWidth, ButtonHeight, {}, {EnterDigit, 5}},
    {"Button6", "ButtonPanel", Digit, 272, 56, PadWidth, ButtonHeight, {}, {EnterDigit, 6}},
    {"Button7", "ButtonPanel", Digit, 152, 92, PadWidth, ButtonHeight, {}, {EnterDigit, 7}},
    {"Button8", "ButtonPanel", Digit, 212, 92, PadWidth, ButtonHeight, {}, {EnterDigit, 8}},
    {"Button9", "ButtonPanel", Digit, 272, 92, PadWidth, ButtonHeight, {}, {EnterDigit, 9}},
    {"ButtonClear", "ButtonPanel", ClearField, 212, 128, PadWidth, ButtonHeight, {}, {EnterDigit, 0}},
    {"ButtonNew", "ButtonPanel", Command, 12, 20, CommandWidth, ButtonHeight, {}, {Select}},
    {"ButtonClearAll", "ButtonPanel", Command, 12, 56, CommandWidth, ButtonHeight, {}, {ClearAll}},
    {"ButtonSave", "ButtonPanel", Command, 12, 92, CommandWidth, ButtonHeight, {}, {Save}},
    {"ButtonRestore", "ButtonPanel", Command, 12, 128, CommandWidth, ButtonHeight, {}, {Restore}},
    {"ButtonReset", "ButtonPanel", Command, 76, 56, CommandWidth, ButtonHeight, {}, {Reset}, TStart::Hidden},
    {"ButtonVerify", "ButtonPanel", Command, 405, 20, CommandWidth, ButtonHeight, {}, {Verify}},
    {"ButtonHint", "ButtonPanel", Command, 405, 56, CommandWidth, ButtonHeight, {}, {Hint}},
    {"ButtonStep", "ButtonPanel", Command, 405, 92, CommandWidth, ButtonHeight, {}, {Step}},
    {"ButtonSolve", "ButtonPanel", Command, 405, 128, CommandWidth, ButtonHeight, {}, {Solve}},
    {"StatusPanel", "ButtonPanel", StatusBar, 1, 175, ClientWidth - 10, 18},
    {"LinkLabel", "StatusPanel", Link, 10, 3, 94, 13, {}, {Website}}, // the web site's name
    {"AboutLabel", "StatusPanel", Link, 224, 3, 29, 13, {}, {About}},
    {"VersionLabel", "StatusPanel", Version, 8, 3, 42, 13, {}, {}, TStart::Enabled, TAlign::Right},
    {"FCloseButton", "CaptionPanel", CloseBox, 1, 8, 0, 0, {}, {TCommandId::Close}, TStart::Enabled,
     TAlign::Right},
};

// Every parent of the layout is a widget made before its children, and no
// two widgets share a name.
constexpr bool LayoutIsBuildable()
{
    for (std::size_t n = 0; n < std::size(Layout); ++n) {
        const std::string_view name = Layout[n].Name;
        bool parentFound = Layout[n].Parent == nullptr;
        for (std::size_t m = 0; m < n; ++m) {
            if (std::string_view(Layout[m].Name) == name)
                return false;
            parentFound = parentFound || std::string_view(Layout[m].Name) == Layout[n].Parent;
        }
        if (!parentFound)
            return false;
    }
    return true;
}
static_assert(LayoutIsBuildable(), "each widget's parent comes earlier in the layout table");

QFont Tahoma(int Points, bool Bold = false) { return ProgramFont(QStringLiteral("Tahoma"), Points, Bold); }

TLabelFont LabelFont(TColor Color, bool Underline = false)
{
    QFont font = Tahoma(11);
    font.setUnderline(Underline);
    return {font, Color};
}

// A panel of Color with the given border lines (none: no border at all).
TLXPanel* NewPanel(QWidget* Parent, TColor Color, TLXPanelBorders Borders, TColor Border = 0, int BorderWidth = 0)
{
    auto* panel = new TLXPanel(Parent);
    panel->SetColor(Color);
    if (Borders != TLXPanelBorders()) {
        panel->SetBorderColor(Border);
        panel->SetBorderWidth(BorderWidth);
    }
    panel->SetBorders(Borders);
    return panel;
}

TBLTextLabel* NewText(QWidget* Parent, const QFont& Font, TColor Color, bool AutoSize = false)
{
    auto* label = new TBLTextLabel(Parent);
    label->SetTextFont(Font);
    label->SetColor(Color);
    if (AutoSize)
        label->SetAutoSize(true);
    return label;
}

TBLButton* NewButton(QWidget* Parent, const TPlace& Place)
{
    auto* button = new TBLButton(Parent);
    const TCommandRow& command = CommandRow(Place.Command);
    button->setText(QString::fromUtf8(command.Caption));
    if (Place.Kind == Digit)
        button->setFont(Tahoma(21, /*Bold=*/true));
    button->setAccessibleName(QString::fromUtf8(command.Spoken));
    if (command.Tooltip) {
        button->setToolTip(QString::fromUtf8(command.Tooltip));
        button->setAccessibleDescription(button->toolTip());
    }
    return button;
}

// A markup label one line high that takes the width of its caption.
TLXLabel* NewLabel(QWidget* Parent, const TLabelFont& Font)
{
    auto* label = new TLXLabel(Parent);
    label->SetFont(Font);
    label->SetAutoSizeWidth(true);
    label->SetAutoSizeHeight(false);
    return label;
}

// The grid's repaints during Solve: after each hint and each step, at once.
class TSolveRepaint final : public TSolveListener {
public:
    explicit TSolveRepaint(std::function<void()> Repaint) : FRepaint(std::move(Repaint)) {}
    void HintFound(const TSudoku&, TRuleId) override { FRepaint(); }
    void StepMade(const TSudoku&, TRuleId) override { FRepaint(); }

private:
    std::function<void()> FRepaint;
};

// A hint or a step of Solve's loop off the window's thread, or its end.
struct TSolveProgress {
    enum class TKind : std::uint8_t { Hint, Step, End };
    TSudoku Grid;
    TRuleId Rule = TRuleId::None; // of the last move
    TKind Kind = TKind::Hint;
    TSolveResult Result = TSolveResult::Stuck; // End's
    static TSolveProgress Of(const TSudoku& Grid, TRuleId Rule, TKind Kind, TSolveResult Result = TSolveResult::Stuck)
    {
        TSolveProgress progress;
        progress.Grid.AdoptMoveFrom(Grid);
        progress.Rule = Rule;
        progress.Kind = Kind;
        progress.Result = Result;
        return progress;
    }
};

// Solve's loop off the window's thread: each hint and step handed to the
// window as a copy; a stop ends the loop before its next move.
class TSolvePosting final : public TSolveListener {
public:
    TSolvePosting(const TBackgroundJob::TPost<TSolveProgress>& Post, std::stop_token Stop)
        : FPost(Post), FStop(std::move(Stop))
    {
    }
    void HintFound(const TSudoku& Grid, TRuleId Rule) override
    {
        FPost(TSolveProgress::Of(Grid, Rule, TSolveProgress::TKind::Hint));
    }
    void StepMade(const TSudoku& Grid, TRuleId Rule) override
    {
        FPost(TSolveProgress::Of(Grid, Rule, TSolveProgress::TKind::Step));
    }
    [[nodiscard]] bool Stopped() const override { return FStop.stop_requested(); }

private:
    const TBackgroundJob::TPost<TSolveProgress>& FPost;
    std::stop_token FStop;
};

} // namespace

TMainForm::TMainForm(const TAccessibility& Accessibility, TBLHumanMessage& Messages)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint),
      FAccessibility(Accessibility), FMessages(Messages)
{
    setWindowTitle(QStringLiteral("Brenlow"));
    setWindowIcon(EmblemIcon());
    setFont(Tahoma(11));
    QApplication::setApplicationDisplayName(QString()); // the title stays "Brenlow" alone
    setFixedSize(ClientWidth, ClientHeight);

    BuildLayout();

    FAnnouncer = new TAnnouncer(FAccessibility, this);
    FClipboardReader = new TClipboardReader(this);
    FBackground = new TBackgroundJob(this);
    FKeepTimer = new QTimer(this);
    FKeepTimer->setSingleShot(true);
    FKeepTimer->setInterval(250);
    connect(FKeepTimer, &QTimer::timeout, this, &TMainForm::SaveHistory);
    FSudoku.OnSelectionChange = [this](bool CellSelected) { SelectionChanged(CellSelected); };

    // A press on the white background, the caption bar, its text or the
    // emblem drags the window; nothing else does.
    new TWindowDrag(this, {Part("LXPanel1"), Part("CaptionPanel"), Part("CaptionLabel"), Part("Image1")},
                    Part("CaptionPanel"));
    new TKeyTable(this, [this](TCommand Command) { return Run(Command); });

    LoadSudoku(1);

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - ClientWidth) / 2, area.y() + (area.height() - ClientHeight) / 2);
    }
}

void TMainForm::BuildLayout()
{
    for (std::size_t n = 0; n < std::size(Layout); ++n) {
        const TPlace& place = Layout[n];
        QWidget* parent = place.Parent ? Part(place.Parent) : this;
        QWidget* widget = NewWidget(n, parent);
        widget->setObjectName(QString::fromLatin1(place.Name));
        if (place.Width > 0)
            widget->setGeometry(place.Left, place.Top, place.Width, place.Height);
        else
            widget->move(place.Left, place.Top);
        if (auto* button = qobject_cast<TBLButton*>(widget))
            connect(button, &TBLButton::clicked, this, [this, command = place.Command] { Run(command); });
        // The caption, then the place of a widget that sizes itself to it.
        SetLayoutCaption(n, widget);
        switch (place.Align) {
        case TAlign::Left: break;
        case TAlign::Centre: widget->move((parent->width() - widget->width()) / 2, place.Top); break;
        case TAlign::Right: widget->move(parent->width() - widget->width() - place.Left, place.Top); break;
        }
        if (place.Start == TStart::Hidden)
            widget->setVisible(false);
    }
    UpdateCommands();
}

QWidget* TMainForm::NewWidget(std::size_t Index, QWidget* Parent)
{
    const TPlace& Place = Layout[Index];
    switch (Place.Kind) {
    case Frame: return NewPanel(Parent, palette::White, TLXPanelBorders::All(), palette::BrandBlue, 4);
    case CaptionBar: return NewPanel(Parent, palette::BrandBlue, {});
    case Emblem: {
        auto* emblem = new QLabel(Parent);
        emblem->setPixmap(QPixmap::fromImage(EmblemImage(Place.Width, devicePixelRatioF())));
        emblem->setAttribute(Qt::WA_TransparentForMouseEvents); // presses drag the caption bar
        return emblem;
    }
    case Title: return NewText(Parent, Tahoma(24), palette::White);
    case FieldFrame: {
        auto* frame = new QWidget(Parent);
        frame->setAutoFillBackground(true);
        frame->setPalette(QPalette(Qt::black));
        return frame;
    }
    case Grid: return NewGridView(Parent);
    case Number: return FNumberLabel = NewText(Parent, Tahoma(9), palette::GreyText);
    case ButtonArea: return NewPanel(Parent, palette::ButtonArea, {TLXPanelBorder::pbTop}, palette::Rule, 1);
    case Instructions: return NewLabel(Parent, LabelFont(palette::DarkText));
    case Digit:
    case ClearField:
    case Command: return FCommandButtons.emplace_back(Place.Command, NewButton(Parent, Place)).second;
    case StatusBar: return NewPanel(Parent, palette::White, {TLXPanelBorder::pbTop}, palette::Rule, 1);
    case Link: {
        auto* link = NewLabel(Parent, LabelFont(palette::Black));
        link->SetLinkFontNormal(LabelFont(palette::GreyText));
        link->SetLinkFontHover(LabelFont(palette::BrandBlue, /*Underline=*/true));
        link->OnLinkClicked = [this, command = Place.Command](TLXLabel*, int, const QString&) { Run(command); };
        return link;
    }
    case Version: return NewText(Parent, Tahoma(11), palette::GreyText, /*AutoSize=*/true);
    case CloseBox: {
        auto* close = new TBLCloseButton(Parent);
        close->OnCloseClicked = [this, command = Place.Command](TBLCloseButton*) { Run(command); };
        return close;
    }
    }
    return nullptr;
}

TGridView* TMainForm::NewGridView(QWidget* Parent)
{
    auto* grid = new TGridView(FSudoku, FAccessibility, Parent);
    connect(grid, &TGridView::leftPressed, this, [this](QPoint At) { FSudoku.MouseDown(At.x(), At.y()); });
    connect(grid, &TGridView::leftReleased, this, [this](QPoint At) {
        if (FSudoku.MouseUp(At.x(), At.y()))
            RepaintGrid();
    });
    connect(grid, &TGridView::focusByKeyboard, this, [this] {
        if (FSudoku.SelectedCell() < 0)
            SelectForKeyboard();
    });
    return FGrid = grid;
}

void TMainForm::SetLayoutCaption(std::size_t Index, QWidget* Widget)
{
    const TPlace& Place = Layout[Index];
    const QString caption = Place.Caption ? QString::fromUtf8(Place.Caption) : QString();
    switch (Place.Kind) {
    case Title: static_cast<TBLTextLabel*>(Widget)->SetCaption(caption); break;
    case Instructions: static_cast<TLXLabel*>(Widget)->SetCaption(caption); break;
    case Link: {
        const char* words = CommandRow(Place.Command).Caption;
        static_cast<TLXLabel*>(Widget)->SetCaption(QStringLiteral("<a>") + (words ? QString::fromUtf8(words) : WebsiteText()) +
                                                   QStringLiteral("</a>"));
        break;
    }
    case Version:
        static_cast<TBLTextLabel*>(Widget)->SetCaption(
            QStringLiteral("V%1.%2.%3.%4").arg(VersionMajor).arg(VersionMinor).arg(VersionRelease).arg(VersionBuild));
        break;
    default: break;
    }
}

TMainForm::~TMainForm()
{
    // The widgets read the grid and the count reports to them: both end
    // while the grid lives. Hidden now, the window's close in QWidget's
    // destructor moves no focus out of the grid view any more.
    FBackground->Cancel();
    hide();
    FSudoku.OnSelectionChange = nullptr;
}

int TMainForm::GridPaints() const { return FGrid->Paints(); }

bool TMainForm::Counting() const { return FBackground->Busy(); }

int TMainForm::StoppedSearches() const { return FBackground->Stopping(); }

void TMainForm::AboutLabelLinkClicked()
{
    if (FAboutForm)
        FAboutForm->SlideIn(this);
}

// ------------------------------------------------------------ state

void TMainForm::SelectionChanged(bool CellSelected)
{
    if (CellSelected)
        FLastSelected = FSudoku.SelectedCell();
    FCommandState.CellSelected = CellSelected;
    UpdateCommands();
}

void TMainForm::UpdateCommands()
{
    for (const auto& [command, button] : FCommandButtons)
        button->setEnabled(CommandRow(command).Enabled(FCommandState));
}

void TMainForm::RepaintGrid() { FGrid->Refresh(); }

void TMainForm::SelectForKeyboard()
{
    int cell = FSudoku.HintCell();
    if (cell < 0)
        cell = FLastSelected >= 0 ? FLastSelected : 0;
    if (FSudoku.SelectFromKeyboard(geometry::ColOf(cell), geometry::RowOf(cell)))
        RepaintGrid();
}

void TMainForm::Announce(const QString& Text) { FAnnouncer->Announce(Text); }

QString TMainForm::PuzzleWords() const
{
    const QString number = FNumberLabel->Caption();
    return number.isEmpty() ? QStringLiteral("Empty Sudoku") : number;
}

void TMainForm::UpdateNumberLabel()
{
    ShowPuzzleLabel(FSudokuNumber >= 1 ? QStringLiteral("Sudoku #%1").arg(FSudokuNumber) : QString());
}

void TMainForm::ShowPuzzleLabel(const QString& Label)
{
    FNumberLabel->SetCaption(Label);
    // A built-in puzzle's name says its grade: "Sudoku grid, Sudoku #12, hard".
    QString title = QStringLiteral("Sudoku grid, ") + PuzzleWords();
    if (FSudokuNumber >= 1 && FSudokuNumber <= SudokuCount && Label == QStringLiteral("Sudoku #%1").arg(FSudokuNumber))
        title += QStringLiteral(", ") + QLatin1String(GradeName(BuiltInGrades[static_cast<std::size_t>(FSudokuNumber)]));
    FGrid->SetTitle(title);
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

void TMainForm::ShowHumanMessage(const QString& Text) { FMessages.ShowMessage(Text, this); }

void TMainForm::ShowNoFurtherMove(TCommandId Command)
{
    const bool solve = Command == TCommandId::Solve, hint = Command == TCommandId::Hint;
    const TMessage stop = solve ? TMessage::CannotSolve : hint ? TMessage::CannotHint : TMessage::CannotStep;
    QString text = Paragraphs(MessageText(stop), MessageText(TMessage::AskForRule));
    if (!FDriver.AdvancedRules()) {
        text += QStringLiteral("</c>");
        if (OfferAdvancedRules())
            text = Paragraphs(text, MessageText(TMessage::OfferAdvancedRules)
                                        .arg(solve ? QStringLiteral("Solve") : hint ? QStringLiteral("Hint")
                                                                                    : QStringLiteral("Step")));
    }
    ShowHumanMessage(text);
}

bool TMainForm::OfferAdvancedRules()
{
    if (FDriver.AdvancedRules() || FSudoku.TooFewValues()) // they would find nothing either
        return false;
    FSecondPress.Offer(TSecondPress::TOffer::AdvancedRules, GridState());
    return true;
}

void TMainForm::TakeAdvancedOffer()
{
    if (FSecondPress.Take(TSecondPress::TOffer::AdvancedRules, GridState()))
        FDriver.SetAdvancedRules(true);
}

void TMainForm::SetGivens(const TCellMasks& Givens)
{
    FGivens = Givens;
    FGrid->SetGivens(Givens);
}

void TMainForm::NewPuzzleLoaded()
{
    // What the puzzle gives: the cells that hold one digit as it comes in.
    TCellMasks givens = FSudoku.CellMasks();
    for (std::uint16_t& g : givens)
        g = std::popcount(g) == 1 ? g : std::uint16_t{0};
    SetGivens(givens);
    FLoad = ++FLoads;
    FDriver.SetAdvancedRules(false);
    FSecondPress.Withdraw(TSecondPress::TOffer::AdvancedRules);
}

// ------------------------------------------------------------ commands

// The checks before a hint or a step: true when the grid can take a move;
// otherwise the reason has been shown.
bool TMainForm::ReadyForMove(TCommandId Command)
{
    if (FSudoku.SettleIfSolved()) {
        ShowHumanMessage(TMessage::AlreadySolved);
        return false;
    }
    if (FSudoku.TooFewValues()) {
        ShowHumanMessage(TMessage::NotValid);
        return false;
    }
    if (FSudoku.MarkConflictsOrRefill()) {
        RepaintGrid(); // the conflicting digits in red
        ShowHumanMessage(TMessage::Conflict);
        return false;
    }
    // In candidate mode the refill gives the cells the user emptied the
    // digits the values around them leave, which may complete the grid.
    if (FSudoku.SettleIfSolved()) {
        RepaintGrid();
        ShowHumanMessage(Command == TCommandId::Step ? TMessage::Solved : TMessage::AlreadySolved);
        return false;
    }
    return true;
}

void TMainForm::ButtonHintClick()
{
    TakeAdvancedOffer();
    if (WalkBranches() || ShowHintWords())
        return;
    {
        const TStep step(*this); // the conflict test may refill emptied cells
        if (!ReadyForMove(TCommandId::Hint))
            return;
    }
    if (FDriver.AdvancedRules())
        return SearchMove(/*Execute=*/false);
    HintFound(NextMove(FSudoku, FDriver, /*Execute=*/false) != TRuleId::None);
}

void TMainForm::SearchMove(bool Execute)
{
    // The advanced rules may search for a while: on a copy, off the window's
    // thread; any change of the grid makes the answer moot.
    FBackground->Start<TGame>(
        [game = TGame::CreateCopy(FSudoku, FDriver), Execute](std::stop_token, const TBackgroundJob::TPost<TGame>& Post) mutable {
            NextMove(game, Execute);
            Post(std::move(game));
        },
        [this, Execute, before = FSudoku.CellMasks()](const TGame& Searched) {
            const TStep step(*this);
            FSudoku.AdoptMoveFrom(Searched.Grid);
            FDriver.AdoptMoveFrom(Searched.Driver);
            const bool found = FDriver.LastRule != TRuleId::None;
            if (Execute)
                StepMade(found, before);
            else
                HintFound(found);
        });
}

void TMainForm::HintFound(bool Found)
{
    RepaintGrid();
    if (!Found)
        return ShowNoFurtherMove(TCommandId::Hint);
    FShownHint = {HintMarks(), FDriver.LastRule, {}, {}};
    FHintPart = -1;
    FSecondPress.Withdraw(TSecondPress::TOffer::HintWalk);
    if (FDriver.LastRule == TRuleId::SwitchToCandidates) {
        FShownHint.Words = FShownHint.Summary = QString::fromStdString(SwitchSentence());
        Announce(FShownHint.Words);
    } else {
        const TCellMasks cells = FSudoku.CellMasks();
        FShownHint.Words = QString::fromStdString(HintSentence(FDriver.LastRule, FSudoku.LastMove(), cells));
        FShownHint.Summary = QString::fromStdString(HintSummary(FDriver.LastRule, FSudoku.LastMove(), cells));
        // A forcing chain's steps are many: L reads them one at a time.
        if (FShortWords)
            Announce(QStringLiteral("Hint: ") +
                     QString::fromStdString(ShortSentence(FDriver.LastRule, FSudoku.LastMove())));
        else
            Announce(QStringLiteral("Hint: ") + FShownHint.Summary +
                     (FShownHint.Summary != FShownHint.Words ? QStringLiteral(" Press L to hear it step by step.")
                                                             : QString()));
    }
    FSecondPress.Offer(TSecondPress::TOffer::HintWords, GridState());
}

TMainForm::THintMarks TMainForm::HintMarks() const
{
    THintMarks marks;
    for (int i = 0; i < geometry::CellCount; ++i) {
        const TSudField& c = FSudoku.Cells[static_cast<std::size_t>(i)];
        marks[static_cast<std::size_t>(i)] = {c.StrikeDigits.Key(), c.ReasonDigits.Mask(), c.LinkDigits, c.HintDigit,
                                              c.Marks.Contains(TFieldMark::fmHintUnit)};
    }
    return marks;
}

// The cells the hint marks, as one rectangle in global pixels (a chain's
// links run between its cells); empty without marks.
QRect TMainForm::MarkedArea(const THintMarks& Marks) const
{
    QRect area;
    for (int i = 0; i < geometry::CellCount; ++i) {
        const TCellMarks& m = Marks[static_cast<std::size_t>(i)];
        if (m.Strikes == 0 && m.Reasons == 0 && m.Links == 0 && m.HintDigit == 0)
            continue;
        const geometry::TCellRect r = geometry::CellRect(i);
        area |= QRect(FGrid->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width, r.Height));
    }
    return area;
}

bool TMainForm::ShowHintWords()
{
    if (!FSecondPress.Stands(TSecondPress::TOffer::HintWords, GridState()) || HintMarks() != FShownHint.Marks)
        return false;
    const TRuleId rule = FShownHint.Rule;
    QString name = rule == TRuleId::SwitchToCandidates ? QStringLiteral("Switch to candidates")
                                                       : QString::fromUtf8(RuleEntry(rule).Words.data(),
                                                                           static_cast<qsizetype>(RuleEntry(rule).Words.size()));
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    // The advanced rules' sentences start with their rule's name ("X-Wing
    // on 9: ..."): that is the title, in bold, where it stands.
    const QString& words = FShownHint.Summary;
    const qsizetype named = rule != TRuleId::SwitchToCandidates && RuleEntry(rule).Tier != TRuleTier::Basic
                                ? words.indexOf(QLatin1Char(':'))
                                : -1;
    QString text = named > 0 ? QStringLiteral("<b>%1</b>%2").arg(words.left(named), words.mid(named))
                             : Lines(QStringLiteral("<b>%1</b>").arg(name), words);
    // A forcing chain's branches, step by step, come with the presses after.
    FWalk = {};
    if (words != FShownHint.Words)
        FWalk.Branches = HintBranches(rule, FSudoku.LastMove(), FSudoku.CellMasks());
    if (!FWalk.Branches.empty()) {
        text = Paragraphs(text, MessageText(TMessage::OfferBranchWalk));
        FWalk.Marks = FShownHint.Marks;
        FSecondPress.Offer(TSecondPress::TOffer::HintWalk, GridState());
    }
    FMessages.ShowReading(text, this, MarkedArea(FShownHint.Marks));
    // After the switch nothing is left on screen to explain: the next press
    // looks for the next hint.
    if (rule == TRuleId::SwitchToCandidates)
        FSecondPress.Withdraw(TSecondPress::TOffer::HintWords);
    return true;
}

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

bool TMainForm::WalkBranches()
{
    if (!FSecondPress.Stands(TSecondPress::TOffer::HintWalk, GridState()) || HintMarks() != FWalk.Marks ||
        FWalk.Branch >= FWalk.Branches.size())
        return false;
    const THintBranch& branch = FWalk.Branches[FWalk.Branch];
    const std::size_t first = FWalk.Phrase, end = std::min(branch.Phrases.size(), first + WalkPhrases);
    FSudoku.ShowMarks(BranchMarks(branch, first, end));
    RepaintGrid();
    FWalk.Marks = HintMarks();

    const QString steps = BranchSteps(branch, first, end);
    const QString where = BranchPlace(FWalk.Branch, FWalk.Branches.size(), branch.Phrases.size(), first, end);
    const QString title = QString::fromStdString(branch.Title);
    FMessages.ShowReading(QStringLiteral("<b>%1</b> (%2): %3").arg(title, where, steps), this, MarkedArea(FWalk.Marks));
    Announce(QStringLiteral("%1 (%2): %3").arg(title, where, steps));

    FWalk.Phrase = end;
    if (end == branch.Phrases.size()) {
        ++FWalk.Branch;
        FWalk.Phrase = 0;
    }
    if (FWalk.Branch >= FWalk.Branches.size()) // the next press shows the hint again
        FSecondPress.Withdraw(TSecondPress::TOffer::HintWalk);
    return true;
}

void TMainForm::SayHintPart(int Direction)
{
    const bool shown = !FShownHint.Words.isEmpty() && (HintMarks() == FShownHint.Marks || HintMarks() == FWalk.Marks);
    if (!shown) {
        Announce(QStringLiteral("No hint on the grid. Press H for one."));
        return;
    }
    // Its links or steps: the parts between "; then " and between sentences.
    static const QRegularExpression parts(QStringLiteral("; then |(?<=\\.) (?=[A-Z])"));
    const QStringList list = FShownHint.Words.split(parts, Qt::SkipEmptyParts);
    const int n = static_cast<int>(list.size());
    FHintPart = FHintPart < 0 ? (Direction > 0 ? 0 : n - 1) : (FHintPart + Direction + n) % n;
    Announce(QStringLiteral("%1 of %2: %3").arg(FHintPart + 1).arg(n).arg(list[FHintPart]));
}

void TMainForm::ButtonStepClick()
{
    TakeAdvancedOffer();
    {
        const TStep step(*this); // the conflict test may refill emptied cells
        if (!ReadyForMove(TCommandId::Step))
            return;
    }
    if (FDriver.AdvancedRules())
        return SearchMove(/*Execute=*/true);
    const TStep step(*this);
    const TCellMasks before = FSudoku.CellMasks();
    StepMade(NextMove(FSudoku, FDriver, /*Execute=*/true) != TRuleId::None, before);
}

void TMainForm::StepMade(bool Moved, const TCellMasks& Before)
{
    RepaintGrid();
    if (!Moved)
        return ShowNoFurtherMove(TCommandId::Step);
    // The next arrow starts from the step's cell.
    if (const TMove& m = FSudoku.LastMove(); FDriver.LastRule != TRuleId::SwitchToCandidates)
        if (const int cell = m.PlaceCell >= 0 ? m.PlaceCell : m.StruckCells().First(); cell >= 0)
            FLastSelected = cell;
    if (FDriver.LastRule == TRuleId::SwitchToCandidates)
        Announce(QString::fromStdString(SwitchSentence()));
    else
        Announce(QStringLiteral("Step: ") +
                 QString::fromStdString(FShortWords ? ShortSentence(FDriver.LastRule, FSudoku.LastMove())
                                                    : StepSentence(FDriver.LastRule, FSudoku.LastMove(), Before)));
    if (FSudoku.SettleIfSolved())
        ShowHumanMessage(TMessage::Solved);
}

void TMainForm::ButtonSolveClick()
{
    TakeAdvancedOffer();
    const TStep step(*this);
    if (FDriver.AdvancedRules())
        return SolveOffThread();
    TSolveRepaint repaint([this] { RepaintGrid(); });
    SolveEnded(SolveSudoku(FSudoku, FDriver, &repaint));
}

void TMainForm::SolveOffThread()
{
    // Each hint and each step of the loop comes back as a copy of the grid
    // and is shown, one repaint each; the loop waits until the window took
    // it, so the window paints every one and stays free for input between.
    FSolve = TSolveRun{GridState(), false};
    FBackground->Start<TSolveProgress>(
        [game = TGame::CreateCopy(FSudoku, FDriver)](std::stop_token Stop,
                                                    const TBackgroundJob::TPost<TSolveProgress>& Post) mutable {
            TSolvePosting posting(Post, Stop);
            const TSolveResult result = SolveSudoku(game.Grid, game.Driver, &posting);
            if (!Stop.stop_requested())
                Post(TSolveProgress::Of(game.Grid, game.Driver.LastRule, TSolveProgress::TKind::End, result));
        },
        [this](const TSolveProgress& Progress) {
            FSudoku.AdoptMoveFrom(Progress.Grid);
            FDriver.LastRule = Progress.Rule;
            if (Progress.Kind != TSolveProgress::TKind::End) {
                FSolve->AtHint = Progress.Kind == TSolveProgress::TKind::Hint;
                return RepaintGrid();
            }
            FSolve->AtHint = false;
            EndSolve();
            SolveEnded(Progress.Result);
        });
}

void TMainForm::EndSolve()
{
    if (!FSolve)
        return;
    TGridState before = std::move(FSolve->Before);
    const bool atHint = FSolve->AtHint;
    FSolve.reset();
    FBackground->Cancel();
    if (atHint) { // stopped between a hint and its step: as after the step before
        FSudoku.ClearHintMarks();
        RepaintGrid();
    }
    // The whole Solve is one step of the history.
    if (!(GridState() == before))
        RecordStep(std::move(before));
}

void TMainForm::SolveEnded(TSolveResult Result)
{
    switch (Result) {
    case TSolveResult::AlreadySolved: return ShowHumanMessage(TMessage::AlreadySolved);
    case TSolveResult::NotValid: return ShowHumanMessage(TMessage::NotValid);
    case TSolveResult::Conflict: RepaintGrid(); return ShowHumanMessage(TMessage::Conflict);
    case TSolveResult::Solved: RepaintGrid(); return ShowHumanMessage(TMessage::Solved);
    case TSolveResult::Stuck: RepaintGrid(); return ShowNoFurtherMove(TCommandId::Solve);
    }
}

void TMainForm::ButtonVerifyClick()
{
    using enum TSecondPress::TOffer;
    const TGridState now = GridState();
    const bool findMistake = FSecondPress.Take(MistakeFinder, now);
    const bool search = FSecondPress.Take(SearchAnswer, now);
    TakeAdvancedOffer();
    if (findMistake)
        return FindMistake();
    if (search)
        return VerifyByCount();
    if (FDriver.AdvancedRules()) { // the rules' search on a copy, off the window's thread
        FBackground->Start<TVerifyResult>(
            [game = TGame::CreateCopy(FSudoku, FDriver)](std::stop_token, const TBackgroundJob::TPost<TVerifyResult>& Post) {
                Post(VerifySudoku(game.Grid, game.Driver));
            },
            [this](TVerifyResult Result) { VerifyEnded(Result); });
        return;
    }
    VerifyEnded(VerifySudoku(FSudoku, FDriver)); // on a copy, freed on every way out
}

void TMainForm::VerifyEnded(TVerifyResult Result)
{
    using enum TSecondPress::TOffer;
    switch (Result) {
    case TVerifyResult::SoFarSoGood: return ShowHumanMessage(TMessage::SoFarSoGood);
    case TVerifyResult::Mistake: return ShowMistake();
    case TVerifyResult::Stuck: {
        QString offer;
        if (OfferAdvancedRules()) {
            offer = MessageText(TMessage::OfferAdvancedRules).arg(QStringLiteral("Verify"));
        } else { // the advanced rules are on, or would find nothing: a search answers
            FSecondPress.Offer(SearchAnswer, GridState());
            offer = MessageText(TMessage::OfferSearch);
        }
        return ShowHumanMessage(Paragraphs(MessageText(TMessage::CannotVerify), offer));
    }
    }
}

void TMainForm::ShowMistake()
{
    FSecondPress.Offer(TSecondPress::TOffer::MistakeFinder, GridState());
    ShowHumanMessage(Lines(MessageText(TMessage::Mistake), MessageText(TMessage::OfferMistakeFinder)));
}

void TMainForm::VerifyByCount()
{
    FBackground->Start<bool>(
        [state = THistoryState{FSudoku.CellMasks(), FSudoku.CandidateMode}](std::stop_token Stop,
                                                                            const TBackgroundJob::TPost<bool>& Post) {
            if (const std::optional<bool> solvable = Solvable(state, std::move(Stop)))
                Post(bool{*solvable});
        },
        [this](bool Solvable) {
            if (Solvable)
                ShowHumanMessage(TMessage::SoFarSoGood);
            else
                ShowMistake();
        });
}

void TMainForm::FindMistake()
{
    // The states of this puzzle's load, oldest first, then the present one.
    auto first = FUndo.end();
    while (first != FUndo.begin() && std::prev(first)->Load == FLoad)
        --first;
    std::vector<THistoryState> states;
    for (auto it = first; it != FUndo.end(); ++it)
        states.push_back({it->Cells, it->Candidates});
    states.push_back({FSudoku.CellMasks(), FSudoku.CandidateMode});
    // The oldest state is the one the load left, unless the history lost it.
    const bool reachesLoad = first != FUndo.begin() || !FUndoDropped;

    // Many counts: off the window's thread; a change of the grid makes the
    // answer moot.
    FBackground->Start<TMistake>(
        [states = std::move(states), reachesLoad](std::stop_token Stop, const TBackgroundJob::TPost<TMistake>& Post) {
            if (std::optional<TMistake> found = brenlow::FindMistake(states, reachesLoad, std::move(Stop)))
                Post(std::move(*found));
        },
        [this](const TMistake& Mistake) {
            if (Mistake.Cell >= 0) {
                // The cell selected, for the arrow keys too, and marked as the reason.
                FSudoku.ClearHintMarks();
                FSudoku.SelectFromKeyboard(geometry::ColOf(Mistake.Cell), geometry::RowOf(Mistake.Cell));
                TSudField& field = FSudoku.Cells[static_cast<std::size_t>(Mistake.Cell)];
                field.ReasonDigits = field.Digits;
                RepaintGrid();
            }
            ShowHumanMessage(MistakeMessage(Mistake));
        });
}

void TMainForm::ButtonNewClick()
{
    if (!FSelectForm)
        return;
    FSelectForm->OnSudokuSelected = [this](int Number) { // SudokuSelected
        {
            const TStep step(*this);
            LoadSudoku(Number);
        }
        if (FSelectForm->ChosenByKeyboard()) { // the keyboard goes on in the grid
            activateWindow();
            FGrid->setFocus(Qt::TabFocusReason);
            if (FSudoku.SelectedCell() < 0)
                SelectForKeyboard();
        }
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
    FRestoreGivens = FGivens;
    FCommandState.RestorePointSet = true;
    UpdateCommands();
    ShowHumanMessage(TMessage::RestorePointSet);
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
    SetGivens(FRestoreGivens); // the puzzle's, not the digits typed before the save
    UpdateNumberLabel();
    RepaintGrid();
    Announce(PuzzleWords());
    ShowHumanMessage(TMessage::Restored);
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
            MessageText(TMessage::NoSudokuOnClipboard).arg(QString::fromStdString(WhyNoPuzzleText(view))));
    {
        const TStep step(*this);
        // Like a built-in puzzle: no marks, no selection; a pencil-mark grid
        // comes with its candidates. Clashing digits show in red at once.
        FSudokuNumber = 0;
        if (cells)
            FSudoku.LoadText(*cells);
        else
            FSudoku.LoadDigits(*marks, /*Candidates=*/true);
        FSudoku.MarkConflicts();
        NewPuzzleLoaded();
        ShowPuzzleLabel(QStringLiteral("Your Sudoku"));
        RepaintGrid();
        Announce(PuzzleWords() + SolvedWords());
    }
    // Whether the rules can finish it at all: counted by search off the
    // window's thread, never shown; a change of the grid makes it moot.
    FBackground->Start<int>(
        [masks = CountingMasks(FSudoku)](std::stop_token Stop, const TBackgroundJob::TPost<int>& Post) {
            if (const std::optional<int> count = CountSolutions(masks, 2, std::move(Stop)))
                Post(int{*count});
        },
        [this](int Count) {
            if (Count == 0)
                ShowHumanMessage(TMessage::NoSolution);
            else if (Count > 1)
                ShowHumanMessage(TMessage::SeveralSolutions);
        });
}

void TMainForm::CopySudoku()
{
    const TCellMasks cells = FSudoku.CellMasks();
    const std::string text = FSudoku.CandidateMode ? PencilMarkGrid(cells) : PositionLine(cells);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    Announce(QStringLiteral("Copied"));
}

// ------------------------------------------------------------ history

TGridState TMainForm::GridState() const
{
    return {FSudoku.CellMasks(), FSudoku.CandidateMode, FSudokuNumber, FNumberLabel->Caption(), FLoad, FGivens};
}

TMainForm::TStep::TStep(TMainForm& Form) : FForm(Form), FBefore((Form.EndSolve(), Form.GridState())) {}

TMainForm::TStep::~TStep()
{
    if (FForm.GridState() == FBefore)
        return; // the action changed nothing: no step
    FForm.FBackground->Cancel(); // a count of the grid before is moot
    FForm.RecordStep(std::move(FBefore));
}

void TMainForm::RecordStep(TGridState&& Before)
{
    FUndo.push_back(std::move(Before));
    if (static_cast<int>(FUndo.size()) > UndoLimit) {
        FUndo.pop_front();
        FUndoDropped = true;
    }
    FRedo.clear();
    HistoryChanged();
}

void TMainForm::HistoryChanged()
{
    if (!FHistoryPath.isEmpty())
        FKeepTimer->start();
}

void TMainForm::KeepHistory(const QString& Path)
{
    FHistoryPath = Path;
    std::optional<TKeptHistory> kept = ReadHistoryFile(Path);
    if (!kept)
        return;
    // The kept loads, in their order, come before every load of this session.
    std::map<int, int> loads;
    const auto renumber = [&loads](TGridState& State) {
        State.Load = loads.try_emplace(State.Load, static_cast<int>(loads.size()) + 1).first->second;
    };
    std::deque<TGridState> undo;
    for (TGridState& state : kept->Undo) {
        renumber(state);
        undo.push_back(std::move(state));
    }
    renumber(kept->Shown);
    const int shift = static_cast<int>(loads.size());
    for (TGridState& state : FUndo)
        state.Load += shift;
    FLoad += shift;
    FLoads += shift;
    // The grid as the last session left it is one undo step below the start's
    // puzzle, unless they are the same.
    if (!(kept->Shown == GridState()))
        undo.push_back(std::move(kept->Shown));
    FUndoDropped = FUndoDropped || kept->Dropped;
    for (TGridState& state : FUndo)
        undo.push_back(std::move(state));
    while (static_cast<int>(undo.size()) > UndoLimit) {
        undo.pop_front();
        FUndoDropped = true;
    }
    FUndo = std::move(undo);
    FRedo.clear();
}

void TMainForm::SaveHistory()
{
    FKeepTimer->stop();
    if (FHistoryPath.isEmpty())
        return;
    TKeptHistory history{{FUndo.begin(), FUndo.end()}, GridState(), {FRedo.begin(), FRedo.end()}, FUndoDropped};
    QString why;
    const TKeepFault fault = WriteHistoryFile(FHistoryPath, history, why);
    if (fault != TKeepFault::None && !FKeepFailed) { // said once, until a write succeeds again
        std::fprintf(stderr, "brenlow: cannot keep the history: %s\n", why.toLocal8Bit().constData());
        const TMessage message = fault == TKeepFault::DiskFull       ? TMessage::CannotKeepGameDiskFull
                                 : fault == TKeepFault::NoPermission ? TMessage::CannotKeepGameNoPermission
                                                                     : TMessage::CannotKeepGame;
        if (!FNotKeptWaiting) {
            FNotKeptWaiting = true;
            QTimer::singleShot(0, this, [this, message] { SayGameNotKept(message); });
        }
    }
    FKeepFailed = fault != TKeepFault::None;
}

void TMainForm::SayGameNotKept(TMessage Message)
{
    // Said from the event loop, never from inside the save: not at all once
    // the window has closed or a write has succeeded since, and after a
    // message that stands, not over it.
    if (FKeepFailed && isVisible() && FMessages.Form() && FMessages.Form()->isVisible())
        return QTimer::singleShot(500, this, [this, Message] { SayGameNotKept(Message); });
    FNotKeptWaiting = false;
    if (FKeepFailed && isVisible())
        ShowHumanMessage(Message);
}

void TMainForm::RestoreGridState(const TGridState& State, const QString& Verb)
{
    const TCellMasks before = FSudoku.CellMasks();
    const int selected = FSudoku.SelectedCell();
    FSudoku.LoadDigits(State.Cells, State.Candidates);
    if (State.Load != FLoad) { // back or forward across a load: another puzzle
        FDriver.SetAdvancedRules(false);
        FLoad = State.Load;
        SetGivens(State.Givens);
    }
    FSecondPress.Withdraw(TSecondPress::TOffer::AdvancedRules);
    FSudokuNumber = State.Number;
    ShowPuzzleLabel(State.Label);
    FSudoku.MarkConflicts();
    if (selected >= 0) // the keyboard user stays where they were
        FSudoku.SelectFromKeyboard(geometry::ColOf(selected), geometry::RowOf(selected));
    RepaintGrid();
    int changed = 0, last = 0;
    for (int i = 0; i < geometry::CellCount; ++i)
        if (before[static_cast<std::size_t>(i)] != State.Cells[static_cast<std::size_t>(i)]) {
            ++changed;
            last = i;
        }
    if (changed == 1)
        Announce(QStringLiteral("%1: %2: %3")
                     .arg(Verb, CellName(last), CellContentWords(FSudoku.Cells[static_cast<std::size_t>(last)])) +
                 SolvedWords());
    else
        Announce(QStringLiteral("%1: %2, %3 cells").arg(Verb, PuzzleWords()).arg(changed) + SolvedWords());
}

void TMainForm::TakeStep(std::deque<TGridState>& From, std::deque<TGridState>& To, const QString& Verb)
{
    EndSolve();
    if (From.empty())
        return;
    FBackground->Cancel();
    To.push_back(GridState());
    const TGridState state = std::move(From.back());
    From.pop_back();
    RestoreGridState(state, Verb);
    HistoryChanged();
}

void TMainForm::Undo() { TakeStep(FUndo, FRedo, QStringLiteral("Undone")); }

void TMainForm::Redo() { TakeStep(FRedo, FUndo, QStringLiteral("Redone")); }

bool TMainForm::EnterDigit(int D)
{
    if (FSudoku.SelectedCell() < 0)
        return false;
    const TStep step(*this);
    const std::uint16_t before = FSudoku.Cells[static_cast<std::size_t>(FSudoku.SelectedCell())].Digits.Mask();
    if (!FSudoku.EnterDigit(D))
        return true;
    RepaintGrid();
    const int cell = FSudoku.SelectedCell();
    const QString conflict = ConflictWords(FSudoku, cell);
    QString content = CellContentWords(FSudoku.Cells[static_cast<std::size_t>(cell)]);
    if (const std::uint16_t given = FGivens[static_cast<std::size_t>(cell)]; given != 0 && before == given)
        content = QStringLiteral("given %1 changed to %2").arg(std::countr_zero(given)).arg(content);
    // Finishing the puzzle by hand is told too.
    Announce((conflict.isEmpty() ? content : content + QStringLiteral(", ") + conflict) + SolvedWords());
    return true;
}

void TMainForm::ToggleShortWords()
{
    FShortWords = !FShortWords;
    FGrid->SetShortNames(FShortWords);
    FGrid->Refresh(); // the cells' names change
    Announce(FShortWords ? QStringLiteral("Short wording on") : QStringLiteral("Short wording off"));
}

void TMainForm::JumpToEmpty(int Step)
{
    const int from = FSudoku.SelectedCell() >= 0 ? FSudoku.SelectedCell() : (Step > 0 ? geometry::CellCount - 1 : 0);
    for (int k = 1; k <= geometry::CellCount; ++k) {
        const int i = ((from + Step * k) % geometry::CellCount + geometry::CellCount) % geometry::CellCount;
        if (FSudoku.Cells[static_cast<std::size_t>(i)].Digits.Count() == 1)
            continue;
        if (i == FSudoku.SelectedCell()) // the only one: said again
            return Announce(SpokenCellName(i));
        if (FSudoku.SelectFromKeyboard(geometry::ColOf(i), geometry::RowOf(i))) {
            RepaintGrid();
            SayMovedSelection();
        }
        return;
    }
    Announce(QStringLiteral("No empty cell."));
}

QString TMainForm::SolvedWords() const
{
    for (int u = 0; u < geometry::UnitCount; ++u) {
        unsigned seen = 0;
        for (int k = 0; k < 9; ++k) {
            const TDigits& d = FSudoku.Unit(u, k).Digits;
            if (d.Count() != 1)
                return {};
            seen |= 1U << d.Value();
        }
        if (seen != 0x3FEU)
            return {};
    }
    return QStringLiteral(". ") + MessageText(TMessage::Solved);
}

bool TMainForm::SayAboutSelection(TCommandId What)
{
    const int cell = FSudoku.SelectedCell();
    if (cell < 0)
        return false;
    const auto& units = geometry::CellUnits[static_cast<std::size_t>(cell)];
    switch (What) {
    case TCommandId::SayRow: Announce(UnitWords(FSudoku, units[0])); break;
    case TCommandId::SayColumn: Announce(UnitWords(FSudoku, units[1])); break;
    case TCommandId::SayBox: Announce(UnitWords(FSudoku, units[2])); break;
    default: Announce(CellReasonWords(FSudoku, cell)); break;
    }
    return true;
}

void TMainForm::MoveSelection(TCommandId Direction, int Cells)
{
    // A keyboard user in the grid without a selection: an arrow selects one.
    // When that is the cell the screen reader is on already (after a hint,
    // a step or an undo), the focus does not move and nothing would be
    // heard: the cell is said.
    const bool message = FMessages.Form() && FMessages.Form()->isVisible();
    if (FSudoku.SelectedCell() < 0 && (FGrid->hasFocus() || message)) {
        const int heard = FGrid->FocusedCell();
        SelectForKeyboard();
        SayMovedSelection();
        if (const int cell = FSudoku.SelectedCell(); cell >= 0 && cell == heard)
            Announce(SpokenCellName(cell));
        return;
    }
    if (Cells == 3 && FSudoku.SelectedCell() >= 0) { // a box at a time, around within the row or column
        int col = FSudoku.SelCol(), row = FSudoku.SelRow();
        switch (Direction) {
        case TCommandId::MoveLeft: col = (col + 6) % 9; break;
        case TCommandId::MoveUp: row = (row + 6) % 9; break;
        case TCommandId::MoveRight: col = (col + 3) % 9; break;
        case TCommandId::MoveDown: row = (row + 3) % 9; break;
        default: return;
        }
        if (FSudoku.SelectFromKeyboard(col, row)) {
            RepaintGrid();
            SayMovedSelection();
        }
        return;
    }
    switch (Direction) {
    case TCommandId::MoveLeft: FSudoku.MoveLeft(); break;
    case TCommandId::MoveUp: FSudoku.MoveUp(); break;
    case TCommandId::MoveRight: FSudoku.MoveRight(); break;
    case TCommandId::MoveDown: FSudoku.MoveDown(); break;
    default: return;
    }
    RepaintGrid();
    SayMovedSelection();
}

// The grid tells a screen reader where its selection went by its focus; while
// the grid lacks the focus (a message stands, or a button has it) the
// selected cell is said instead.
void TMainForm::SayMovedSelection()
{
    const int cell = FSudoku.SelectedCell();
    if (cell >= 0 && !FGrid->hasFocus())
        Announce(SpokenCellName(cell));
}

QString TMainForm::SpokenCellName(int Cell) const
{
    return CellAccessibleName(FSudoku.Cells[static_cast<std::size_t>(Cell)], !FShortWords, FGrid->Given(Cell));
}

bool TMainForm::Run(TCommand Command)
{
    switch (Command.Id) {
    case TCommandId::None: return false;
    case TCommandId::EnterDigit: return EnterDigit(Command.Digit);
    case TCommandId::MoveLeft:
    case TCommandId::MoveUp:
    case TCommandId::MoveRight:
    case TCommandId::MoveDown:
        if (FSelectForm && FSelectForm->isActiveWindow())
            return false; // the arrows walk the Select window's tiles
        MoveSelection(Command.Id, Command.Digit);
        return true;
    case TCommandId::JumpToEmpty: JumpToEmpty(Command.Digit); return true;
    case TCommandId::ToggleShortWords: ToggleShortWords(); return true;
    case TCommandId::Hint: ButtonHintClick(); return true;
    case TCommandId::Step: ButtonStepClick(); return true;
    case TCommandId::Solve: ButtonSolveClick(); return true;
    case TCommandId::Verify: ButtonVerifyClick(); return true;
    case TCommandId::Select: ButtonNewClick(); return true;
    case TCommandId::ClearAll: ButtonClearAllClick(); return true;
    case TCommandId::Save: ButtonSaveClick(); return true;
    case TCommandId::Restore: ButtonRestoreClick(); return true;
    case TCommandId::Reset: ButtonResetClick(); return true;
    case TCommandId::Paste: PasteSudoku(); return true;
    case TCommandId::Copy: CopySudoku(); return true;
    case TCommandId::Undo: Undo(); return true;
    case TCommandId::Redo: Redo(); return true;
    case TCommandId::About: AboutLabelLinkClicked(); return true;
    case TCommandId::Website: OpenLink(WebsiteAddress()); return true;
    case TCommandId::Close: close(); return true;
    case TCommandId::SayRow:
    case TCommandId::SayColumn:
    case TCommandId::SayBox:
    case TCommandId::SayCell: return SayAboutSelection(Command.Id);
    case TCommandId::SayNextPart: SayHintPart(+1); return true;
    case TCommandId::SayPreviousPart: SayHintPart(-1); return true;
    }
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

void TMainForm::keyPressEvent(QKeyEvent* Event)
{
    // Escape stops a Solve that runs, after its last step.
    if (Event->key() == Qt::Key_Escape && FSolve) {
        EndSolve();
        return Event->accept();
    }
    QWidget::keyPressEvent(Event);
}

void TMainForm::closeEvent(QCloseEvent* Event)
{
    EndSolve();
    SaveHistory();
    // The program ends with its main window: nothing of it stays on screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->hide();
    QWidget::closeEvent(Event);
}

} // namespace brenlow
