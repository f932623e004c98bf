// Watches a program from outside while it runs on the X server, the way a player would see it.
//
//   kovi-watch startup [--box X Y W H] -- PROGRAM [ARGS...]
//       Time from exec to the first frame the program presents that shows dark text on a light ground in the
//       box (window coordinates), found by polling the window's pixels.
//   kovi-watch play --preload LIB [--keys "KEY..."] [--warmup FRAMES] [--frames FRAMES] -- PROGRAM [ARGS...]
//       CPU time of all the program's threads over FRAMES presented frames, after FRAMES of warm-up, counted by
//       the frame hook LIB, and the program's peak resident size. The keys are held down with xdotool from
//       the first frame on: a key already down when the program opens its window is not seen as pressed.
//
// Prints one line of name=value pairs and ends the program with SIGTERM.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& message)
{
    std::cerr << "kovi-watch: " << message << '\n';
    std::exit(1);
}

// Windows come and go while we look at them; a failed request only means "not yet"
int ignoreErrors(Display* /* display */, XErrorEvent* /* error */)
{
    return 0;
}

pid_t launch(char* argv[])
{
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0)
    {
        // The watcher's own output is the one line of figures
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, STDOUT_FILENO) < 0)
        {
            std::perror("/dev/null");
            _exit(127);
        }
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

void finish(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

std::vector<Window> topLevelWindows(Display* display)
{
    Window              root     = 0;
    Window              parent   = 0;
    Window*             children = nullptr;
    unsigned int        count    = 0;
    std::vector<Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0 && children != nullptr)
    {
        windows.assign(children, children + count);
        XFree(children);
    }
    return windows;
}

// SFML sets no _NET_WM_PID, so the program's window is the new top-level window named after its executable
Window windowOf(Display* display, const std::vector<Window>& before, const std::string& program)
{
    const std::string name = program.substr(program.find_last_of('/') + 1);
    for (Window window : topLevelWindows(display))
    {
        if (std::find(before.begin(), before.end(), window) != before.end())
            continue;
        XClassHint hint{};
        if (XGetClassHint(display, window, &hint) == 0)
            continue;
        const bool match = hint.res_name != nullptr && name == hint.res_name;
        XFree(hint.res_name);
        XFree(hint.res_class);
        if (match)
            return window;
    }
    return 0;
}

// Text on the welcome screen or on the sky: mostly light pixels with a few dark ones, which neither an empty
// window nor the server's root pattern (half black, half white) shows
bool showsText(Display* display, Window window, int x, int y, int w, int h)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    XImage* image =
        XGetImage(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    long light = 0;
    long dark  = 0;
    for (int j = 0; j < h; ++j)
    {
        for (int i = 0; i < w; ++i)
        {
            const unsigned long p = XGetPixel(image, i, j);
            const long luma = (299 * static_cast<long>((p >> 16) & 0xff) + 587 * static_cast<long>((p >> 8) & 0xff) +
                               114 * static_cast<long>(p & 0xff)) /
                              1000;
            light += luma > 170 ? 1 : 0;
            dark += luma < 90 ? 1 : 0;
        }
    }
    XDestroyImage(image);
    return light * 4 >= static_cast<long>(w) * h * 3 && dark >= 20;
}

int startup(Display* display, int box[4], char* argv[])
{
    const std::vector<Window> before = topLevelWindows(display);
    const Clock::time_point   start  = Clock::now();
    const pid_t               pid    = launch(argv);
    Window                    window = 0;
    while (Clock::now() - start < std::chrono::seconds(30))
    {
        if (exited(pid))
            fail(std::string(argv[0]) + " ended before it showed a frame");
        if (window == 0)
            window = windowOf(display, before, argv[0]);
        if (window != 0 && showsText(display, window, box[0], box[1], box[2], box[3]))
        {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            finish(pid);
            std::printf("startup_ms=%.2f\n", ms);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    finish(pid);
    fail(std::string(argv[0]) + " showed no frame with text within 30 s");
}

// Time on the CPU of every thread of the process, in nanoseconds, from the scheduler's own accounting:
// what utime + stime in /proc/PID/stat add up to, without their rounding to clock ticks
std::uint64_t cpuTime(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR*              dir   = opendir(tasks.c_str());
    if (dir == nullptr)
        fail("cannot read " + tasks);
    std::uint64_t total = 0;
    while (const dirent* entry = readdir(dir))
    {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        std::uint64_t onCpu = 0;
        if (schedstat >> onCpu)
            total += onCpu;
    }
    closedir(dir);
    return total;
}

long statusField(pid_t pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string   line;
    while (std::getline(status, line))
        if (line.compare(0, name.size() + 1, name + ":") == 0)
            return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

void xdotool(const char* action, const std::string& keys)
{
    if (keys.empty())
        return;
    const std::string command = std::string("xdotool ") + action + " " + keys;
    if (std::system(command.c_str()) != 0)
        fail(command + " failed");
}

int play(const std::string& preload, const std::string& keys, long warmup, long frames, char* argv[])
{
    char      counterPath[] = "/tmp/kovi-frames-XXXXXX";
    const int fd            = mkstemp(counterPath);
    if (fd < 0 || ftruncate(fd, sizeof(std::uint64_t)) != 0)
        fail("cannot create a frame counter file");
    void* map = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (map == MAP_FAILED)
        fail("cannot map the frame counter file");
    const auto* counter = static_cast<std::atomic<std::uint64_t>*>(map);

    setenv("KOVI_FRAMES", counterPath, 1);
    // By its name, from a library path: LD_PRELOAD splits a path at its spaces, LD_LIBRARY_PATH at colons only
    const std::string::size_type slash = preload.rfind('/');
    if (slash != std::string::npos)
        setenv("LD_LIBRARY_PATH", preload.substr(0, slash).c_str(), 1);
    setenv("LD_PRELOAD", (slash == std::string::npos ? preload : preload.substr(slash + 1)).c_str(), 1);
    const pid_t pid = launch(argv);
    unsetenv("LD_PRELOAD");
    unsetenv("LD_LIBRARY_PATH");

    const auto waitFor = [&](std::uint64_t count)
    {
        const Clock::time_point start = Clock::now();
        while (counter->load() < count)
        {
            if (exited(pid))
            {
                unlink(counterPath);
                fail(std::string(argv[0]) + " ended while it was measured");
            }
            if (Clock::now() - start > std::chrono::seconds(10 + count / 30))
            {
                unlink(counterPath);
                finish(pid);
                fail("no frames counted: does " + std::string(argv[0]) + " draw with Mesa's software renderer?");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };

    waitFor(1);
    // The program has the file mapped by now
    unlink(counterPath);
    xdotool("keydown", keys);
    waitFor(static_cast<std::uint64_t>(warmup));
    const std::uint64_t     firstFrame = counter->load();
    const std::uint64_t     firstCpu   = cpuTime(pid);
    const Clock::time_point firstTime  = Clock::now();
    waitFor(firstFrame + static_cast<std::uint64_t>(frames));
    const std::uint64_t     lastCpu   = cpuTime(pid);
    const std::uint64_t     lastFrame = counter->load();
    const Clock::time_point lastTime  = Clock::now();
    const long              peakKb    = statusField(pid, "VmHWM");
    finish(pid);
    xdotool("keyup", keys);

    const double counted = static_cast<double>(lastFrame - firstFrame);
    const double seconds = std::chrono::duration<double>(lastTime - firstTime).count();
    std::printf("frames=%.0f seconds=%.3f fps=%.2f cpu_us_per_frame=%.2f peak_kb=%ld\n",
                counted,
                seconds,
                counted / seconds,
                static_cast<double>(lastCpu - firstCpu) / 1000.0 / counted,
                peakKb);
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        fail("usage: kovi-watch startup|play [options] -- PROGRAM [ARGS...]");
    const std::string mode   = argv[1];
    int               box[4] = {400, 175, 400, 50};
    std::string       preload;
    std::string       keys;
    long              warmup = 120;
    long              frames = 1200;
    int               i      = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    {
        const std::string option = argv[i];
        if (option == "--box" && i + 4 < argc)
        {
            for (int& value : box)
                value = std::atoi(argv[++i]);
        }
        else if (option == "--preload" && i + 1 < argc)
            preload = argv[++i];
        else if (option == "--keys" && i + 1 < argc)
            keys = argv[++i];
        else if (option == "--warmup" && i + 1 < argc)
            warmup = std::atol(argv[++i]);
        else if (option == "--frames" && i + 1 < argc)
            frames = std::atol(argv[++i]);
        else
            fail("unknown option " + option);
    }
    if (i + 1 >= argc)
        fail("no program to run after --");
    char** program = argv + i + 1;

    if (mode == "play")
    {
        if (preload.empty())
            fail("play needs --preload with the frame hook library");
        return play(preload, keys, warmup, frames, program);
    }
    if (mode != "startup")
        fail("unknown mode " + mode);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        fail("no X display (is DISPLAY set?)");
    XSetErrorHandler(ignoreErrors);
    const int result = startup(display, box, program);
    XCloseDisplay(display);
    return result;
}
