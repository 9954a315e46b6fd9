/*
 * Checks how a cell and the whole grid are drawn, without a window. A canvas that merely records
 * is handed to the painter, and the recorded rectangles, lines and texts are compared with exact
 * pixels and colours. The tests read the rectangles by index, so they fix the painting order as
 * well: the background comes first, then the reason slots, then the strikes, and later fills lie
 * on top of earlier ones.
 */
#include "BL_Paint.h"
#include "GridFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace brenlow::test {
namespace {

// Records what the painter asks for. Text is 10 pixels wide per character
// and as high as the font's pixel size.
struct TRecordingCanvas final : TCanvas {
    // Right and Bottom lie one past the last pixel: a Right of 51 covers the columns up to 50.
    struct TRect {
        int Left, Top, Right, Bottom;
        TColor Pen, Fill;
    };
    struct TText {
        int X, Y;
        std::string Text;
        int Size;
        TFontStyle Style;
        TColor Color;
    };
    std::vector<TRect> Rects;
    std::vector<std::array<int, 4>> Lines;
    std::vector<TText> Texts;
    // The font is state between calls, since SetFont and TextOut are separate: each text copies
    // the values in force when it is drawn, so a text drawn before SetFont shows up with size 0.
    int Size = 0;
    TFontStyle Style = TFontStyle::fsRegular;
    TColor Color = 0;

    void Rectangle(int L, int T, int R, int B, TColor Pen, TColor Fill) override { Rects.push_back({L, T, R, B, Pen, Fill}); }
    // Drops the colour, which lets a test compare lines as four plain end-point numbers.
    void Line(int X1, int Y1, int X2, int Y2, TColor) override { Lines.push_back({X1, Y1, X2, Y2}); }
    void SetFont(int PixelSize, TFontStyle S, TColor C) override { Size = PixelSize, Style = S, Color = C; }
    // The fixed width makes centring predictable on every platform: a 7 of size 44 in the cell at
    // 50,50 is 10 by 44, leaves about 40 by 6 free, and so lands 20 to the right and 3 down, at
    // 70,53.
    TTextSize TextExtent(std::string_view Text) override { return {static_cast<int>(Text.size()) * 10, Size}; }
    void TextOut(int X, int Y, std::string_view Text) override { Texts.push_back({X, Y, std::string(Text), Size, Style, Color}); }
    // The marks over the cells: what, where, and in which colour and style.
    struct TOverlay {
        char Kind; // 's' stroke, 'o' outline, 'r' round outline, 't' triangle
        double X1, Y1, X2, Y2;
        TColor Color;
        TStrokeStyle Style;
    };
    std::vector<TOverlay> Overlay;
    void Stroke(double X1, double Y1, double X2, double Y2, double, TColor Pen, TStrokeStyle S) override
    {
        Overlay.push_back({'s', X1, Y1, X2, Y2, Pen, S});
    }
    void Outline(double L, double T, double R, double B, double, TColor Pen, TStrokeStyle S, bool Round) override
    {
        Overlay.push_back({Round ? 'r' : 'o', L, T, R, B, Pen, S});
    }
    // C holds three corners as x and y pairs; the overlay has room for two points, so the third
    // corner is not recorded.
    void Triangle(const double (&C)[6], TColor Fill) override
    {
        Overlay.push_back({'t', C[0], C[1], C[2], C[3], Fill, TStrokeStyle::Solid});
    }
};

TRecordingCanvas Paint(const TSudField& Cell, bool Selected = false)
{
    TRecordingCanvas canvas;
    PaintCell(Cell, canvas, Selected);
    return canvas;
}

TEST(PaintCellTest, BackgroundFollowsTheFirstMarkThatApplies)
{
    struct Case {
        const char* Name;
        int Col, Row;
        std::function<void(TSudField&)> Setup;
        TColor Expected; // $00BBGGRR
        bool Selected = false;
    };
    // The first four cases each set a mark together with the next weaker one, which together prove
    // the order: selected, same digit, changed, hint digit, hint unit. The reason colour fills the
    // cell only when it holds a value; among candidates it belongs to the digit's slot.
    const Case cases[] = {
        {"selected beats same digit", 0, 0, [](TSudField& f) { f.MarkSameDigit(); }, 0x00FF00, true},
        {"same digit", 0, 0, [](TSudField& f) { f.MarkSameDigit(), f.MarkChanged(); }, 0x00FFFF},
        {"changed", 0, 0, [](TSudField& f) { f.MarkChanged(), f.SetHintDigit(3); }, 0xFFE8C3},
        {"hint digit", 0, 0, [](TSudField& f) { f.SetHintDigit(3), f.MarkHintUnit(); }, 0xFFD79A},
        {"reason on a value", 0, 0, [](TSudField& f) { f.Digits.SetSingle(4), f.SetReason(4); }, 0x2D99FF},
        {"reason on candidates is no orange cell", 0, 0,
         [](TSudField& f) { f.Digits.SetMembers(TDigitSet::Of({4, 5})), f.SetReason(4); }, 0xFFFFFF},
        {"shaded box with hint unit", 0, 4, [](TSudField& f) { f.MarkHintUnit(); }, 0xC2E8E8},
        {"shaded box", 0, 4, [](TSudField&) {}, 0xD0D0D0},
        {"light box with hint unit", 8, 8, [](TSudField& f) { f.MarkHintUnit(); }, 0xB4FFFF},
        {"centre box is light", 4, 4, [](TSudField&) {}, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSudField f(c.Col, c.Row);
        c.Setup(f);
        const TRecordingCanvas canvas = Paint(f, c.Selected);
        // An assertion rather than an expectation, because reading Rects[0] of an empty vector is
        // undefined.
        ASSERT_FALSE(canvas.Rects.empty());
        EXPECT_EQ(canvas.Rects[0].Fill, c.Expected);
        EXPECT_EQ(canvas.Rects[0].Pen, 0x000000U);
    }
}

TEST(PaintCellTest, OutlinesShareTheirLinesAndEndOnPixel449)
{
    auto corners = [](const TRecordingCanvas::TRect& r) { return std::array{r.Left, r.Top, r.Right, r.Bottom}; };
    struct Case {
        int Col, Row;
        std::array<int, 4> Square;
    };
    // Cells start 50 pixels apart but are 51 wide, so neighbours share one line: column 0 covers
    // pixels 0 to 50 and column 1 starts at 50. The last column and row have no neighbour and end
    // one pixel earlier, at 450 instead of 451.
    const Case cases[] = {{0, 0, {0, 0, 51, 51}}, {8, 0, {400, 0, 450, 51}}, {8, 8, {400, 400, 450, 450}}};
    TSudoku g;
    TRecordingCanvas grid;
    PaintGrid(g, grid);
    // One black square for all the lines, then what lies inside each cell's outline.
    ASSERT_EQ(grid.Rects.size(), 82U);
    EXPECT_EQ(corners(grid.Rects[0]), (std::array{0, 0, 450, 450}));
    EXPECT_EQ(grid.Rects[0].Fill, 0x000000U);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Col * 10 + c.Row);
        // Copied by value, since the canvas that owns the rectangle is a temporary and is gone
        // after this statement.
        const auto cell = Paint(TSudField(c.Col, c.Row)).Rects.at(0);
        EXPECT_EQ(corners(cell), c.Square) << "a cell alone draws its whole outlined square";
        // Index 0 is the black square and the cells follow row by row: column 8 of row 0 is at 9,
        // column 8 of row 8 at 81.
        const auto& inside = grid.Rects.at(static_cast<std::size_t>(1 + c.Row * 9 + c.Col));
        // One pixel is left free on each side, where the black square shows through as the grid
        // line.
        EXPECT_EQ(corners(inside), (std::array{c.Square[0] + 1, c.Square[1] + 1, c.Square[2] - 1, c.Square[3] - 1}));
        EXPECT_EQ(inside.Fill, cell.Fill);
    }
}

TEST(PaintCellTest, Content)
{
    struct Case {
        const char* Name;
        std::function<void(TSudField&)> Setup;
        std::vector<std::string> Texts; // "text@x,y size style colour"
    };
    // Puts a text and its font into one string, so that a failed comparison prints all of it
    // readably.
    auto text = [](const TRecordingCanvas::TText& t) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s@%d,%d %d %s %06X", t.Text.c_str(), t.X, t.Y, t.Size,
                      t.Style == TFontStyle::fsBold ? "bold" : "regular", t.Color);
        return std::string(buffer);
    };
    const Case cases[] = {
        {"empty", [](TSudField&) {}, {}},
        {"value, centred", [](TSudField& f) { f.Digits.SetSingle(7); }, {"7@70,53 44 regular 000000"}},
        {"conflicting value is red", [](TSudField& f) { f.Digits.SetSingle(7), f.AddConflict(TDigitSet::Of({7})); },
         {"7@70,53 44 regular 0000FF"}},
        {"pending placement hides the digits", [](TSudField& f) { f.Digits.SetMembers(TDigitSet::Of({2, 5})), f.SetHintDigit(5); },
         {"5@70,53 44 regular 808080"}},
        {"a changed cell shows its own digits", [](TSudField& f) { f.Digits.SetSingle(6), f.SetHintDigit(5), f.MarkChanged(); },
         {"6@70,53 44 regular 000000"}},
        {"candidates in their slots, offsets from 8", [](TSudField& f) { f.Digits.SetMembers(TDigitSet::Of({1, 5, 9})); },
         {"1@54,51 15 regular 000000", "5@70,67 15 regular 000000", "9@86,83 15 regular 000000"}},
        {"conflicting candidate is red and bold",
         [](TSudField& f) { f.Digits.SetMembers(TDigitSet::Of({2, 3})), f.AddConflict(TDigitSet::Of({3})); },
         {"2@70,51 15 regular 000000", "3@86,51 15 bold 0000FF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSudField f(1, 1); // x0 = y0 = 50
        c.Setup(f);
        std::vector<std::string> texts;
        // The loop binds to a member of the temporary canvas, which keeps the whole canvas alive
        // until the loop ends.
        for (const auto& t : Paint(f).Texts)
            texts.push_back(text(t));
        EXPECT_EQ(texts, c.Texts);
    }
}

TEST(PaintCellTest, ReasonAndStrikeSlots)
{
    TSudField f(0, 0);
    f.Digits.SetMembers(TDigitSet::Of({1, 2, 4}));
    // Digit 2 is a reason and struck as well, to show that the strike's blue is painted after the
    // orange and covers it.
    f.SetReasonDigits(TDigitSet::Of({1, 2}));
    f.AddStrike(2);
    // Each strike adds a falling and a rising line, inset in the slot: digit 2's slot starts at
    // 17,1, so its first line runs from 19,3 to 32,16.
    f.AddStrike(4);
    const TRecordingCanvas canvas = Paint(f);
    // Cell, orange slot 1, orange then blue slot 2, blue slot 4.
    ASSERT_EQ(canvas.Rects.size(), 5U);
    const TColor orange = 0x2D99FF, blue = 0xFFD79A;
    auto slot = [](const TRecordingCanvas::TRect& r) { return std::array{r.Left, r.Top, r.Right, r.Bottom}; };
    // Slots are 16 pixels wide and start one pixel inside the outline, three to a row: digit 2
    // starts at x = 17, and digit 4 opens the second row at y = 17.
    EXPECT_EQ(slot(canvas.Rects[1]), (std::array{1, 1, 17, 17}));
    EXPECT_EQ(canvas.Rects[1].Fill, orange);
    EXPECT_EQ(slot(canvas.Rects[2]), (std::array{17, 1, 33, 17}));
    EXPECT_EQ(canvas.Rects[2].Fill, orange);
    EXPECT_EQ(canvas.Rects[3].Fill, blue);
    // The pen matches the fill, so the slot shows no border of its own.
    EXPECT_EQ(canvas.Rects[3].Pen, blue);
    EXPECT_EQ(slot(canvas.Rects[4]), (std::array{1, 17, 17, 33}));
    // Two crossing lines over each struck digit.
    EXPECT_EQ(canvas.Lines, (std::vector<std::array<int, 4>>{
                                {19, 3, 32, 16}, {31, 3, 18, 16}, {3, 19, 16, 32}, {15, 19, 2, 32}}));
}

} // namespace
} // namespace brenlow::test
