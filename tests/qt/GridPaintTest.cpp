#include "BL_Fonts.h"
#include "BL_QtCanvas.h"
#include "BL_Sudoku.h"
#include "QtFixtures.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

QImage PaintGrid(const TSudoku& Grid)
{
    QImage image(450, 450, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    TQtCanvas canvas(painter, ProgramFont(QStringLiteral("Tahoma"), 11));
    Grid.PaintGrid(canvas);
    return image;
}

// Pixels of a colour inside the 50 x 50 square of a cell.
int CountInCell(const QImage& Image, int Col, int Row, TColor Color)
{
    int n = 0;
    for (int y = Row * 50 + 1; y < Row * 50 + 50; ++y)
        for (int x = Col * 50 + 1; x < Col * 50 + 50; ++x)
            n += PixelAt(Image, x, y) == Color;
    return n;
}

// Strongly red pixels, antialiased edges included.
int RedInCell(const QImage& Image, int Col, int Row)
{
    int n = 0;
    for (int y = Row * 50 + 1; y < Row * 50 + 50; ++y)
        for (int x = Col * 50 + 1; x < Col * 50 + 50; ++x) {
            const QColor c = Image.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 120 && c.blue() < 120;
        }
    return n;
}

TEST(GridPaintTest, EveryMarkStateOnScreen)
{
    TSudoku g;
    g.LoadPuzzle(1);
    g.NextMove(false); // CrossHatchBox: 1 to r1c6, with its reason lines
    SavePicture(PaintGrid(g), "grid-hint-placement");
    const QImage hint = PaintGrid(g);
    EXPECT_EQ(PixelAt(hint, 5 * 50 + 2, 2), 0xFFD79AU) << "the hint's cell is blue";
    EXPECT_GT(CountInCell(hint, 5, 0, 0x808080), 10) << "with the digit in grey";
    EXPECT_EQ(PixelAt(hint, 7 * 50 + 2, 1 * 50 + 2), 0x2D99FFU) << "a reason value is orange";
    EXPECT_EQ(PixelAt(hint, 4 * 50 + 2, 5 * 50 + 2), 0xB4FFFFU) << "hint unit in a light box";
    EXPECT_EQ(PixelAt(hint, 3 * 50 + 2, 3 * 50 + 2), 0xFFFFFFU) << "the centre box is light";

    // Grid lines: shared between cells, the last ones on 449.
    for (int x : {0, 50, 150, 400, 449})
        EXPECT_EQ(PixelAt(hint, x, 130), 0x000000U) << x;
    EXPECT_EQ(PixelAt(hint, 449, 449), 0x000000U);
    EXPECT_EQ(PixelAt(hint, 0 * 50 + 2, 4 * 50 + 2), 0xD0D0D0U) << "row 4, column 0 is shaded";

    g.NextMove(true);
    SavePicture(PaintGrid(g), "grid-step-changed");
    EXPECT_EQ(PixelAt(PaintGrid(g), 5 * 50 + 2, 2), 0xFFE8C3U) << "a changed cell is light blue";

    // Candidates with a reason and a strike, and a conflict in red.
    TSudoku c;
    c.CandidateMode = true;
    c.Cell(0, 0).Digits.SetMembers(TDigitSet::Of({1, 2, 5}));
    c.Cell(0, 0).SetReasonDigits(TDigitSet::Of({1, 2}));
    c.Cell(0, 0).AddStrike(2);
    c.Cell(3, 3).Digits.SetSingle(4);
    c.Cell(3, 3).AddConflict(TDigitSet::Of({4}));
    c.Cell(6, 6).Digits.SetMembers(TDigitSet::Of({3, 9}));
    c.Cell(6, 6).AddConflict(TDigitSet::Of({9}));
    c.Cell(8, 0).Digits.SetSingle(6);
    c.Cell(8, 0).SelectCell();
    c.Cell(7, 0).Digits.SetSingle(6);
    c.Cell(7, 0).MarkSameDigit();
    const QImage marks = PaintGrid(c);
    SavePicture(marks, "grid-candidates-conflicts-selection");
    EXPECT_EQ(PixelAt(marks, 1, 8), 0x2D99FFU) << "reason slot 1 is orange";
    EXPECT_EQ(PixelAt(marks, 17, 8), 0xFFD79AU) << "struck slot 2 is blue over orange";
    EXPECT_EQ(PixelAt(marks, 17 + 2, 1 + 2), 0x000000U) << "and crossed out";
    EXPECT_EQ(PixelAt(marks, 17 + 14, 1 + 2), 0x000000U);
    EXPECT_EQ(PixelAt(marks, 17 + 15, 1 + 15), 0xFFD79AU) << "the cross ends before its end point";
    EXPECT_GT(CountInCell(marks, 3, 3, 0x0000FF), 10) << "a conflicting value is red";
    EXPECT_EQ(CountInCell(marks, 3, 3, 0x000000), 0);
    EXPECT_GT(RedInCell(marks, 6, 6), 5) << "a conflicting candidate is red";
    EXPECT_EQ(PixelAt(marks, 8 * 50 + 2, 2), 0x00FF00U) << "selected is lime";
    EXPECT_EQ(PixelAt(marks, 7 * 50 + 2, 2), 0x00FFFFU) << "same digit is yellow";
}

} // namespace
} // namespace brenlow::test
