#include "BL_Startup.h"

#include <gtest/gtest.h>

namespace brenlow::test {
namespace {

TEST(StartupTest, ChooseDisplay)
{
    struct {
        const char *Platform, *Display, *Wayland;
        TDisplayChoice Choice;
    } const cases[] = {
        {nullptr, ":0", nullptr, TDisplayChoice::dcAsGiven},
        {nullptr, ":0", "wayland-0", TDisplayChoice::dcX11},       // XWayland
        {nullptr, nullptr, "wayland-0", TDisplayChoice::dcAsGiven}, // Wayland alone
        {"wayland", ":0", "wayland-0", TDisplayChoice::dcAsGiven},  // the user's choice
        {"offscreen", nullptr, nullptr, TDisplayChoice::dcAsGiven},
        {nullptr, nullptr, nullptr, TDisplayChoice::dcNone},
        {"", "", "", TDisplayChoice::dcNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseDisplay(c.Platform, c.Display, c.Wayland), c.Choice)
            << (c.Platform ? c.Platform : "-") << " " << (c.Display ? c.Display : "-") << " " << (c.Wayland ? c.Wayland : "-");
}

} // namespace
} // namespace brenlow::test
