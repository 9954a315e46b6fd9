#include "BL_MainLayout.h"

#include "BL_Button.h"
#include "BL_CloseButton.h"
#include "BL_CommandTable.h"
#include "BL_Emblem.h"
#include "BL_Fonts.h"
#include "BL_GridView.h"
#include "BL_Palette.h"
#include "BL_TextLabel.h"
#include "BL_Version.h"
#include "BL_Website.h"
#include "LX_Label.h"
#include "LX_Panel.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>

#include <iterator>
#include <string_view>

namespace brenlow {

QFont Tahoma(int Points, bool Bold) { return ProgramFont(QStringLiteral("Tahoma"), Points, Bold); }

namespace {

constexpr int FieldBorder = 2;
constexpr int FieldWidth = geometry::GridPixels + 2 * FieldBorder; // 454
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

// The widget of the layout's entry Index, made in Parent.
QWidget* NewWidget(std::size_t Index, QWidget* Parent, TMainWidgets& Widgets,
                   const std::function<TGridView*(QWidget* Parent)>& MakeGrid, const std::function<void(TCommand)>& Run)
{
    const TPlace& Place = Layout[Index];
    switch (Place.Kind) {
    case Frame: return NewPanel(Parent, palette::White, TLXPanelBorders::All(), palette::BrandBlue, 4);
    case CaptionBar: return NewPanel(Parent, palette::BrandBlue, {});
    case Emblem: {
        auto* emblem = new QLabel(Parent);
        emblem->setPixmap(QPixmap::fromImage(EmblemImage(Place.Width, Parent->devicePixelRatioF())));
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
    case Grid: return Widgets.Grid = MakeGrid(Parent);
    case Number: return Widgets.NumberLabel = NewText(Parent, Tahoma(9), palette::GreyText);
    case ButtonArea: return NewPanel(Parent, palette::ButtonArea, {TLXPanelBorder::pbTop}, palette::Rule, 1);
    case Instructions: return NewLabel(Parent, LabelFont(palette::DarkText));
    case Digit:
    case ClearField:
    case Command: return Widgets.Buttons.emplace_back(Place.Command, NewButton(Parent, Place)).second;
    case StatusBar: return NewPanel(Parent, palette::White, {TLXPanelBorder::pbTop}, palette::Rule, 1);
    case Link: {
        auto* link = NewLabel(Parent, LabelFont(palette::Black));
        link->SetLinkFontNormal(LabelFont(palette::GreyText));
        link->SetLinkFontHover(LabelFont(palette::BrandBlue, /*Underline=*/true));
        link->OnLinkClicked = [Run, command = Place.Command](TLXLabel*, int, const QString&) { Run(command); };
        return link;
    }
    case Version: return NewText(Parent, Tahoma(11), palette::GreyText, /*AutoSize=*/true);
    case CloseBox: {
        auto* close = new TBLCloseButton(Parent);
        close->OnCloseClicked = [Run, command = Place.Command](TBLCloseButton*) { Run(command); };
        return close;
    }
    }
    return nullptr;
}

// The caption of a widget that shows one.
void SetLayoutCaption(std::size_t Index, QWidget* Widget)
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

} // namespace

TMainWidgets BuildMainLayout(QWidget& Window, const std::function<TGridView*(QWidget* Parent)>& MakeGrid,
                             const std::function<void(TCommand)>& Run)
{
    TMainWidgets widgets;
    for (std::size_t n = 0; n < std::size(Layout); ++n) {
        const TPlace& place = Layout[n];
        QWidget* parent = place.Parent ? Window.findChild<QWidget*>(QString::fromLatin1(place.Parent)) : &Window;
        QWidget* widget = NewWidget(n, parent, widgets, MakeGrid, Run);
        widget->setObjectName(QString::fromLatin1(place.Name));
        if (place.Width > 0)
            widget->setGeometry(place.Left, place.Top, place.Width, place.Height);
        else
            widget->move(place.Left, place.Top);
        if (auto* button = qobject_cast<TBLButton*>(widget))
            QObject::connect(button, &TBLButton::clicked, &Window, [Run, command = place.Command] { Run(command); });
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
    return widgets;
}

} // namespace brenlow
