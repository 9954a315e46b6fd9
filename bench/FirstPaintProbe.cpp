// Starts a window program and watches the screen for its first frame: the
// time from the start until a given pixel of the root window takes a given
// colour, then the program's resident memory once it has settled.
//
//   brenlow-first-paint-probe X Y RRGGBB -- PROGRAM [ARGS...]
//
// Prints "first_paint_ms=T rss_kb=R" and ends the program. Exit status 1 when
// the pixel never turns (10 s) or the program ends first.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

long ResidentKilobytes(pid_t Pid)
{
    std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: %s X Y RRGGBB -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const unsigned long want = std::strtoul(argv[3], nullptr, 16);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        _exit(127);
    }
    double ms = -1;
    while (true) {
        const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > 10000 || waitpid(child, nullptr, WNOHANG) == child)
            break;
        if (XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap)) {
            const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
            XDestroyImage(image);
            if (pixel == want) {
                ms = elapsed;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    long rss = -1;
    if (ms >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        rss = ResidentKilobytes(child);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (ms < 0)
        return 1;
    std::printf("first_paint_ms=%.1f rss_kb=%ld\n", ms, rss);
    return 0;
}
