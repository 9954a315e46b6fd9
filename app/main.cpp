// Brenlow, the window program: brings the application up and runs its
// message loop until the main window closes. It reads no arguments.
#include "BL_About.h"
#include "BL_Accessibility.h"
#include "BL_Button.h"
#include "BL_CloseButtonImg.h"
#include "BL_Fonts.h"
#include "BL_HumanMessage.h"
#include "BL_Main.h"
#include "BL_Select.h"
#include "BL_Startup.h"
#include "BL_Utils.h"
#include "BL_Version.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int, char** argv)
{
    using namespace brenlow;
    switch (ChooseDisplay(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {
    case TDisplayChoice::dcNone:
        std::fputs("brenlow: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return 1;
    case TDisplayChoice::dcX11:
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        break;
    case TDisplayChoice::dcAsGiven:
        break;
    }

    UseWholeDevicePixelRatios();
    // Qt joins the desktop's accessibility bus only if a screen reader runs
    // when the program starts; Qt 6.4 does not watch for one that starts
    // later. Joining whenever the bus exists lets a screen reader started
    // afterwards find the program. A value the user set is kept.
    if (!std::getenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    int argc = 1; // no command-line arguments are read, Qt's own included
    char* args[] = {argv[0], nullptr};
    QApplication app(argc, args);
    QApplication::setApplicationName(QStringLiteral("Brenlow"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.brenlow"));

    // The shared objects first: fonts, bitmaps, the link to assistive
    // technology and the message pop-up.
    RegisterFonts();
    StateStrip();
    GlyphNormal();
    GlyphHover();
    GlyphPressed();
    TAccessibility accessibility;
    TBLHumanMessage humanMessage(accessibility);

    GetFileVersionNumbers(QCoreApplication::applicationFilePath().toStdString(), VersionMajor, VersionMinor,
                          VersionRelease, VersionBuild);

    TMainForm mainForm(accessibility, humanMessage);
    TAboutForm aboutForm;
    TSelectForm selectForm;
    mainForm.SetAboutForm(&aboutForm);
    mainForm.SetSelectForm(&selectForm);
    mainForm.show();
    return QApplication::exec();
}
