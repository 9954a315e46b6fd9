// Helpers of the widget tests.
#pragma once

#include "BL_Canvas.h"

#include <QDir>
#include <QImage>
#include <QWidget>

#include <ostream>
#include <string>

namespace brenlow::test {

// $00BBGGRR of a pixel.
inline TColor PixelAt(const QImage& Image, int X, int Y)
{
    const QColor c = Image.pixelColor(X, Y);
    return ColorFromRGB(unsigned(c.red()), unsigned(c.green()), unsigned(c.blue()));
}

// What the widget shows, as it would be drawn on the screen.
inline QImage Grab(QWidget& Widget) { return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Keeps a picture in the build folder's pictures/, to be looked at.
inline void SavePicture(const QImage& Image, const std::string& Name)
{
    QDir().mkpath(QStringLiteral(BRENLOW_PICTURES_DIR));
    Image.save(QStringLiteral(BRENLOW_PICTURES_DIR "/") + QString::fromStdString(Name) + QStringLiteral(".png"));
}

} // namespace brenlow::test

// QStrings in test failures as text.
inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }
