// Measures launch: from starting a program until the pixel it is known for
// shows on the X display. For the main window that is the nucleus of the 1s
// map, cell (151, 151) of pane rys4; for the trivial window any pixel. The
// trivial window runs twice: bare, and with --label, showing one word of text.
// Usage: launch_poller RUNS PROGRAM TRIVIAL_PROGRAM   (DISPLAY must be set)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Window findByName(Display* display, Window from, const char* name)
{
    char* title = nullptr;
    if (XFetchName(display, from, &title) && title) {
        const bool match = std::strcmp(title, name) == 0;
        XFree(title);
        if (match)
            return from;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, from, &root, &parent, &children, &count)) {
        for (unsigned k = 0; k < count && !found; ++k)
            found = findByName(display, children[k], name);
        if (children)
            XFree(children);
    }
    return found;
}

// Milliseconds from fork until the window titled name shows (255, 255, 64)
// at (x, bottom - fromBottom); negative on a time-out.
double launch(Display* display, const char* program, const char* argument, const char* name, int x, int fromBottom)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    double ms = -1;
    while (std::chrono::duration<double>(Clock::now() - start).count() < 20) {
        if (const Window w = findByName(display, DefaultRootWindow(display), name)) {
            XWindowAttributes a;
            if (XGetWindowAttributes(display, w, &a) && a.map_state == IsViewable) {
                const int y = a.height - fromBottom;
                if (XImage* image = XGetImage(display, w, x, y, 1, 1, AllPlanes, ZPixmap)) {
                    const unsigned long p = XGetPixel(image, 0, 0);
                    XDestroyImage(image);
                    if (p == 0xFFFF40) {
                        ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                        break;
                    }
                }
            }
        }
        usleep(500);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return ms;
}

// Windows come and go while they are searched; a vanished one is no error.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: launch_poller RUNS PROGRAM TRIVIAL_PROGRAM\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "launch_poller: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> program, trivial, labelled;
    // Side by side, alternating, so that a slow spell of the machine falls on all three.
    for (int k = 0; k < runs; ++k) {
        // The nucleus: column 380 + 151 of the client area, row 231 + 151 of
        // the 551-pixel client area under the menu bar.
        program.push_back(launch(display, argv[2], nullptr, "Hydrogen atom wave functions", 380 + 151, 551 - 231 - 151));
        trivial.push_back(launch(display, argv[3], nullptr, "Trivial window", 352, 283));
        labelled.push_back(launch(display, argv[3], "--label", "Trivial window", 352, 283));
    }
    XCloseDisplay(display);
    const double p = median(program), t = median(trivial), l = median(labelled);
    std::printf("launch until the map is painted: %.1f ms (median of %d)\n", p, runs);
    std::printf("launch of a trivial Qt window:   %.1f ms (median of %d)\n", t, runs);
    std::printf("the same window with one label:  %.1f ms (median of %d)\n", l, runs);
    std::printf("launch / trivial window: %.2f\n", t > 0 ? p / t : 0);
    std::printf("launch / window with one label: %.2f (that window / trivial window: %.2f)\n", l > 0 ? p / l : 0,
                t > 0 ? l / t : 0);
    return 0;
}
