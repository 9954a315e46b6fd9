/*
 * Draws panels and buttons into images and compares single pixels, and checks child geometry and
 * click counts directly. The button tests share a fixture, built anew for each test, with one
 * button in a shown window. The button's fill is compared row by row with a strip image that has
 * one column per state, so literals pin some of the strip's own colours first.
 */
#include "BL_Button.h"
#include "BL_Fonts.h"
#include "LX_Panel.h"
#include "QtFixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

TEST(LXPanelTest, BordersCoverTheOutermostRowsAndColumns)
{
    struct Case {
        const char* Name;
        int Width;
        TLXPanelBorders Borders;
        TColor Color;
        // In a 100 by 50 panel a width of 4 covers columns 0 to 3 and 96 to 99 and rows 0 to 3 and
        // 46 to 49, so (95, 45) is already fill.
        std::vector<std::pair<QPoint, bool>> Pixels; // border colour or fill
    } cases[] = {
        {"four pixels all round", 4, TLXPanelBorders::All(), 0xC67200,
         {{{0, 0}, true}, {{3, 3}, true}, {{4, 4}, false}, {{99, 49}, true}, {{96, 46}, true}, {{95, 45}, false}}},
        {"a separator on top", 1, {TLXPanelBorder::pbTop}, 0xBABABA,
         {{{50, 0}, true}, {{50, 1}, false}, {{0, 25}, false}, {{50, 49}, false}}},
        {"no width, only the fill", 0, TLXPanelBorders::All(), 0xBABABA, {{{0, 0}, false}}},
        {"no sides, only the fill", 3, {}, 0xBABABA, {{{0, 0}, false}, {{99, 49}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLXPanel panel;
        panel.resize(100, 50);
        panel.SetColor(0x00FFFF);
        panel.SetBorderWidth(c.Width);
        panel.SetBorders(c.Borders);
        panel.SetBorderColor(c.Color);
        const QImage image = Grab(panel);
        for (const auto& [at, border] : c.Pixels)
            EXPECT_EQ(PixelAt(image, at.x(), at.y()), border ? c.Color : 0x00FFFFU) << at.x() << "," << at.y();
    }
    TLXPanel frame;
    frame.resize(120, 60);
    frame.SetBorderWidth(4);
    frame.SetBorderColor(0xC67200);
    SavePicture(Grab(frame), "panel-frame");
}

TEST(LXPanelTest, LaidOutChildrenStayOnePixelInside)
{
    TLXPanel panel;
    panel.resize(478, 194);
    auto* layout = new QVBoxLayout(&panel);
    // With no layout margins, the one pixel left free comes from the panel itself: the width is
    // 478 - 2 = 476, and the stretch pushes the child down to 194 - 1 - 18 = 175.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* child = new QWidget;
    child->setFixedHeight(18);
    layout->addWidget(child);
    panel.show();
    layout->activate();
    EXPECT_EQ(child->geometry(), QRect(1, 175, 476, 18));
}

struct ButtonTest : ::testing::Test {
    QWidget Window;
    // Needs Window declared above it, since the initializer passes its address; Window deletes the
    // button as its child.
    TBLButton* Button = new TBLButton(&Window);
    void SetUp() override
    {
        Window.resize(200, 100);
        Button->setGeometry(10, 10, 55, 33);
        Window.show();
    }
    TColor Strip(int Column, int Row) { return PixelAt(StateStrip(), Column, Row); }
    // Every pixel inside the frame of a button without a caption is its
    // row's colour in the strip's Column.
    void ExpectWholeColumn(int Column)
    {
        const QImage image = Grab(*Button);
        // A button 33 pixels high has 31 rows inside its frame, matching strip rows 0 to 30. A
        // failed ASSERT ends only this helper, and the calling test goes on.
        for (int row = 0; row < 31; ++row)
            for (int x = 1; x < 54; ++x)
                ASSERT_EQ(PixelAt(image, x, 1 + row), Strip(Column, row)) << "column " << Column << " at " << x << ", " << row;
    }
};

TEST_F(ButtonTest, TheStripColumnFollowsTheState)
{
    EXPECT_EQ(Strip(0, 0), 0xEFEEEEU);
    EXPECT_EQ(Strip(0, 18), 0xD6D3D4U);
    EXPECT_EQ(Strip(1, 0), 0xFFF0E6U);
    EXPECT_EQ(Strip(1, 30), 0xFFD5BEU);
    EXPECT_EQ(Strip(2, 0), 0xFFD5BEU);
    EXPECT_EQ(Strip(2, 30), 0xFFF0E6U);
    EXPECT_EQ(Strip(3, 15), 0xEFEEEEU);

    const QImage normal = Grab(*Button);
    EXPECT_EQ(PixelAt(normal, 0, 0), ColorFromRGB(0, 114, 198)) << "the frame";
    EXPECT_EQ(PixelAt(normal, 54, 32), ColorFromRGB(0, 114, 198));
    ExpectWholeColumn(0);

    QTest::mouseMove(Button, QPoint(20, 20));
    EXPECT_TRUE(Button->Hovered());
    ExpectWholeColumn(1);

    // The pointer is still over the button, so this also shows that pressed wins over hovered.
    Button->setDown(true);
    ExpectWholeColumn(2);
    EXPECT_TRUE(Button->Pressed());
    Button->setDown(false);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Button, &leave);
    Button->setEnabled(false);
    ExpectWholeColumn(3);
    SavePicture(Grab(*Button), "button-disabled");
}

TEST_F(ButtonTest, CaptionsAreCentredLineByLine)
{
    Button->setGeometry(10, 10, 60, 33);
    Button->setText(QStringLiteral("Select|Sudoku"));
    const QImage image = Grab(*Button);
    SavePicture(image, "button-two-lines");
    const int lineHeight = TextMetrics(Button->font()).Height();
    ASSERT_EQ(lineHeight, 13);
    // With a height of 13 this is (33 - 26) / 2 = 3 in integers, so the lines take rows 3 to 15
    // and 16 to 28.
    const int y1 = (33 - 2 * lineHeight) / 2;
    // The dark caption pixels of each line, left and right.
    for (auto [top, bottom] : {std::pair{y1, y1 + lineHeight}, {y1 + lineHeight, y1 + 2 * lineHeight}}) {
        // If no dark pixel is found, left stays above right and the assertion after the scan fails
        // before a centre is worked out.
        int left = 60, right = -1;
        // Frame pixels are left out because their lightness of 99 would count as caption.
        for (int y = std::max(top, 1); y < std::min(bottom, 32); ++y)
            for (int x = 1; x < 59; ++x)
                if (QColor::fromRgb(image.pixel(x, y)).lightness() < 150)
                    left = std::min(left, x), right = std::max(right, x);
        ASSERT_LE(left, right);
        // A centred span has left + right + 1 equal to the width, as in 10 + 49 + 1 = 60. The sum
        // doubles the offset, so 3 allows 1.5 pixels.
        EXPECT_LE(std::abs((left + right + 1) - 60), 3) << "centred: " << left << ".." << right;
    }
    EXPECT_TRUE(QColor::fromRgb(image.pixel(30, 1)).lightness() > 200) << "nothing above the lines";
}

TEST_F(ButtonTest, CaptionColourIgnoresTheFontColour)
{
    Button->setText(QStringLiteral("1"));
    // Large bold strokes are wide enough for some pixels to take the full text colour; antialiased
    // edges alone would come out lighter.
    Button->setFont(ProgramFont(QStringLiteral("Tahoma"), 21, true));
    QPalette palette = Button->palette();
    palette.setColor(QPalette::ButtonText, Qt::gray);
    Button->setPalette(palette);
    const QImage image = Grab(*Button);
    SavePicture(image, "button-digit");
    int darkest = 255;
    // Skips the frame, whose red of 0 would be darker than the caption's.
    for (int y = 1; y < 32; ++y)
        for (int x = 1; x < 54; ++x)
            darkest = std::min(darkest, QColor::fromRgb(image.pixel(x, y)).red());
    EXPECT_EQ(darkest, 0x33);
}

TEST_F(ButtonTest, ADoubleClickClicksTwiceAndEnterClicksTheDefault)
{
    QSignalSpy clicks(Button, &QAbstractButton::clicked);
    // A double click arrives as press, release, double click, release.
    const QPoint at(20, 15);
    QTest::mouseClick(Button, Qt::LeftButton, {}, at);
    QTest::mouseEvent(QTest::MouseDClick, Button, Qt::LeftButton, {}, at);
    QTest::mouseEvent(QTest::MouseRelease, Button, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.count(), 2);

    auto* other = new TBLButton(&Window);
    other->setGeometry(80, 10, 55, 33);
    // A child added after its window is shown stays hidden until it is shown itself.
    other->show();
    Button->SetDefault(true);
    other->setFocus();
    // Return is sent to the other button, so the third click on Button comes from its default
    // role.
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 3);
    QTest::keyClick(other, Qt::Key_Escape);
    EXPECT_EQ(clicks.count(), 3) << "not a Cancel button";
    // Default and cancel are separate roles that one button can hold together.
    Button->SetCancel(true);
    QTest::keyClick(other, Qt::Key_Escape);
    EXPECT_EQ(clicks.count(), 4);
}

} // namespace
} // namespace brenlow::test
