// Runs the widget tests on Qt's offscreen platform, with the program's fonts.
#include "BL_Fonts.h"
#include "BL_Utils.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) { // Qt wants one; CI has none
        char dir[] = "/tmp/brenlow-tests-XXXXXX";
        if (mkdtemp(dir))
            setenv("XDG_RUNTIME_DIR", dir, 1);
    }
    brenlow::UseWholeDevicePixelRatios();
    QApplication app(argc, argv);
    brenlow::RegisterFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
