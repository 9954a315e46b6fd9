// Brenlow, the window program: brings the application up and runs its
// message loop until the main window closes. It reads no arguments but
// --help and --version, which it answers on standard output without a
// display, and --no-history.
#include "BL_About.h"
#include "BL_Accessibility.h"
#include "BL_Button.h"
#include "BL_CloseButtonImg.h"
#include "BL_Fonts.h"
#include "BL_HumanMessage.h"
#include "BL_KeptHistory.h"
#include "BL_Main.h"
#include "BL_Select.h"
#include "BL_Startup.h"
#include "BL_Utils.h"
#include "BL_Version.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace brenlow;

// --help and --version: the text on standard output; the exit status.
int Tell(bool Help)
{
    const char* text = Help ? "Usage: brenlow [--help | --version | --no-history]\n"
                              "Brenlow helps you solve classic 9x9 Sudoku puzzles by logic alone: it shows the\n"
                              "next logical move (Hint), makes it (Step), repeats until the puzzle is solved\n"
                              "(Solve) or checks your digits (Verify). It never guesses.\n"
                              "\n"
                              "  --help        this text\n"
                              "  --version     the version\n"
                              "  --no-history  start without the history kept from the last session,\n"
                              "                and keep none of this one\n"
                              "\n"
                              "The grid's history (what Ctrl+Z walks back through) is kept in\n"
                              "$XDG_STATE_HOME/brenlow/history (else ~/.local/state/brenlow/history):\n"
                              "after a close or a crash, Ctrl+Z right after the start brings the last\n"
                              "grid back.\n"
                              "\n"
                              "For files of puzzles, see brenlow-solve(1).\n"
                            : "Brenlow " BRENLOW_VERSION "\n";
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "brenlow: cannot write the %s: %s\n", Help ? "help text" : "version",
                     std::strerror(errno != 0 ? errno : EIO));
        return 2;
    }
    return 0;
}

// Chooses the display and how Qt meets screen readers; false without a display.
bool PrepareDisplay()
{
    switch (ChooseDisplay(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {
    case TDisplayChoice::dcNone:
        std::fputs("brenlow: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n", stderr);
        return false;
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
    return true;
}

// The shared objects of every window: fonts, bitmaps and the version.
void PrepareShared()
{
    RegisterFonts();
    StateStrip();
    GlyphNormal();
    GlyphHover();
    GlyphPressed();
    GetFileVersionNumbers(QCoreApplication::applicationFilePath().toStdString(), VersionMajor, VersionMinor,
                          VersionRelease, VersionBuild);
}

} // namespace

int main(int argc, char** argv)
{
    const bool keepHistory = !(argc > 1 && std::strcmp(argv[1], "--no-history") == 0);
    if (argc > 1 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "--help") == 0))
        return Tell(std::strcmp(argv[1], "--help") == 0);
    if (!PrepareDisplay())
        return 1;
    int qtArgc = 1; // no command-line arguments are read, Qt's own included
    char* args[] = {argv[0], nullptr};
    QApplication app(qtArgc, args);
    QApplication::setApplicationName(QStringLiteral("Brenlow"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.brenlow"));

    // The shared objects first, then the link to assistive technology, the
    // message pop-up and the windows.
    PrepareShared();
    TAccessibility accessibility;
    TBLHumanMessage humanMessage(accessibility);
    TMainForm mainForm(accessibility, humanMessage);
    TAboutForm aboutForm;
    TSelectForm selectForm;
    mainForm.SetAboutForm(&aboutForm);
    mainForm.SetSelectForm(&selectForm);
    if (keepHistory)
        mainForm.KeepHistory(DefaultHistoryPath());
    mainForm.show();
    return QApplication::exec();
}
