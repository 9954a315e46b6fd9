/*
 * Gives the windows link opening, waiting, number padding, picture set-up and frame drawing as
 * free functions. The one piece of state kept here is the replaceable link opener: SetUrlOpener
 * writes it and OpenLink reads it at each call, so a replacement counts from the next link on. The
 * picture functions write into a QImage that the caller owns. UseWholeDevicePixelRatios has to run
 * before the application object exists, while Delay needs that object for its event loop.
 */
#include "BL_Utils.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#ifdef BRENLOW_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace brenlow {

namespace {

TUrlOpener& Opener()
{
    // Built at first use, so it exists however early SetUrlOpener is called; it starts out empty.
    static TUrlOpener opener;
    return opener;
}

bool Open(const QUrl& Url)
{
    return Opener() ? Opener()(Url) : QDesktopServices::openUrl(Url);
}

} // namespace

void SetUrlOpener(TUrlOpener NewOpener) { Opener() = std::move(NewOpener); }

int OpenLink(const QString& Address)
{
    if (Address.contains(QLatin1Char('@'))) {
        // The test is made on a lower-case copy, so "MAILTO:a@b" counts as complete, while "a@b"
        // becomes "mailto:a@b".
        const QString mail =
            Address.toLower().contains(QLatin1String("mailto:")) ? Address : QLatin1String("mailto:") + Address;
        return Open(QUrl(mail, QUrl::TolerantMode)) ? 0 : -2;
    }
    return Open(QUrl(Address, QUrl::TolerantMode)) ? 0 : -1;
}

void FlushWindowSystem()
{
#ifdef BRENLOW_HAVE_XCB
    // Qt's X11 connection sends its requests when events come in; with the
    // mouse and keyboard still, a change could wait in its buffer.
    if (const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (xcb_connection_t* connection = x11->connection())
            xcb_flush(connection);
#endif
}

bool KeyboardNavigation(const QWidget& Widget)
{
    const QWidget* window = Widget.window();
    return window && window->testAttribute(Qt::WA_KeyboardFocusChange);
}

void Delay(std::uint32_t Milliseconds)
{
    // A local loop ended by a timer: events are handled, the processor sleeps.
    // What is left is read once a round, so the timer never gets a negative
    // interval and the loop ends on that same reading.
    QElapsedTimer clock;
    clock.start();
    // A timer may fire slightly early: if Delay(100) wakes at 98 ms, left is 2 and another round
    // runs. With 0 no round runs and no events are handled.
    for (qint64 left = Milliseconds; left > 0; left = static_cast<qint64>(Milliseconds) - clock.elapsed()) {
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(left), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

QString ZeroPad(int Value, int Width)
{
    QString text = QString::number(Value);
    while (text.size() < Width)
        text.prepend(QLatin1Char('0'));
    return text;
}

void BitmapFromPixels(QImage& Bitmap, const TColor* Pixels, int Width, int Height)
{
    Bitmap = QImage(Width, Height, QImage::Format_RGB888);
    for (int y = 0; y < Height; ++y) {
        // Qt pads image lines to a multiple of four bytes, so the start of each is asked for: 3
        // pixels take 9 bytes of a 12-byte line.
        uchar* line = Bitmap.scanLine(y);
        for (int x = 0; x < Width; ++x) {
            const TColor c = Pixels[y * Width + x];
            line[3 * x] = static_cast<uchar>(RedOf(c));
            line[3 * x + 1] = static_cast<uchar>(GreenOf(c));
            line[3 * x + 2] = static_cast<uchar>(BlueOf(c));
        }
    }
}

void UseWholeDevicePixelRatios()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void PrepareOffscreen(QImage& Bitmap, const QSize& Size, qreal Ratio)
{
    const QSize device = (QSizeF(Size) * Ratio).toSize();
    if (Bitmap.size() != device || Bitmap.format() != QImage::Format_RGB888)
        Bitmap = QImage(device, QImage::Format_RGB888);
    // Set on reuse too: 200 x 100 at ratio 1 and 100 x 50 at ratio 2 have the same device size.
    Bitmap.setDevicePixelRatio(Ratio);
}

void FillFrame(QPainter& Painter, const QRect& Area, const QColor& Color)
{
    const int l = Area.left(), t = Area.top(), w = Area.width(), h = Area.height();
    Painter.fillRect(QRect(l, t, w, 1), Color);
    Painter.fillRect(QRect(l, t + h - 1, w, 1), Color);
    Painter.fillRect(QRect(l, t, 1, h), Color);
    Painter.fillRect(QRect(l + w - 1, t, 1, h), Color);
}

} // namespace brenlow
