// Drawing the grid: every cell with its digits and the marks that the
// editor, the checks and the move driver left on it.
#include "BL_Canvas.h"
#include "BL_Sudoku.h"

#include <charconv>

namespace brenlow {

namespace {

constexpr int SlotSize = 16;
constexpr int ValuePixels = 44;     // 33 points at 96 dots per inch
constexpr int CandidatePixels = 15; // 11 points

constexpr TColor Black = 0x000000;
constexpr TColor Red = 0x0000FF;
constexpr TColor Grey = 0x808080;
constexpr TColor Lime = 0x00FF00;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor LightBlue = ColorFromRGB(0xC3, 0xE8, 0xFF);
constexpr TColor HintBlue = ColorFromRGB(0x9A, 0xD7, 0xFF);
constexpr TColor Orange = ColorFromRGB(0xFF, 0x99, 0x2D);
constexpr TColor Violet = ColorFromRGB(0xD4, 0xB8, 0xFF); // a chain's candidates that are false
constexpr TColor ShadedHintUnit = ColorFromRGB(0xE8, 0xE8, 0xC2);
constexpr TColor Shaded = ColorFromRGB(0xD0, 0xD0, 0xD0);
constexpr TColor HintUnit = ColorFromRGB(0xFF, 0xFF, 0xB4);
constexpr TColor White = 0xFFFFFF;

// The boxes in the middle of each edge are shaded; the corners and the centre are not.
bool InShadedBox(int Col, int Row)
{
    const bool midCol = Col >= 3 && Col <= 5;
    const bool midRow = Row >= 3 && Row <= 5;
    return midCol != midRow;
}

TColor Background(const TSudField& Cell, bool Selected)
{
    if (Selected)
        return Lime;
    if (Cell.Marks.Contains(TFieldMark::fmSameDigit))
        return Yellow;
    if (Cell.Marks.Contains(TFieldMark::fmChanged))
        return LightBlue;
    if (Cell.HintDigit != 0)
        return HintBlue;
    if (Cell.ReasonDigits.Count() == 1 && Cell.Value() != 0)
        return Orange;
    const bool unit = Cell.Marks.Contains(TFieldMark::fmHintUnit);
    if (InShadedBox(Cell.Col(), Cell.Row()))
        return unit ? ShadedHintUnit : Shaded;
    return unit ? HintUnit : White;
}

// Text centred in a square of Size pixels at (X, Y); the halves truncate toward zero.
void TextCentred(TCanvas& Canvas, int X, int Y, int Size, std::string_view Text)
{
    const TTextSize s = Canvas.TextExtent(Text);
    Canvas.TextOut(X + (Size - s.Width) / 2, Y + (Size - s.Height) / 2, Text);
}

// The outlined square of the cell in column Col, row Row: one pixel wider and
// higher than the cell, so that its right and bottom lines are those of its
// neighbours, except in the last column and row, which end on pixel 449.
struct TSquare {
    int Left, Top, Right, Bottom;
};
TSquare OutlinedSquare(int Col, int Row)
{
    const geometry::TCellRect r = geometry::CellRect(geometry::CellIndex(Col, Row));
    return {r.Left, r.Top, r.Left + r.Width + (Col == 8 ? 0 : 1), r.Top + r.Height + (Row == 8 ? 0 : 1)};
}

} // namespace

void TSudField::PaintCell(TCanvas& Canvas, bool Selected) const
{
    const TSquare s = OutlinedSquare(Col(), Row());
    Canvas.Rectangle(s.Left, s.Top, s.Right, s.Bottom, Black, Background(*this, Selected));
    PaintContent(Canvas);
}

void TSudField::PaintInside(TCanvas& Canvas, bool Selected) const
{
    const TSquare s = OutlinedSquare(Col(), Row());
    const TColor fill = Background(*this, Selected);
    Canvas.Rectangle(s.Left + 1, s.Top + 1, s.Right - 1, s.Bottom - 1, fill, fill);
    PaintContent(Canvas);
}

void TSudField::PaintContent(TCanvas& Canvas) const
{
    const geometry::TCellRect r = geometry::CellRect(geometry::CellIndex(Col(), Row()));
    const int x0 = r.Left, y0 = r.Top;
    if (HintDigit != 0 && !Marks.Contains(TFieldMark::fmChanged)) {
        char text[12];
        const auto end = std::to_chars(text, text + sizeof text, HintDigit).ptr;
        Canvas.SetFont(ValuePixels, TFontStyle::fsRegular, Grey);
        TextCentred(Canvas, x0, y0, r.Width, std::string_view(text, static_cast<std::size_t>(end - text)));
        return;
    }
    const int count = Digits.Count();
    if (count == 1) {
        const int v = Digits.Value();
        Canvas.SetFont(ValuePixels, TFontStyle::fsRegular, ConflictDigits.Contains(v) ? Red : Black);
        TextCentred(Canvas, x0, y0, r.Width, Digits.Text().View());
        return;
    }
    if (count < 2)
        return;
    // Candidates in their slots: 1 2 3 on top, 4 5 6 in the middle, 7 8 9 below.
    Canvas.SetFont(CandidatePixels, TFontStyle::fsRegular, Black);
    const TTextSize eight = Canvas.TextExtent("8");
    const int dx = (SlotSize - eight.Width) / 2, dy = (SlotSize - eight.Height) / 2;
    for (int d = 1; d <= 9; ++d) {
        if (!Digits.Contains(d))
            continue;
        const int left = x0 + 1 + SlotSize * ((d - 1) % 3);
        const int top = y0 + 1 + SlotSize * ((d - 1) / 3);
        if (ReasonDigits.Contains(d))
            Canvas.Rectangle(left, top, left + SlotSize, top + SlotSize, Orange, Orange);
        else if (LinkDigits & (1U << d))
            Canvas.Rectangle(left, top, left + SlotSize, top + SlotSize, Violet, Violet);
        const bool struck = StrikeDigits.Contains(d);
        if (struck)
            Canvas.Rectangle(left, top, left + SlotSize, top + SlotSize, HintBlue, HintBlue);
        const bool conflict = ConflictDigits.Contains(d);
        Canvas.SetFont(CandidatePixels, conflict ? TFontStyle::fsBold : TFontStyle::fsRegular, conflict ? Red : Black);
        const char text[] = {static_cast<char>('0' + d), '\0'};
        Canvas.TextOut(left + dx, top + dy, text);
        if (struck) {
            Canvas.Line(left + 2, top + 2, left + 15, top + 15, Black);
            Canvas.Line(left + 14, top + 2, left + 1, top + 15, Black);
        }
    }
}

void TSudoku::PaintGrid(TCanvas& Canvas) const
{
    // The same pixels as each cell's outlined square in turn: the outlines
    // of neighbours fall on one shared line, so the lines come from one
    // black square and each cell fills only what lies inside its outline.
    Canvas.Rectangle(0, 0, geometry::GridPixels, geometry::GridPixels, Black, Black);
    for (int i = 0; i < geometry::CellCount; ++i)
        Cells[static_cast<std::size_t>(i)].PaintInside(Canvas, i == FSelected);
}

} // namespace brenlow
