/*
 * Runs the slide as plain loops that place the panel, wait through FPause and then look at the
 * state again. SlideIn clears FClosing and SlideOut sets it, so when one starts during the other's
 * pause, the interrupted loop sees the change and returns. The subclass supplies the geometry,
 * measured against the main window last given to SlideIn.
 */
#include "BL_SlidePanel.h"

#include "BL_Fonts.h"
#include "BL_Utils.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace brenlow {

namespace {

constexpr int SlideStep = 20;
constexpr std::uint32_t StepDelay = 10; // ms
constexpr qreal OpenOpacity = 230 / 255.0;

} // namespace

TBLSlidePanel::TBLSlidePanel(const QString& Title, int OpenExtent)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), FOpenExtent(OpenExtent), FPause(Delay)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Title);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(0x1D, 0x1D, 0x1D));
    setPalette(colors);
    setAutoFillBackground(true);
    setFont(ProgramFont(QStringLiteral("Tahoma"), 11));
}

void TBLSlidePanel::Place(int Extent)
{
    // A window cannot be 0 pixels wide or high; one pixel stands for nothing.
    QRect place = PanelGeometry(FMainForm->geometry(), std::max(Extent, 1));
    setGeometry(place);
    raise();
    show();
}

void TBLSlidePanel::SlideIn(QWidget* MainForm)
{
    Opening();
    FMainForm = MainForm;
    FClosing = false;
    setWindowOpacity(1.0);
    setGeometry(PanelGeometry(MainForm->geometry(), 1));
    show();
    activateWindow();
    int extent = 0;
    while (extent < FOpenExtent) {
        // The last step is cut short to land on the full extent: for 203 the values run 20, 40,
        // ..., 200, 203.
        extent = extent > FOpenExtent - SlideStep ? FOpenExtent : extent + SlideStep;
        Place(extent);
        FPause(StepDelay);
        if (FClosing || !isVisible())
            return; // a close request while it opened wins
    }
    setWindowOpacity(OpenOpacity);
}

void TBLSlidePanel::SlideOut()
{
    if (FClosing || !isVisible())
        return;
    FClosing = true;
    setWindowOpacity(1.0);
    // Starting from the present extent lets a half open panel close from where it is; from 203 the
    // values run 183, 163, ..., 3, 0.
    int extent = CurrentExtent();
    while (extent > 0) {
        extent = extent < SlideStep ? 0 : extent - SlideStep;
        Place(extent);
        FPause(StepDelay);
        if (!FClosing)
            return; // opened again meanwhile
    }
    hide();
}

void TBLSlidePanel::FollowMainForm()
{
    if (!FMainForm)
        return;
    setGeometry(PanelGeometry(FMainForm->geometry(), CurrentExtent()));
    raise();
    show();
}

void TBLSlidePanel::mouseReleaseEvent(QMouseEvent* Event)
{
    // A press that is dragged off the panel before the release does not close it.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        SlideOut();
    QWidget::mouseReleaseEvent(Event);
}

void TBLSlidePanel::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        Event->accept();
        SlideOut();
        // The keyboard goes back to the main window, to the control that had it.
        if (FMainForm)
            FMainForm->activateWindow();
        return;
    }
    QWidget::keyPressEvent(Event);
}

void TBLSlidePanel::changeEvent(QEvent* Event)
{
    QWidget::changeEvent(Event);
    // FClosing is set before hide(), since hiding can change the activation again and bring
    // control back here. It also ends a SlideIn that is still waiting in its pause, while a
    // SlideOut already under way is left to finish.
    if (Event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && !FClosing) {
        FClosing = true;
        hide();
        FPause(StepDelay);
    }
}

} // namespace brenlow
