// How text is measured and drawn, and the pictures at the screen's device
// pixel ratio. The DeviceRatioTest cases run twice: at ratio 1 and, from a
// second CTest entry, with QT_SCALE_FACTOR=2.
#include "BL_Button.h"
#include "BL_CloseButton.h"
#include "BL_Driver.h"
#include "BL_Fonts.h"
#include "BL_Paint.h"
#include "BL_QtCanvas.h"
#include "BL_Sudoku.h"
#include "LX_Label.h"
#include "LX_Panel.h"
#include "QtFixtures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>

namespace brenlow::test {
namespace {

TEST(TextMetricsTest, TahomaHeightsComeFromItsWindowsMetrics)
{
    ASSERT_EQ(ResolvedFamily(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
    struct {
        int Pixels, Ascent, Height;
    } const cases[] = {{11, 11, 13}, {15, 15, 18}, {21, 21, 25}, {27, 27, 33}, {44, 44, 53}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pixels);
        for (bool bold : {false, true}) {
            const TTextMetrics m = TextMetrics(ProgramFont(QStringLiteral("Tahoma"), c.Pixels, bold));
            EXPECT_EQ(m.Ascent, c.Ascent);
            EXPECT_EQ(m.Height(), c.Height);
        }
    }
    // Liberation Sans, as "Arial": usWinAscent 1854, usWinDescent 434 per 2048.
    EXPECT_EQ(TextMetrics(ProgramFont(QStringLiteral("Arial"), 15)).Height(), 17);
}

// Darkness summed over a picture of Text on white.
long InkOf(const QFont& Font, const QString& Text)
{
    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(Font);
        painter.setPen(Qt::black);
        DrawTextLine(painter, 4, 4, Text);
    }
    long ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

TEST(TextMetricsTest, BoldTahomaIsVisiblyBold)
{
    const long regular = InkOf(ProgramFont(QStringLiteral("Tahoma"), 44), QStringLiteral("58"));
    const long bold = InkOf(ProgramFont(QStringLiteral("Tahoma"), 44, true), QStringLiteral("58"));
    EXPECT_GT(bold, regular * 5 / 4) << regular << " vs " << bold;
}

// The rows of a cell that hold dark ink, top and bottom (cell pixels).
std::pair<int, int> InkRows(const QImage& Image, int Col, int Row)
{
    int top = 50, bottom = -1;
    for (int y = 1; y < 50; ++y)
        for (int x = 1; x < 50; ++x)
            if (qGray(Image.pixel(Col * 50 + x, Row * 50 + y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

TEST(TextMetricsTest, BigDigitsAreCentredByTheTextHeight)
{
    TSudoku g;
    g.LoadPuzzle(1);
    ASSERT_EQ(g.Cell(3, 0).Value(), 5);
    QImage image(450, 450, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        TQtCanvas canvas(painter, ProgramFont(QStringLiteral("Tahoma"), 11));
        PaintGrid(g, canvas);
    }
    SavePicture(image, "grid-puzzle-1");
    // y = (50 - 53) / 2 = -1 and the baseline at -1 + 44 = 43: the 5 stands on
    // row 42, and its top, 31 or 32 pixels up, leaves a margin of 10 above it.
    const auto [top, bottom] = InkRows(image, 3, 0);
    EXPECT_EQ(bottom, 42);
    EXPECT_GE(top, 10);
    EXPECT_LE(top, 11);
}

qreal ScreenRatio() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }

struct DeviceRatioTest : ::testing::Test {
    int Ratio = 1;
    void SetUp() override
    {
        Ratio = qRound(ScreenRatio());
        if (const char* expected = std::getenv("BRENLOW_EXPECT_RATIO")) {
            ASSERT_EQ(Ratio, std::atoi(expected)) << "the run asked for this ratio";
        }
    }
    // Dark in every channel.
    static bool Black(const QImage& Image, int X, int Y) { return qGray(Image.pixel(X, Y)) < 40; }
};

TEST_F(DeviceRatioTest, GridLinesAreOneLogicalPixelWithNoGapBetweenCells)
{
    TSudoku g;
    TDriver driver;
    g.LoadPuzzle(1);
    NextMove(g, driver, /*Execute=*/false);
    QImage image(450 * Ratio, 450 * Ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(Ratio);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        TQtCanvas canvas(painter, ProgramFont(QStringLiteral("Tahoma"), 11));
        PaintGrid(g, canvas);
    }
    SavePicture(image, "grid-ratio-" + std::to_string(Ratio));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y), QColor(Qt::magenta).rgb()) << "background at " << x << "," << y;
    // Across row 2 at a height of 130 logical pixels, through grey and white cells.
    const int y = 130 * Ratio;
    for (int line : {0, 50, 150, 400}) {
        SCOPED_TRACE(line);
        for (int k = 0; k < Ratio; ++k)
            EXPECT_TRUE(Black(image, line * Ratio + k, y));
        EXPECT_FALSE(Black(image, line * Ratio + Ratio, y)) << "no wider than one logical pixel";
        if (line > 0) {
            EXPECT_FALSE(Black(image, line * Ratio - 1, y));
        }
    }
    for (int k = 1; k <= Ratio; ++k)
        EXPECT_TRUE(Black(image, 450 * Ratio - k, y)) << "the last line on 449";
}

TEST_F(DeviceRatioTest, ButtonsAndGlyphsAreDrawnAtTheRatio)
{
    QWidget window;
    auto* button = new TBLButton(&window);
    button->setGeometry(10, 10, 55, 33);
    button->setText(QStringLiteral("Hint"));
    auto* close = new TBLCloseButton(&window);
    close->move(80, 10);
    window.resize(120, 60);
    window.show();
    const QImage image = Grab(*button);
    SavePicture(image, "button-ratio-" + std::to_string(Ratio));
    ASSERT_EQ(image.size(), QSize(55 * Ratio, 33 * Ratio));
    EXPECT_EQ(button->OffscreenBitmap().size(), QSize(55 * Ratio, 33 * Ratio));
    const TColor frame = button->BorderColor();
    for (int k = 0; k < Ratio; ++k) {
        EXPECT_EQ(PixelAt(image, k, 15 * Ratio), frame);
        EXPECT_EQ(PixelAt(image, 30 * Ratio, image.height() - 1 - k), frame);
    }
    EXPECT_NE(PixelAt(image, Ratio, 15 * Ratio), frame) << "the frame is one logical pixel";

    // The caption is drawn at the full resolution, not scaled up: at ratio 2
    // its edges do not come in whole 2 x 2 blocks.
    if (Ratio > 1) {
        int split = 0;
        for (int y = 0; y + 1 < image.height(); y += 2)
            for (int x = 0; x + 1 < image.width(); x += 2)
                split += image.pixel(x, y) != image.pixel(x + 1, y) || image.pixel(x, y) != image.pixel(x, y + 1);
        EXPECT_GT(split, 20);
    }

    auto* panel = new TLXPanel(&window);
    panel->setGeometry(0, 45, 120, 15);
    panel->SetBorderWidth(0);
    panel->SetColor(0xFFFFFF);
    auto* label = new TLXLabel(panel);
    label->move(2, 1);
    label->SetCaption(QStringLiteral("<b>Bold</b> text"));
    panel->show();
    const QImage text = Grab(*label);
    ASSERT_EQ(text.height(), 13 * Ratio) << "13 logical pixels a line";
    EXPECT_EQ(PixelAt(text, text.width() - 1, Ratio), 0xFFFFFFU) << "on the panel's white";

    const QImage glyph = Grab(*close);
    ASSERT_EQ(glyph.size(), QSize(17 * Ratio, 17 * Ratio));
    for (int k = 0; k < Ratio; ++k)
        EXPECT_EQ(PixelAt(glyph, k, 8 * Ratio), 0xFFFFFFU) << "the white frame, one logical pixel";
    EXPECT_NE(PixelAt(glyph, Ratio, 8 * Ratio), 0xFFFFFFU);
}

} // namespace
} // namespace brenlow::test
