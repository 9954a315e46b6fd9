#include "BL_CloseButton.h"
#include "BL_CloseButtonImg.h"
#include "QtFixtures.h"

#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

constexpr TColor Caption = ColorFromRGB(0, 114, 198);
constexpr TColor White = 0xFFFFFF, Red = ColorFromRGB(218, 0, 0);

TEST(CloseButtonGlyphTest, Pixels)
{
    struct Case {
        const char* Name;
        const QImage& Glyph;
        std::vector<std::pair<QPoint, TColor>> Pixels;
    } cases[] = {
        {"normal", GlyphNormal(),
         {{{0, 0}, White}, {{15, 15}, White}, {{16, 16}, Caption}, {{16, 3}, Caption}, {{1, 1}, Caption},
          {{2, 2}, White}, {{13, 2}, White}, {{3, 2}, ColorFromRGB(139, 191, 229)}, {{1, 2}, Caption},
          {{7, 7}, White}, {{8, 7}, White}, {{6, 7}, ColorFromRGB(139, 191, 229)}}},
        {"hover", GlyphHover(), {{{0, 0}, Red}, {{2, 2}, Red}, {{3, 2}, ColorFromRGB(255, 155, 155)}}},
        {"pressed, one pixel right and down", GlyphPressed(),
         {{{0, 0}, Caption}, {{0, 5}, Caption}, {{1, 1}, Red}, {{16, 16}, Red}, {{3, 3}, Red}, {{2, 2}, Caption}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(c.Glyph.size(), QSize(17, 17));
        for (const auto& [at, color] : c.Pixels)
            EXPECT_EQ(PixelAt(c.Glyph, at.x(), at.y()), color) << at.x() << "," << at.y();
        SavePicture(c.Glyph.scaled(68, 68), std::string("close-") + (c.Name[0] == 'p' ? "pressed" : c.Name));
    }
}

struct CloseButtonTest : ::testing::Test {
    QWidget Window;
    TBLCloseButton* Button = new TBLCloseButton(&Window);
    int Clicks = 0;
    void SetUp() override
    {
        Window.resize(60, 40);
        Button->move(20, 10);
        Button->OnCloseClicked = [this](TBLCloseButton* Sender) {
            EXPECT_EQ(Sender, Button);
            ++Clicks;
        };
        Window.show();
    }
    void Click(Qt::MouseButton MouseButton, QPoint Press, QPoint Release)
    {
        QTest::mousePress(Button, MouseButton, {}, Press);
        QTest::mouseRelease(Button, MouseButton, {}, Release);
    }
};

TEST_F(CloseButtonTest, AClickNeedsPressAndReleaseInTheHotArea)
{
    struct Case {
        const char* Name;
        Qt::MouseButton MouseButton;
        QPoint Press, Release;
        int Clicks;
    } cases[] = {
        {"left button", Qt::LeftButton, {8, 8}, {8, 8}, 1},
        {"right button", Qt::RightButton, {8, 8}, {8, 8}, 1},
        {"middle button", Qt::MiddleButton, {8, 8}, {8, 8}, 1},
        {"hot area edges", Qt::LeftButton, {2, 0}, {15, 15}, 1},
        {"press on column 16", Qt::LeftButton, {16, 8}, {8, 8}, 0},
        {"press on row 16", Qt::LeftButton, {8, 16}, {8, 8}, 0},
        {"press on column 1", Qt::LeftButton, {1, 8}, {8, 8}, 0},
        {"release outside", Qt::LeftButton, {8, 8}, {16, 8}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Clicks = 0;
        Click(c.MouseButton, c.Press, c.Release);
        EXPECT_EQ(Clicks, c.Clicks);
        EXPECT_EQ(Button->Pressed(), -1);
    }
}

TEST_F(CloseButtonTest, HoverShowsRedAndTheHintAtOnce)
{
    QTest::mouseMove(Button, QPoint(8, 8));
    EXPECT_TRUE(Button->Hovered());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Close"));
    EXPECT_EQ(PixelAt(Grab(*Button), 0, 0), Red);
    QTest::mousePress(Button, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Button->Pressed(), 1);
    EXPECT_EQ(PixelAt(Grab(*Button), 1, 1), Red) << "pressed: moved by one pixel";
    QTest::mouseMove(Button, QPoint(16, 8));
    EXPECT_FALSE(Button->Hovered()) << "column 16 is outside the hot area";
    EXPECT_EQ(PixelAt(Grab(*Button), 0, 0), White);
    EXPECT_EQ(Button->Pressed(), 1) << "leaving keeps the press";
    QTest::mouseMove(Button, QPoint(8, 8));
    QTest::mouseRelease(Button, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Clicks, 1);
}

} // namespace
} // namespace brenlow::test
