// Helpers of the widget tests.
#pragma once

#include "BL_Canvas.h"
#include "BL_Ticker.h"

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

// A ticker the test fires by hand: no time passes between two ticks.
class TManualTicker final : public TTicker {
public:
    void Start(int NewInterval) override
    {
        FActive = true;
        FInterval = NewInterval;
    }
    void Stop() override { FActive = false; }
    [[nodiscard]] bool Active() const override { return FActive; }
    [[nodiscard]] int Interval() const override { return FInterval; }
    // One tick, as the timer would give it; nothing while stopped.
    void Fire()
    {
        if (FActive && OnTick)
            OnTick();
    }

private:
    bool FActive = false;
    int FInterval = 0;
};

} // namespace brenlow::test

// QStrings in test failures as text.
inline void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }
