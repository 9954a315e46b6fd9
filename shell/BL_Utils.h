// Small operations the windows and controls share.
#pragma once

#include "BL_Canvas.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;
class QRect;
class QSize;
class QUrl;
class QWidget;

namespace brenlow {

// Hands a web address, or an e-mail address (any text with "@"; "mailto:" is
// put in front unless it is there in any case), to the user's default
// program. 0 when that was accepted, -1 for a web address that could not be
// opened, -2 for an e-mail address. Never builds a command line.
int OpenLink(const QString& Address);

// What OpenLink hands the address to; tests put a recorder here. An empty
// function restores QDesktopServices::openUrl.
using TUrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpener(TUrlOpener Opener);

// Sends what the program has asked of the window system so far (a window's
// opacity, say) to it now, instead of when the next input arrives.
void FlushWindowSystem();

// Whether Widget's window has seen the keyboard focus move by Tab or
// Shift+Tab (Qt's Qt::WA_KeyboardFocusChange on the window): focus frames are
// drawn only then, so that a mouse user never sees one.
[[nodiscard]] bool KeyboardNavigation(const QWidget& Widget);

// Waits at least Milliseconds while the program's events are handled.
void Delay(std::uint32_t Milliseconds);

// The decimal text of Value with "0" in front up to Width characters.
QString ZeroPad(int Value, int Width);

// Makes Bitmap a Width x Height 24-bit image filled from Pixels ($00BBGGRR),
// row by row from the top: entry y * Width + x is the pixel (x, y).
void BitmapFromPixels(QImage& Bitmap, const TColor* Pixels, int Width, int Height);

// Keeps Qt's high-DPI scaling on with whole ratios (1, 2, 3), so that the
// windows, laid out in logical pixels for 96 dpi, stay sharp. Call before the
// application object exists.
void UseWholeDevicePixelRatios();

// Makes Bitmap an off-screen picture of Size logical pixels at the device
// pixel ratio Ratio (Size x Ratio device pixels, 24 bits), reusing it when it
// has that shape already.
void PrepareOffscreen(QImage& Bitmap, const QSize& Size, qreal Ratio);

// Draws the outermost ring of one logical pixel inside Area, as filled
// strips, so that it covers whole device pixels at any ratio.
void FillFrame(QPainter& Painter, const QRect& Area, const QColor& Color);

} // namespace brenlow
