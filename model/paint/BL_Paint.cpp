// Drawing the grid: every cell with its digits and the marks that the
// editor, the checks and the move driver left on it.
#include "BL_Paint.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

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
// The advanced hints' marks, told apart from each other and from the
// colours above also by eyes that miss red, green or blue (at least ΔE00 20
// under simulated deuteranopia, protanopia and tritanopia), or by their
// shape where colour alone cannot: a chain's candidates read as false, the
// first colour class of simple colouring (the second is Violet), the lines
// of links, rings and groups, the frames of sets and of a fish's cover
// lines, the fins' rings.
constexpr TColor Violet = ColorFromRGB(0x96, 0x69, 0xFF);
constexpr TColor Teal = ColorFromRGB(0x2D, 0x87, 0x78);
constexpr TColor LinkInk = ColorFromRGB(0x1A, 0x23, 0x6E);
constexpr TColor CoverInk = ColorFromRGB(0xA0, 0x3C, 0x00);
constexpr TColor FinInk = ColorFromRGB(0x5A, 0x00, 0x82);
constexpr std::array<TColor, 3> SetInks = {ColorFromRGB(0x00, 0x46, 0x32), ColorFromRGB(0x8C, 0x00, 0x8C),
                                           ColorFromRGB(0x5A, 0x3C, 0x00)};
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

// ---- the structure of an advanced hint, drawn over the cells

struct TPoint {
    double X, Y;
};

// The centre of digit D's slot in Cell.
TPoint SlotCentre(int Cell, int D)
{
    const geometry::TCellRect r = geometry::CellRect(Cell);
    return {r.Left + 1 + SlotSize * ((D - 1) % 3) + SlotSize / 2.0, r.Top + 1 + SlotSize * ((D - 1) / 3) + SlotSize / 2.0};
}

// A chain node's place: its candidate, or the middle of its group's.
TPoint NodeCentre(const TChainNode& Node)
{
    TPoint sum{0, 0};
    for (int k = 0; k < Node.Count; ++k) {
        const TPoint p = SlotCentre(Item(Node.Cells, k), Node.Digit);
        sum = {sum.X + p.X, sum.Y + p.Y};
    }
    const double n = Node.Count > 0 ? Node.Count : 1;
    return {sum.X / n, sum.Y / n};
}

constexpr double MarkWidth = 2;
constexpr double RingRadius = 9.5;

void Ring(TCanvas& Canvas, TPoint Centre, TColor Ink)
{
    Canvas.Outline(Centre.X - RingRadius, Centre.Y - RingRadius, Centre.X + RingRadius, Centre.Y + RingRadius, MarkWidth,
                   Ink, TStrokeStyle::Solid, true);
}

// The cells of a set framed as one: just inside each cell's square, the
// sides that border a cell of the set left open, so that neighbours share
// one outline.
void FrameCells(TCanvas& Canvas, const TCellSet& Cells, double Inset, TColor Ink, TStrokeStyle Style)
{
    Cells.ForEach([&](int c) {
        const int col = geometry::ColOf(c), row = geometry::RowOf(c);
        const auto inSet = [&](int dc, int dr) {
            const int x = col + dc, y = row + dr;
            return x >= 0 && x < 9 && y >= 0 && y < 9 && Cells.Has(geometry::CellIndex(x, y));
        };
        const bool left = inSet(-1, 0), right = inSet(1, 0), up = inSet(0, -1), down = inSet(0, 1);
        const geometry::TCellRect r = geometry::CellRect(c);
        // The frame's edges, and how far its sides reach: to the cell's edge where a neighbour goes on.
        const double x0 = r.Left + Inset, x1 = r.Left + r.Width + 1 - Inset;
        const double y0 = r.Top + Inset, y1 = r.Top + r.Height + 1 - Inset;
        const double from = left ? r.Left : x0, to = right ? r.Left + r.Width + 1 : x1;
        const double top = up ? r.Top : y0, bottom = down ? r.Top + r.Height + 1 : y1;
        if (left && right && up && down)
            return;
        if (!left && !right && !up && !down)
            return Canvas.Outline(x0, y0, x1, y1, MarkWidth, Ink, Style, false);
        if (!up)
            Canvas.Stroke(from, y0, to, y0, MarkWidth, Ink, Style);
        if (!down)
            Canvas.Stroke(from, y1, to, y1, MarkWidth, Ink, Style);
        if (!left)
            Canvas.Stroke(x0, top, x0, bottom, MarkWidth, Ink, Style);
        if (!right)
            Canvas.Stroke(x1, top, x1, bottom, MarkWidth, Ink, Style);
    });
}

// A unit's square, just inside its outer lines.
void FrameUnit(TCanvas& Canvas, int Unit, double Inset, TColor Ink, TStrokeStyle Style)
{
    const auto& members = Item(geometry::UnitMembers, Unit);
    const geometry::TCellRect first = geometry::CellRect(members.front()), last = geometry::CellRect(members.back());
    Canvas.Outline(first.Left + Inset, first.Top + Inset, last.Left + last.Width + 1 - Inset,
                   last.Top + last.Height + 1 - Inset, MarkWidth, Ink, Style, false);
}

// A chain: each link from the node before to its node, solid where it is
// strong and dashed where it is weak, with an arrow head at its node; a
// ring at the first and the last node; a group outlined as one node; the
// almost-locked set a link runs through framed.
void PaintChain(TCanvas& Canvas, const TMove& Move)
{
    const int n = std::min(Move.ChainLength, MaxChainNodes);
    for (int k = 0; k < n; ++k) {
        const TChainNode& node = Item(Move.Chain, k);
        if (node.Count > 1) { // the slots of a group lie in one row or one column
            TPoint lo{1e9, 1e9}, hi{-1e9, -1e9};
            for (int j = 0; j < node.Count; ++j) {
                const TPoint p = SlotCentre(Item(node.Cells, j), node.Digit);
                lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y)};
                hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y)};
            }
            const double h = SlotSize / 2.0 + 1;
            Canvas.Outline(lo.X - h, lo.Y - h, hi.X + h, hi.Y + h, MarkWidth, LinkInk, TStrokeStyle::Solid, false);
        }
        if (node.Unit == TChainNode::ThroughSet)
            FrameCells(Canvas, node.Set, 3, SetInks[0], TStrokeStyle::Dashed);
    }
    for (int k = 1; k < n; ++k) {
        const TChainNode& to = Item(Move.Chain, k);
        const TPoint a = NodeCentre(Item(Move.Chain, k - 1)), b = NodeCentre(to);
        const double dx = b.X - a.X, dy = b.Y - a.Y, length = std::hypot(dx, dy);
        if (length < 1)
            continue;
        const double ux = dx / length, uy = dy / length;
        // Off the candidates' digits at both ends, as far as the link is long.
        const double off = std::min(7.0, length / 4);
        const TPoint from{a.X + ux * off, a.Y + uy * off}, tip{b.X - ux * off, b.Y - uy * off};
        const double head = std::min(7.0, (length - 2 * off) * 0.6), half = head * 0.6;
        const TPoint base{tip.X - ux * head, tip.Y - uy * head};
        Canvas.Stroke(from.X, from.Y, base.X, base.Y, MarkWidth, LinkInk,
                      to.Strong ? TStrokeStyle::Solid : TStrokeStyle::Dashed);
        const double corners[6] = {tip.X, tip.Y, base.X - uy * half, base.Y + ux * half, base.X + uy * half,
                                   base.Y - ux * half};
        Canvas.Triangle(corners, LinkInk);
    }
    if (n < 2)
        return;
    for (const int k : {0, n - 1})
        if (const TChainNode& node = Item(Move.Chain, k); node.Count == 1) // a group is outlined
            Ring(Canvas, NodeCentre(node), LinkInk);
}

// The structure the cells' marks cannot show: a chain's links and order,
// a fish's cover lines (its base lines are tinted) and fins, the
// almost-locked sets of a move.
void PaintStructure(TCanvas& Canvas, const TMove& Move)
{
    if (Move.Cover != 0) {
        for (int u = 0; u < geometry::UnitCount; ++u)
            if (Move.Cover >> u & 1U)
                FrameUnit(Canvas, u, 2, CoverInk, TStrokeStyle::Dashed);
        Move.Sets[0].ForEach([&](int c) { Ring(Canvas, SlotCentre(c, Move.Digit), FinInk); });
    } else {
        constexpr TStrokeStyle styles[] = {TStrokeStyle::Solid, TStrokeStyle::Dashed, TStrokeStyle::Dotted};
        for (std::size_t k = 0; k < Move.Sets.size(); ++k)
            FrameCells(Canvas, Move.Sets[k], 3 + 3.0 * static_cast<double>(k), SetInks[k], styles[k]);
    }
    if (Move.ChainLength > 0)
        PaintChain(Canvas, Move);
}

// The colours of the reason and link digits: a hint by simple colouring
// shows its two colour classes in two hues of equal weight.
struct TInks {
    TColor Reason, Link;
};
constexpr TInks MoveInks{Orange, Violet};
constexpr TInks ColouringInks{Teal, Violet};

// A cell's digits and marks inside its square.
void PaintContent(const TSudField& Cell, TCanvas& Canvas, const TInks& Inks)
{
    const geometry::TCellRect r = geometry::CellRect(geometry::CellIndex(Cell.Col(), Cell.Row()));
    const int x0 = r.Left, y0 = r.Top;
    if (Cell.HintDigit != 0 && !Cell.Marks.Contains(TFieldMark::fmChanged)) {
        char text[12];
        const auto end = std::to_chars(text, text + sizeof text, Cell.HintDigit).ptr;
        Canvas.SetFont(ValuePixels, TFontStyle::fsRegular, Grey);
        TextCentred(Canvas, x0, y0, r.Width, std::string_view(text, static_cast<std::size_t>(end - text)));
        return;
    }
    const int count = Cell.Digits.Count();
    if (count == 1) {
        const int v = Cell.Digits.Value();
        Canvas.SetFont(ValuePixels, TFontStyle::fsRegular, Cell.ConflictDigits.Contains(v) ? Red : Black);
        TextCentred(Canvas, x0, y0, r.Width, Cell.Digits.Text().View());
        return;
    }
    if (count < 2)
        return;
    // Candidates in their slots: 1 2 3 on top, 4 5 6 in the middle, 7 8 9 below.
    Canvas.SetFont(CandidatePixels, TFontStyle::fsRegular, Black);
    const TTextSize eight = Canvas.TextExtent("8");
    const int dx = (SlotSize - eight.Width) / 2, dy = (SlotSize - eight.Height) / 2;
    for (int d = 1; d <= 9; ++d) {
        if (!Cell.Digits.Contains(d))
            continue;
        const int left = x0 + 1 + SlotSize * ((d - 1) % 3);
        const int top = y0 + 1 + SlotSize * ((d - 1) / 3);
        if (Cell.ReasonDigits.Contains(d))
            Canvas.Rectangle(left, top, left + SlotSize, top + SlotSize, Inks.Reason, Inks.Reason);
        else if (Cell.LinkDigits & (1U << d))
            Canvas.Rectangle(left, top, left + SlotSize, top + SlotSize, Inks.Link, Inks.Link);
        const bool struck = Cell.StrikeDigits.Contains(d);
        if (struck)
            Canvas.Rectangle(left, top, left + SlotSize, top + SlotSize, HintBlue, HintBlue);
        const bool conflict = Cell.ConflictDigits.Contains(d);
        Canvas.SetFont(CandidatePixels, conflict ? TFontStyle::fsBold : TFontStyle::fsRegular, conflict ? Red : Black);
        const char text[] = {static_cast<char>('0' + d), '\0'};
        Canvas.TextOut(left + dx, top + dy, text);
        if (struck) {
            Canvas.Line(left + 2, top + 2, left + 15, top + 15, Black);
            Canvas.Line(left + 14, top + 2, left + 1, top + 15, Black);
        }
    }
}

// A cell without its outline: the part inside it, with the digits and marks
// (the grid draws all the outlines at once).
void PaintInside(const TSudField& Cell, TCanvas& Canvas, bool Selected, const TInks& Inks)
{
    const TSquare s = OutlinedSquare(Cell.Col(), Cell.Row());
    const TColor fill = Background(Cell, Selected);
    Canvas.Rectangle(s.Left + 1, s.Top + 1, s.Right - 1, s.Bottom - 1, fill, fill);
    PaintContent(Cell, Canvas, Inks);
}

} // namespace

void PaintCell(const TSudField& Cell, TCanvas& Canvas, bool Selected)
{
    const TSquare s = OutlinedSquare(Cell.Col(), Cell.Row());
    Canvas.Rectangle(s.Left, s.Top, s.Right, s.Bottom, Black, Background(Cell, Selected));
    PaintContent(Cell, Canvas, MoveInks);
}

void PaintGrid(const TSudoku& Grid, TCanvas& Canvas)
{
    // The same pixels as each cell's outlined square in turn: the outlines
    // of neighbours fall on one shared line, so the lines come from one
    // black square and each cell fills only what lies inside its outline.
    Canvas.Rectangle(0, 0, geometry::GridPixels, geometry::GridPixels, Black, Black);
    using THintPicture = TSudoku::THintPicture;
    const THintPicture picture = Grid.HintPicture();
    const TInks& inks = picture == THintPicture::Colouring ? ColouringInks : MoveInks;
    for (int i = 0; i < geometry::CellCount; ++i)
        PaintInside(Item(Grid.Cells, i), Canvas, i == Grid.SelectedCell(), inks);
    if (picture == THintPicture::Structure)
        PaintStructure(Canvas, Grid.LastMove());
}

} // namespace brenlow
