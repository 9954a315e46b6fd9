#include "BL_Fonts.h"
#include "BL_Utils.h"
#include "BL_Version.h"
#include "QtFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

TEST(ShellTest, ZeroPad)
{
    EXPECT_EQ(ZeroPad(7, 2), QStringLiteral("07"));
    EXPECT_EQ(ZeroPad(85, 2), QStringLiteral("85"));
    EXPECT_EQ(ZeroPad(123, 2), QStringLiteral("123"));
    EXPECT_EQ(ZeroPad(5, 0), QStringLiteral("5"));
}

TEST(ShellTest, BitmapFromPixelsReadsRowByRow)
{
    const TColor pixels[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x123456, 0x000000, 0xFFFFFF};
    QImage image;
    BitmapFromPixels(image, pixels, 3, 2);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(2, 0), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(0, 1), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(image.pixelColor(2, 1), QColor(255, 255, 255));
    BitmapFromPixels(image, nullptr, 0, 5);
    EXPECT_TRUE(image.isNull() || image.width() == 0);
}

TEST(ShellTest, OpenLinkHandsTheAddressOnAndAddsMailtoOnce)
{
    std::vector<QString> opened;
    bool accept = true;
    SetUrlOpener([&](const QUrl& Url) {
        opened.push_back(Url.toString());
        return accept;
    });
    EXPECT_EQ(OpenLink(QStringLiteral("https://example.org/brenlow")), 0);
    EXPECT_EQ(OpenLink(QStringLiteral("someone@example.org")), 0);
    EXPECT_EQ(OpenLink(QStringLiteral("MailTo:someone@example.org")), 0);
    accept = false;
    EXPECT_EQ(OpenLink(QStringLiteral("https://example.org")), -1);
    EXPECT_EQ(OpenLink(QStringLiteral("a@b.c")), -2);
    SetUrlOpener({});
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("https://example.org/brenlow"),
                                            QStringLiteral("mailto:someone@example.org"),
                                            QStringLiteral("mailto:someone@example.org"), // no second prefix
                                            QStringLiteral("https://example.org"), QStringLiteral("mailto:a@b.c")}));
}

TEST(ShellTest, DelayWaitsWhileEventsAreHandled)
{
    bool fired = false;
    QTimer::singleShot(1, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    Delay(30);
    EXPECT_GE(clock.elapsed(), 30);
    EXPECT_TRUE(fired);
}

TEST(VersionTest, ParseFileVersion)
{
    struct Case {
        const char* Text;
        std::array<int, 4> Numbers;
    } cases[] = {
        {"1.0.0.3", {1, 0, 0, 3}},     {"2.5.1.17.9", {2, 5, 1, 17}}, {"1.0.0", {1, 0, 0, 0}},
        {"  1.2.3.4 \t", {1, 2, 3, 4}}, {"", {0, 0, 0, 0}},           {"7", {0, 0, 0, 0}},
        {"1.x.3.4", {1, 0, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        std::array<int, 4> n{-1, -1, -1, -1};
        ParseFileVersion(c.Text, n[0], n[1], n[2], n[3]);
        EXPECT_EQ(n, c.Numbers);
    }
}

TEST(VersionTest, GetFileVersionNumbersFindsTheBlockInAFile)
{
    auto numbersOf = [](const std::string& Content) {
        QTemporaryFile file;
        EXPECT_TRUE(file.open());
        file.write(Content.data(), static_cast<qint64>(Content.size()));
        file.close();
        std::array<int, 4> n{-1, -1, -1, -1};
        GetFileVersionNumbers(file.fileName().toStdString(), n[0], n[1], n[2], n[3]);
        return n;
    };
    static constexpr char bytes[] = "\x7f" "ELF\0\0 some bytes \x01 and more";
    const std::string noise(bytes, sizeof bytes - 1);
    EXPECT_EQ(numbersOf(noise + VersionBlock(" 1.2.3.4 ") + noise), (std::array{1, 2, 3, 4}));
    EXPECT_EQ(numbersOf(noise), (std::array{0, 0, 0, 0}));
    EXPECT_EQ(numbersOf(""), (std::array{0, 0, 0, 0}));

    std::array<int, 4> n{-1, -1, -1, -1};
    GetFileVersionNumbers("/no/such/file", n[0], n[1], n[2], n[3]);
    EXPECT_EQ(n, (std::array{0, 0, 0, 0}));
    // This test program carries the block the build embeds in every executable.
    GetFileVersionNumbers(QCoreApplication::applicationFilePath().toStdString(), n[0], n[1], n[2], n[3]);
    EXPECT_EQ(n, (std::array{BRENLOW_VERSION_NUMBERS}));
}

TEST(FontTest, TahomaAndArialResolveToInstalledFaces)
{
    const QString tahoma = ResolvedFamily(QStringLiteral("Tahoma"));
    const QString arial = ResolvedFamily(QStringLiteral("Arial"));
    RecordProperty("Tahoma", tahoma.toStdString());
    RecordProperty("Arial", arial.toStdString());
    std::printf("Tahoma resolves to %s, Arial to %s\n", qPrintable(tahoma), qPrintable(arial));
    EXPECT_EQ(tahoma, QStringLiteral("Tahoma"));
    EXPECT_EQ(arial, QStringLiteral("Liberation Sans"));
}

} // namespace
} // namespace brenlow::test
