/*
 * Drives the label widget with captions, sizes, alignments, mouse events and colours, and reads
 * the outcome back from its line list, its link rectangles and grabbed pixels. Expected widths are
 * measured with the label's own font, word by word, instead of being fixed numbers, while line
 * heights are fixed at 13 pixels. Setting a caption, a size or an alignment lays the text out at
 * once, so line and rectangle checks can come before a paint. The link tests share one fixture
 * whose rectangles follow the order of the link's words, blanks included.
 */
#include "BL_Fonts.h"
#include "LX_Label.h"
#include "LX_Panel.h"
#include "QtFixtures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

// The lines of a label as texts of their words.
std::vector<std::string> Lines(const TLXLabel& Label)
{
    // A line holds indices into the label's word list, not text, so each one is looked up there.
    // Blanks are words too, which is why joining without a separator gives the text back. The cast
    // keeps one byte per character and suits plain ASCII captions only.
    std::vector<std::string> out;
    for (const TLineInfo& line : Label.LineList()) {
        std::string text;
        for (int i : line.Words)
            for (char16_t c : Label.WordList()[static_cast<std::size_t>(i)].Text)
                text += static_cast<char>(c);
        out.push_back(text);
    }
    return out;
}

int WidthOf(const QFont& Font, const QString& Text) { return QFontMetrics(Font).horizontalAdvance(Text); }

// A line is as wide as its words and blanks measured one by one.
int LineWidthOf(const QFont& Font, const QString& Text)
{
    int width = 0;
    QString word;
    // The added line break is an end mark that flushes the last word. "alpha beta" gives
    // width(alpha) + width(blank) + width(beta). Measuring the whole string at once could differ
    // by rounding or kerning.
    for (QChar c : Text + QLatin1Char('\n')) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\n')) {
            width += WidthOf(Font, word) + (c == QLatin1Char(' ') ? WidthOf(Font, QStringLiteral(" ")) : 0);
            word.clear();
        } else {
            word += c;
        }
    }
    return width;
}

TEST(LabelLayoutTest, AutoSizeWidthNeverWrapsAndTakesTheWidestLine)
{
    TLXLabel label;
    label.SetAutoSizeWidth(true);
    label.SetCaption(QStringLiteral("I'm sorry, but I can't give you<br>anymore hints <br>x"));
    EXPECT_EQ(Lines(label), (std::vector<std::string>{"I'm sorry, but I can't give you", "anymore hints ", "x"}));
    const QFont& font = label.Font().Font;
    EXPECT_EQ(label.width(), LineWidthOf(font, QStringLiteral("I'm sorry, but I can't give you")));
    EXPECT_EQ(label.LineList()[1].LineWidth, LineWidthOf(font, QStringLiteral("anymore hints ")))
        << "a blank before a break stays and counts";
    EXPECT_EQ(label.height(), 3 * 13) << "one 11-pixel line is 13 pixels; known as soon as the caption is set";
    label.show();
    SavePicture(Grab(label), "label-autosize");
}

TEST(LabelLayoutTest, WordWrapDropsTheBlankAtTheWrap)
{
    TLXLabel label;
    const QFont& font = label.Font().Font;
    // Two spare pixels let "alpha beta" fit, while a blank and "gamma" need far more, so the wrap
    // falls after "beta" whatever the font's widths are.
    const int width = LineWidthOf(font, QStringLiteral("alpha beta")) + 2; // "gamma" does not fit after it
    label.resize(width, 13);
    // The blanks at the very start and after the break are dropped as well: when wrapping, no line
    // begins with one.
    label.SetCaption(QStringLiteral(" alpha beta gamma<br> delta"));
    EXPECT_EQ(Lines(label), (std::vector<std::string>{"alpha beta", "gamma", "delta"}));
    EXPECT_EQ(label.LineList()[0].LineWidth, LineWidthOf(font, QStringLiteral("alpha beta")));
    EXPECT_EQ(label.width(), width);
    EXPECT_EQ(label.height(), 3 * 13);

    label.show();
    label.resize(2 * width, 13); // wider: the words flow again
    EXPECT_EQ(Lines(label), (std::vector<std::string>{"alpha beta gamma", "delta"}));
    EXPECT_EQ(label.height(), 2 * 13);
}

TEST(LabelLayoutTest, AnEmptyCaptionLeavesOneLineAfterThePaint)
{
    TLXLabel label;
    label.SetCaption(QStringLiteral("x"));
    label.SetCaption(QString());
    EXPECT_TRUE(label.WordList().empty());
    // The height of 50 is deliberately wrong for one line, so the final check can pass only if
    // showing and painting the empty label brings it to the font's height.
    label.resize(100, 50);
    label.show();
    Grab(label);
    EXPECT_EQ(label.height(), TextMetrics(label.Font().Font).Height());
}

TEST(LabelLayoutTest, CaptionUTF8)
{
    TLXLabel label;
    label.SetCaptionUTF8("gr\xc3\xbc\xc3\x9f <b>dich</b>");
    EXPECT_EQ(label.Caption(), QString::fromUtf8("gr\xc3\xbc\xc3\x9f <b>dich</b>"));
    EXPECT_EQ(label.CaptionUTF8(), "gr\xc3\xbc\xc3\x9f <b>dich</b>");
    // The bytes FF and FE never occur in UTF-8, so each one turns into its own replacement
    // character and the text around them survives.
    label.SetCaptionUTF8("bad \xff\xfe end");
    EXPECT_EQ(label.Caption(), QStringLiteral("bad \uFFFD\uFFFD end"));
}

TEST(LabelLayoutTest, AlignmentMovesLines)
{
    TLXLabel label;
    label.resize(200, 13);
    label.SetCaption(QStringLiteral("<a>ab</a>"));
    label.show();
    const int w = WidthOf(label.LinkFontNormal().Font, QStringLiteral("ab"));
    // Only the first entry names std::pair; the list takes its type from it. With w = 20 the three
    // left edges would be 0, 180 and 90.
    for (auto [alignment, left] : {std::pair{TAlignment::taLeftJustify, 0}, {TAlignment::taRightJustify, 200 - w},
                                  {TAlignment::taCenter, (200 - w) / 2}}) {
        label.SetTextAlignment(alignment); // placed at once, before any paint
        EXPECT_EQ(label.LinkRectList()[0].Bounds.Left, left);
    }
}

// Window owns Label as its child and deletes it, so the fixture needs no clean-up. Window has to
// be declared first because Label's initializer uses its address. The caption gives rectangles 0
// to 3: "one", the blank, "two" and "three".
struct LinkTest : ::testing::Test {
    QWidget Window;
    TLXLabel* Label = new TLXLabel(&Window);
    std::vector<std::pair<int, QString>> Clicks;
    int PlainClicks = 0;
    void SetUp() override
    {
        Window.resize(300, 100);
        Label->SetAutoSizeWidth(true);
        Label->SetCaption(QStringLiteral("see <a>one two</a> or<br><a>three</a>"));
        Label->OnLinkClicked = [this](TLXLabel* Sender, int Link, const QString& Text) {
            EXPECT_EQ(Sender, Label);
            Clicks.emplace_back(Link, Text);
        };
        Label->OnClick = [this](TLXLabel*) { ++PlainClicks; };
        Window.show(); // the link rectangles are placed by the layout, no paint needed
    }
    QPoint Middle(int Rect) const
    {
        const auto& b = Label->LinkRectList()[static_cast<std::size_t>(Rect)].Bounds;
        return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }
};

TEST_F(LinkTest, RectanglesFollowTheDrawnLinkWords)
{
    // Fatal on a wrong count, because the indices up to 3 below are not checked by the list.
    // Rectangles count from 0 over words, LinkIndex from 1 over links.
    ASSERT_EQ(Label->LinkRectList().size(), 4U); // one, the blank, two, three
    EXPECT_EQ(Label->LinkRectList()[2].LinkIndex, 1);
    EXPECT_EQ(Label->LinkRectList()[3].LinkIndex, 2);
    EXPECT_EQ(Label->LinkRectList()[3].Bounds.Top, Label->LinkRectList()[0].Bounds.Bottom) << "the second line";
    EXPECT_EQ(Label->GetLinkText(1), QStringLiteral("one two"));
}

TEST_F(LinkTest, HoveringOneWordHoversTheWholeLink)
{
    // A hover font wider than the normal one: the label grows before it paints.
    TLabelFont hover = Label->LinkFontHover();
    hover.Font.setPixelSize(15);
    Label->SetLinkFontHover(hover);
    const int widthBefore = Label->width();
    QTest::mouseMove(Label, Middle(0));
    EXPECT_TRUE(Label->IsLinkHovered(1));
    EXPECT_FALSE(Label->IsLinkHovered(2));
    EXPECT_EQ(Label->cursor().shape(), Qt::PointingHandCursor);
    // The hover alone must already have relaid the label; the picture is taken to prove that its
    // first paint has the new width, scaled by the device pixel ratio.
    const QImage hovered = Grab(*Label);
    SavePicture(hovered, "label-link-hovered");
    EXPECT_GT(Label->width(), widthBefore) << "the whole link is laid out in the hover font";
    const auto& last = Label->LinkRectList()[2].Bounds; // "two"
    EXPECT_EQ(Label->LineList()[0].LineWidth, Label->width());
    EXPECT_LE(last.Right, Label->width()) << "the first paint in the hover font is not cut off";
    EXPECT_EQ(hovered.width(), Label->width() * hovered.devicePixelRatio());
    QTest::mouseMove(Label, QPoint(1, 1)); // on "see"
    EXPECT_FALSE(Label->IsLinkHovered(1));
    EXPECT_EQ(Label->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LinkTest, AClickNeedsPressAndReleaseOnTheSameWord)
{
    QTest::mouseClick(Label, Qt::LeftButton, {}, Middle(0));
    EXPECT_EQ(Clicks, (std::vector<std::pair<int, QString>>{{1, QStringLiteral("one two")}}));
    EXPECT_EQ(PlainClicks, 1) << "the ordinary click as well";

    Clicks.clear();
    QTest::mousePress(Label, Qt::LeftButton, {}, Middle(0));
    // Both words belong to link 1, yet nothing is clicked: the press is matched by word rectangle,
    // not by link. The release still forgets the pressed link.
    QTest::mouseRelease(Label, Qt::LeftButton, {}, Middle(2));
    EXPECT_TRUE(Clicks.empty()) << "pressed on one, released on two";
    EXPECT_EQ(Label->PressedLink(), -1);

    QTest::mouseClick(Label, Qt::RightButton, {}, Middle(3));
    EXPECT_TRUE(Clicks.empty()) << "the right button never clicks a link";

    const auto& b = Label->LinkRectList()[3].Bounds;
    QTest::mouseMove(Label, QPoint(b.Left + 1, b.Top));
    EXPECT_FALSE(Label->IsLinkHovered(2)) << "the top row does not hover";
    QTest::mouseClick(Label, Qt::LeftButton, {}, QPoint(b.Left + 1, b.Top));
    EXPECT_EQ(Clicks, (std::vector<std::pair<int, QString>>{{2, QStringLiteral("three")}})) << "but it clicks";
}

TEST(LabelColourTest, ALabelTakesItsParentsColour)
{
    TLXPanel panel;
    panel.resize(120, 40);
    panel.SetBorderWidth(0);
    panel.SetColor(0xFFFFFF);
    auto* label = new TLXLabel(&panel);
    label->setGeometry(5, 5, 100, 13);
    label->SetCaption(QStringLiteral("on white"));
    panel.show();
    // The label covers x 5 to 104 and y 5 to 17 of the panel, so the pixel at (100, 8) lies inside
    // it but to the right of the short text: it shows the label's background.
    EXPECT_EQ(PixelAt(Grab(panel), 100, 8), 0xFFFFFFU) << "no grey box behind the text";

    panel.SetColor(ColorFromRGB(0x1D, 0x1D, 0x1D));
    EXPECT_EQ(PixelAt(Grab(panel), 100, 8), ColorFromRGB(0x1D, 0x1D, 0x1D)) << "follows a new panel colour";

    QWidget plain; // any kind of parent: its background colour
    QPalette colors = plain.palette();
    colors.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    plain.setPalette(colors);
    auto* other = new TLXLabel(&plain);
    other->SetCaption(QStringLiteral("x"));
    plain.resize(50, 20);
    plain.show();
    EXPECT_EQ(PixelAt(Grab(*other), other->width() - 1, 1), ColorFromRGB(0x12, 0x34, 0x56));

    label->SetColor(ColorFromRGB(0xAA, 0xBB, 0xCC)); // a colour of its own wins
    EXPECT_EQ(PixelAt(Grab(panel), 100, 8), ColorFromRGB(0xAA, 0xBB, 0xCC));
}

// Ink (darkness summed over the pixels) of an image on white.
long Ink(const QImage& Image)
{
    // White adds 0 and black 255, so only the text counts, provided that the background is pure
    // white.
    long ink = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            ink += 255 - qGray(Image.pixel(x, y));
    return ink;
}

TEST(LabelLinesTest, LinesAreThirteenPixelsApartAndAccentsAreNotCut)
{
    QWidget window;
    window.setPalette(QPalette(Qt::white));
    auto* label = new TLXLabel(&window);
    label->SetAutoSizeWidth(true);
    label->SetCaption(QStringLiteral("\u00C9\u00C5\u00D6 Qy<br>\u00C9\u00C5\u00D6 Qy"));
    window.resize(100, 40);
    window.show();
    // The comparison at the end cuts the picture into rows 0 to 12 and 13 to 25, which needs
    // exactly this height.
    ASSERT_EQ(label->height(), 26);
    const QImage shown = Grab(*label);
    SavePicture(shown, "label-accents");

    // The same text drawn into a tall picture, unclipped.
    QImage free(label->width(), 60, QImage::Format_RGB32);
    free.fill(Qt::white);
    {
        QPainter painter(&free);
        painter.setFont(label->Font().Font);
        painter.setPen(Qt::black);
        DrawTextLine(painter, 0, 20, QStringLiteral("\u00C9\u00C5\u00D6 Qy"));
    }
    const long line = Ink(free);
    // The tolerance is 2 percent of one line's ink: with 10000 per line, 20000 give or take 200.
    EXPECT_NEAR(Ink(shown), 2 * line, line / 50) << "both lines whole: accents and descenders inside";
    // The second line's ink is the first line's moved down by 13 pixels.
    EXPECT_EQ(shown.copy(0, 13, shown.width(), 13), shown.copy(0, 0, shown.width(), 13));
}

} // namespace
} // namespace brenlow::test
