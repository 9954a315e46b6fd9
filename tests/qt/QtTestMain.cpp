// Runs the widget tests on Qt's offscreen platform, with the program's fonts.
#include "BL_Fonts.h"
#include "BL_Utils.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt wants a runtime folder and CI has none: one of our own, removed at the end.
    std::string runtime;
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const char* tmp = std::getenv("TMPDIR");
        runtime = std::string(tmp && *tmp ? tmp : "/tmp") + "/brenlow-tests-XXXXXX";
        if (mkdtemp(runtime.data()))
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        else
            runtime.clear();
    }
    struct TRemove {
        const std::string& Folder;
        ~TRemove()
        {
            std::error_code ignored;
            if (!Folder.empty())
                std::filesystem::remove_all(Folder, ignored);
        }
    } remove{runtime};
    brenlow::UseWholeDevicePixelRatios();
    QApplication app(argc, argv);
    brenlow::RegisterFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
