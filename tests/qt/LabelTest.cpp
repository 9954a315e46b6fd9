#include "LX_Label.h"
#include "QtFixtures.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

// The lines of a label as texts of their words.
std::vector<std::string> Lines(const TLXLabel& Label)
{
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
    EXPECT_EQ(label.height(), 3 * QFontMetrics(font).height()) << "known as soon as the caption is set";
    label.show();
    SavePicture(Grab(label), "label-autosize");
}

TEST(LabelLayoutTest, WordWrapDropsTheBlankAtTheWrap)
{
    TLXLabel label;
    const QFont& font = label.Font().Font;
    const int width = LineWidthOf(font, QStringLiteral("alpha beta")) + 2; // "gamma" does not fit after it
    label.resize(width, 13);
    label.SetCaption(QStringLiteral(" alpha beta gamma<br> delta"));
    EXPECT_EQ(Lines(label), (std::vector<std::string>{"alpha beta", "gamma", "delta"}));
    EXPECT_EQ(label.LineList()[0].LineWidth, LineWidthOf(font, QStringLiteral("alpha beta")));
    EXPECT_EQ(label.width(), width);
    EXPECT_EQ(label.height(), 3 * QFontMetrics(font).height());
}

TEST(LabelLayoutTest, AnEmptyCaptionLeavesOneLineAfterThePaint)
{
    TLXLabel label;
    label.SetCaption(QStringLiteral("x"));
    label.SetCaption(QString());
    EXPECT_TRUE(label.WordList().empty());
    label.resize(100, 50);
    label.show();
    Grab(label);
    EXPECT_EQ(label.height(), QFontMetrics(label.Font().Font).height());
}

TEST(LabelLayoutTest, CaptionUTF8)
{
    TLXLabel label;
    label.SetCaptionUTF8("gr\xc3\xbc\xc3\x9f <b>dich</b>");
    EXPECT_EQ(label.Caption(), QString::fromUtf8("gr\xc3\xbc\xc3\x9f <b>dich</b>"));
    EXPECT_EQ(label.CaptionUTF8(), "gr\xc3\xbc\xc3\x9f <b>dich</b>");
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
    for (auto [alignment, left] : {std::pair{TAlignment::taLeftJustify, 0}, {TAlignment::taRightJustify, 200 - w},
                                  {TAlignment::taCenter, (200 - w) / 2}}) {
        label.SetTextAlignment(alignment);
        Grab(label);
        EXPECT_EQ(label.LinkRectList()[0].Bounds.Left, left);
    }
}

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
        Window.show();
        Grab(*Label); // places the link rectangles
    }
    QPoint Middle(int Rect) const
    {
        const auto& b = Label->LinkRectList()[static_cast<std::size_t>(Rect)].Bounds;
        return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    }
};

TEST_F(LinkTest, RectanglesFollowTheDrawnLinkWords)
{
    ASSERT_EQ(Label->LinkRectList().size(), 4U); // one, the blank, two, three
    EXPECT_EQ(Label->LinkRectList()[2].LinkIndex, 1);
    EXPECT_EQ(Label->LinkRectList()[3].LinkIndex, 2);
    EXPECT_EQ(Label->LinkRectList()[3].Bounds.Top, Label->LinkRectList()[0].Bounds.Bottom) << "the second line";
    EXPECT_EQ(Label->GetLinkText(1), QStringLiteral("one two"));
}

TEST_F(LinkTest, HoveringOneWordHoversTheWholeLink)
{
    const int widthBefore = Label->width();
    QTest::mouseMove(Label, Middle(0));
    EXPECT_TRUE(Label->IsLinkHovered(1));
    EXPECT_FALSE(Label->IsLinkHovered(2));
    EXPECT_EQ(Label->cursor().shape(), Qt::PointingHandCursor);
    const QImage hovered = Grab(*Label);
    SavePicture(hovered, "label-link-hovered");
    EXPECT_GT(Label->width(), widthBefore) << "the whole link is laid out in the bold hover font";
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

} // namespace
} // namespace brenlow::test
