#include "BL_Const.h"
#include "BL_Driver.h"
#include "BL_Fonts.h"
#include "BL_Paint.h"
#include "BL_QtCanvas.h"
#include "BL_Solve.h"
#include "BL_Sudoku.h"
#include "BL_Utils.h"
#include "QtFixtures.h"
#include "../model/AdvancedPositions.h"

#include <QPainter>

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

QImage PaintGrid(const TSudoku& Grid)
{
    QImage image(450, 450, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    TQtCanvas canvas(painter, ProgramFont(QStringLiteral("Tahoma"), 11));
    brenlow::PaintGrid(Grid, canvas);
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

// Candidates with a reason and a strike, a conflicting value and candidate,
// a selected cell and one with the same digit.
TSudoku MarksGrid()
{
    TSudoku c;
    c.CandidateMode = true;
    c.SelectFromKeyboard(8, 0); // first: selecting checks the conflicts anew
    c.Cell(0, 0).Digits.SetMembers(TDigitSet::Of({1, 2, 5}));
    c.Cell(0, 0).SetReasonDigits(TDigitSet::Of({1, 2}));
    c.Cell(0, 0).AddStrike(2);
    c.Cell(3, 3).Digits.SetSingle(4);
    c.Cell(3, 3).AddConflict(TDigitSet::Of({4}));
    c.Cell(6, 6).Digits.SetMembers(TDigitSet::Of({3, 9}));
    c.Cell(6, 6).AddConflict(TDigitSet::Of({9}));
    c.Cell(8, 0).Digits.SetSingle(6);
    c.Cell(7, 0).Digits.SetSingle(6);
    c.Cell(7, 0).MarkSameDigit();
    return c;
}

TEST(GridPaintTest, EveryMarkStateOnScreen)
{
    TSudoku g;
    TDriver driver;
    g.LoadPuzzle(1);
    NextMove(g, driver, false); // CrossHatchBox: 1 to r1c6, with its reason lines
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

    NextMove(g, driver, true);
    SavePicture(PaintGrid(g), "grid-step-changed");
    EXPECT_EQ(PixelAt(PaintGrid(g), 5 * 50 + 2, 2), 0xFFE8C3U) << "a changed cell is light blue";

    // Candidates with a reason and a strike, and a conflict in red.
    const QImage marks = PaintGrid(MarksGrid());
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

// The canvas as drawn without kept glyphs: five fills per rectangle, and
// text measured and drawn by QPainter each time. With it, the grid is drawn
// cell by cell, each with its own outlined square. Pictures must not change.
class TPlainCanvas final : public TCanvas {
public:
    TPlainCanvas(QPainter& Painter, const QFont& Typeface) : FPainter(Painter), FFont(Typeface) {}

    void Rectangle(int Left, int Top, int Right, int Bottom, TColor Pen, TColor Fill) override
    {
        const QRect area(Left, Top, Right - Left, Bottom - Top);
        FPainter.fillRect(area, ToQColor(Fill));
        FillFrame(FPainter, area, ToQColor(Pen));
    }
    void Line(int X1, int Y1, int X2, int Y2, TColor Pen) override { FLines.Line(X1, Y1, X2, Y2, Pen); }
    void SetFont(int PixelSize, TFontStyle Style, TColor Color) override
    {
        FFont.setPixelSize(PixelSize);
        FFont.setBold(Style == TFontStyle::fsBold);
        FColor = ToQColor(Color);
    }
    TTextSize TextExtent(std::string_view Text) override
    {
        return {QFontMetrics(FFont).horizontalAdvance(QString::fromUtf8(Text.data(), qsizetype(Text.size()))),
                TextMetrics(FFont).Height()};
    }
    void Stroke(double X1, double Y1, double X2, double Y2, double Width, TColor Pen, TStrokeStyle Style) override
    {
        DrawStroke(FPainter, X1, Y1, X2, Y2, Width, Pen, Style);
    }
    void Outline(double Left, double Top, double Right, double Bottom, double Width, TColor Pen, TStrokeStyle Style,
                 bool Round) override
    {
        DrawOutline(FPainter, Left, Top, Right, Bottom, Width, Pen, Style, Round);
    }
    void Triangle(const double (&Corners)[6], TColor Fill) override { DrawTriangle(FPainter, Corners, Fill); }
    void TextOut(int X, int Y, std::string_view Text) override
    {
        FPainter.setFont(FFont);
        FPainter.setPen(FColor);
        FPainter.drawText(QPoint(X, Y + TextMetrics(FFont).Ascent), QString::fromUtf8(Text.data(), qsizetype(Text.size())));
    }

private:
    QPainter& FPainter;
    QFont FFont;
    QColor FColor;
    TQtCanvas FLines{FPainter, FFont}; // lines as the program draws them
};

// The grid drawn by the window's canvas with kept glyphs and shared lines,
// and by the plain one cell by cell, at device pixel ratios 1 and 2: the
// same pixels.
class TSamePictures {
public:
    void Check(const TSudoku& Grid, const std::string& What)
    {
        for (const int ratio : {1, 2}) {
            const QImage kept = Paint(Grid, ratio, true), plain = Paint(Grid, ratio, false);
            ++Compared;
            if (kept != plain) {
                ADD_FAILURE() << What << " at ratio " << ratio << " differs";
                if (!std::exchange(FSaved, true)) { // the first difference, to look at
                    SavePicture(kept, "kept-glyphs-" + What);
                    SavePicture(plain, "plain-" + What);
                }
            }
        }
    }
    int Compared = 0;

private:
    QImage Paint(const TSudoku& Grid, int Ratio, bool Kept)
    {
        QImage image(450 * Ratio, 450 * Ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(Ratio);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        const QFont font = ProgramFont(QStringLiteral("Tahoma"), 11);
        if (Kept) {
            TQtCanvas canvas(painter, font, &FGlyphs);
            brenlow::PaintGrid(Grid, canvas);
        } else {
            TPlainCanvas canvas(painter, font);
            for (int i = 0; i < geometry::CellCount; ++i)
                PaintCell(Grid.Cells[static_cast<std::size_t>(i)], canvas, i == Grid.SelectedCell());
        }
        return image;
    }
    TDigitGlyphs FGlyphs; // kept across all pictures, as the window keeps them
    bool FSaved = false;
};

// Each hint and step of Solve on the puzzles given.
void CheckSolvePictures(TSamePictures& Same, std::initializer_list<int> Puzzles, bool* SawCandidates = nullptr)
{
    struct TListener final : TSolveListener {
        TSamePictures& Same;
        int Puzzle;
        int Moves = 0;
        bool Candidates = false;
        TListener(TSamePictures& S, int P) : Same(S), Puzzle(P) {}
        void HintFound(const TSudoku& Grid, TRuleId) override { Look(Grid, "hint"); }
        void StepMade(const TSudoku& Grid, TRuleId) override { Look(Grid, "step"); }
        void Look(const TSudoku& Grid, const char* Kind)
        {
            Candidates = Candidates || Grid.CandidateMode;
            Same.Check(Grid, "puzzle-" + std::to_string(Puzzle) + "-" + Kind + "-" + std::to_string(++Moves));
        }
    };
    for (const int p : Puzzles) {
        TSudoku g;
        g.LoadPuzzle(p);
        TListener listener(Same, p);
        SolveSudoku(g, &listener);
        if (SawCandidates)
            *SawCandidates = *SawCandidates || listener.Candidates;
    }
}

TEST(GridPaintTest, KeptGlyphsAndSharedLinesDrawTheSamePixels)
{
    TSamePictures same;
    same.Check(MarksGrid(), "marks"); // conflicts (bold candidates), reasons, strikes, selection
    bool candidates = false;
    CheckSolvePictures(same, {1}, &candidates);
    EXPECT_TRUE(candidates) << "the puzzles reach candidate mode";
    EXPECT_GT(same.Compared, 200);
}

// Every state of Solve on every built-in puzzle; run with
// --gtest_also_run_disabled_tests.
TEST(GridPaintTest, DISABLED_KeptGlyphsOnEveryBuiltInPuzzle)
{
    TSamePictures same;
    for (int p = 1; p <= SudokuCount; ++p)
        CheckSolvePictures(same, {p});
    std::printf("%d pictures compared\n", same.Compared);
}


// The structure of each advanced hint over its cells, on the position
// where the driver first reached it. A chain's links lie between its
// candidates: along every strong link the line is drawn without a break,
// along every weak one with gaps; nothing of it strays from the chain.
TEST(GridPaintTest, AdvancedHintsDrawTheirStructure)
{
    constexpr QRgb linkInk = 0x1A236EU | 0xFF000000U; // as QRgb: $AARRGGBB
    const auto isInk = [&](QRgb P) {
        return std::abs(qRed(P) - qRed(linkInk)) + std::abs(qGreen(P) - qGreen(linkInk)) +
                   std::abs(qBlue(P) - qBlue(linkInk)) < 40;
    };
    const auto inkNear = [&](const QImage& Image, double X, double Y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isInk(Image.pixel(static_cast<int>(X) + dx, static_cast<int>(Y) + dy)))
                    return true;
        return false;
    };
    const auto slot = [](int Cell, int D) {
        return QPointF(50 * (Cell % 9) + 1 + 16 * ((D - 1) % 3) + 8.0, 50 * (Cell / 9) + 1 + 16 * ((D - 1) / 3) + 8.0);
    };
    int chains = 0;
    for (const TFixture& f : Fixtures) {
        SCOPED_TRACE(RuleName(f.Rule));
        TSudoku g;
        TDriver driver;
        g.LoadDigits(MasksOf(f.Cells), /*Candidates=*/true);
        driver.SetAdvancedRules(true);
        ASSERT_NE(NextMove(g, driver, false), TRuleId::None);
        const QImage picture = PaintGrid(g);
        SavePicture(picture, "advanced-" + std::string(RuleName(f.Rule)));
        const TMove& m = g.LastMove();
        // Pixels of Colour ($00BBGGRR) in the square of the cells of Cells.
        const auto count = [&](const TCellSet& Cells, TColor Colour) {
            int n = 0;
            Cells.ForEach([&](int c) { n += CountInCell(picture, c % 9, c / 9, Colour); });
            return n;
        };
        if (m.Cover != 0) { // a fish: its cover lines framed, its fins ringed
            TCellSet covered;
            for (int u = 0; u < 27; ++u)
                if (m.Cover >> u & 1U) {
                    EXPECT_GT(count(UnitCells[static_cast<std::size_t>(u)], ColorFromRGB(0xA0, 0x3C, 0x00)), 150)
                        << "cover line " << u;
                    covered |= UnitCells[static_cast<std::size_t>(u)];
                }
            EXPECT_EQ(count(m.Shaded - covered, ColorFromRGB(0xA0, 0x3C, 0x00)), 0) << "the base lines are tinted, not framed";
            m.Sets[0].ForEach([&](int c) {
                TCellSet fin;
                fin.Add(c);
                EXPECT_GT(count(fin, ColorFromRGB(0x5A, 0x00, 0x82)), 20) << "the fin's ring";
            });
        } else if (f.Rule == TRuleId::ColourTrap || f.Rule == TRuleId::ColourWrap) { // two classes, two hues
            EXPECT_GT(count(TCellSet::All(), ColorFromRGB(0x2D, 0x87, 0x78)), 100);
            if (f.Rule == TRuleId::ColourTrap) { // in a wrap the second class is struck whole
                EXPECT_GT(count(TCellSet::All(), ColorFromRGB(0x96, 0x69, 0xFF)), 100);
            }
            EXPECT_EQ(count(TCellSet::All(), ColorFromRGB(0xFF, 0x99, 0x2D)), 0) << "no class drawn as the reason";
        } else if (m.ChainLength == 0) { // the almost-locked sets, each in its colour
            constexpr TColor inks[] = {ColorFromRGB(0x00, 0x46, 0x32), ColorFromRGB(0x8C, 0x00, 0x8C),
                                       ColorFromRGB(0x5A, 0x3C, 0x00)};
            for (std::size_t k = 0; k < 3; ++k)
                m.Sets[k].ForEach([&](int c) {
                    TCellSet one;
                    one.Add(c);
                    EXPECT_GT(count(one, inks[k]), 20) << "set " << k << " frames r" << c / 9 + 1 << "c" << c % 9 + 1;
                });
        }
        if (m.ChainLength < 2)
            continue;
        ++chains;
        // Where the chain's ink may be: near its candidates and the lines between them.
        QRegion chain;
        for (int k = 0; k < m.ChainLength; ++k) {
            const TChainNode& n = m.Chain[static_cast<std::size_t>(k)];
            QRect node; // a group's outline spans the cells between its candidates
            for (int j = 0; j < n.Count; ++j)
                node |= QRect((slot(n.Cells[static_cast<std::size_t>(j)], n.Digit) - QPointF(12, 12)).toPoint(), QSize(24, 24));
            chain += node;
        }
        for (int k = 1; k < m.ChainLength; ++k) {
            const TChainNode &a = m.Chain[static_cast<std::size_t>(k - 1)], &b = m.Chain[static_cast<std::size_t>(k)];
            QPointF pa, pb;
            for (int j = 0; j < a.Count; ++j)
                pa += slot(a.Cells[static_cast<std::size_t>(j)], a.Digit) / a.Count;
            for (int j = 0; j < b.Count; ++j)
                pb += slot(b.Cells[static_cast<std::size_t>(j)], b.Digit) / b.Count;
            const double length = std::hypot(pb.x() - pa.x(), pb.y() - pa.y());
            int inked = 0, samples = 0;
            for (double t = 0.3; t <= 0.62; t += 4 / std::max(length, 8.0), ++samples) {
                const QPointF p = pa + (pb - pa) * t;
                inked += inkNear(picture, p.x(), p.y()) ? 1 : 0;
                chain += QRect(p.toPoint() - QPoint(3, 3), QSize(7, 7));
            }
            for (double t = 0; t <= 1; t += 1 / std::max(length, 1.0)) // the line and its arrow head
                chain += QRect((pa + (pb - pa) * t).toPoint() - QPoint(5, 5), QSize(11, 11));
            if (b.Strong) {
                EXPECT_EQ(inked, samples) << "strong link " << k << " drawn whole";
            } else if (length > 40) {
                EXPECT_TRUE(inked > 0 && inked < samples) << "weak link " << k << " dashed: " << inked << "/" << samples;
            }
        }
        int stray = 0;
        for (int y = 0; y < 450; ++y)
            for (int x = 0; x < 450; ++x)
                if (isInk(picture.pixel(x, y)) && !chain.contains(QPoint(x, y)))
                    ++stray;
        EXPECT_EQ(stray, 0) << "link ink away from the chain";
    }
    EXPECT_GE(chains, 6) << "the chains among the fixtures";
}

} // namespace
} // namespace brenlow::test
