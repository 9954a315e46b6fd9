#include "BL_Select.h"

#include "BL_Const.h"
#include "BL_Fonts.h"
#include "BL_QtCanvas.h"
#include "BL_SodButton.h"
#include "BL_TextLabel.h"
#include "BL_Utils.h"

#include <QMouseEvent>

#include <algorithm>

namespace brenlow {

namespace {

constexpr TColor PanelColor = ColorFromRGB(0x1D, 0x1D, 0x1D);
constexpr int OpenWidth = 203;
constexpr int SlideStep = 20;
constexpr std::uint32_t StepDelay = 10; // ms
constexpr qreal OpenOpacity = 230 / 255.0;
// The panel lies inside the main window's 4-pixel border, below its caption bar.
constexpr int OffsetLeft = 4, OffsetTop = 40, OffsetHeight = 44;

} // namespace

TSelectForm::TSelectForm() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Select a Sudoku"));
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(PanelColor));
    setPalette(colors);
    setAutoFillBackground(true);
    setFont(ProgramFont(QStringLiteral("Tahoma"), 11));

    CaptionLabel = new TBLTextLabel(this);
    CaptionLabel->setGeometry(12, 9, 124, 19);
    CaptionLabel->SetTextFont(ProgramFont(QStringLiteral("Arial"), 16, /*Bold=*/true));
    CaptionLabel->SetColor(0xFFFFFF);
    CaptionLabel->SetCaption(QStringLiteral("Select a Sudoku"));

    int left = 10, top = 33;
    for (int n = 1; n <= SudokuCount; ++n) {
        auto* tile = new TBLSodButton(this);
        tile->setObjectName(QStringLiteral("Tile%1").arg(n));
        tile->move(left, top);
        tile->SetTag(n);
        tile->setText(ZeroPad(n, 2));
        connect(tile, &TBLSodButton::clicked, this, [this, tile] { SodButtonClick(tile); });
        left += 37;
        if (left > 163) {
            left = 10;
            top += 37;
        }
    }
    resize(OpenWidth, 720 - OffsetHeight);
}

TBLSodButton* TSelectForm::Tile(int Number) const
{
    return findChild<TBLSodButton*>(QStringLiteral("Tile%1").arg(Number), Qt::FindDirectChildrenOnly);
}

void TSelectForm::SodButtonClick(TBLSodButton* Sender)
{
    if (OnSudokuSelected)
        OnSudokuSelected(Sender->Tag());
    SlideOut();
}

void TSelectForm::Place(int Width)
{
    // A window cannot be 0 pixels wide; one pixel stands for the closed panel.
    setGeometry(x(), y(), std::max(Width, 1), FPanelHeight);
    raise();
    show();
}

void TSelectForm::SlideIn(QWidget* MainForm)
{
    FMainForm = MainForm;
    FClosing = false;
    setWindowOpacity(1.0);
    const QRect main = MainForm->geometry();
    FPanelHeight = main.height() - OffsetHeight;
    setGeometry(main.left() + OffsetLeft, main.top() + OffsetTop, 1, FPanelHeight);
    show();
    activateWindow();
    int w = 0;
    while (w < OpenWidth) {
        w = w > OpenWidth - SlideStep ? OpenWidth : w + SlideStep;
        Place(w);
        Delay(StepDelay);
        if (FClosing || !isVisible())
            return; // closed while it opened: the close request wins
    }
    setWindowOpacity(OpenOpacity);
}

void TSelectForm::SlideOut()
{
    if (FClosing || !isVisible())
        return;
    FClosing = true;
    setWindowOpacity(1.0);
    int w = width();
    while (w > 0) {
        w = w < SlideStep ? 0 : w - SlideStep;
        Place(w);
        Delay(StepDelay);
        if (!FClosing)
            return; // opened again meanwhile
    }
    hide();
}

void TSelectForm::FollowMainForm()
{
    if (!FMainForm)
        return;
    move(FMainForm->x() + OffsetLeft, FMainForm->y() + OffsetTop);
    raise();
    show();
}

void TSelectForm::mouseReleaseEvent(QMouseEvent* Event)
{
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        SlideOut();
    QWidget::mouseReleaseEvent(Event);
}

void TSelectForm::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && !FClosing) {
        FClosing = true;
        hide();
        Delay(StepDelay);
    }
}

} // namespace brenlow
