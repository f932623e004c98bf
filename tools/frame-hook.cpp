// Loaded with LD_PRELOAD into a program that draws with Mesa's software renderer, it lets the checks and the
// benchmarks see the frames the program presents. On an X server without direct rendering, Mesa hands every swapped
// frame to the server as one XShmPutImage (or XPutImage) of the whole window. Each variable names a file; one that
// is not set leaves its part out:
//
//   KOVI_FRAMES          the count of frames presented, mapped, so that a process outside reads it as the program runs
//   KOVI_FRAME_HOLD      while this file exists, the program stops itself with SIGSTOP after each frame, so that the
//                        screen shows exactly that frame until the check lets it go on with SIGCONT
//   KOVI_SWAP_INTERVALS  every swap interval the program asks for, one line each ("glXSwapIntervalEXT 0")
//   KOVI_FRAME_TIMES     the time of each frame, in nanoseconds on the monotonic clock, one line each
//   KOVI_FRAME_SLEEPS    the first sleep after each frame, by which SFML's frame limit waits out the rest of its
//                        period: when it began, for how long and when it ended, in nanoseconds on that clock
//   KOVI_FRAMEBUFFERS    every window the program makes and the framebuffer of its visual, one line each
//                        ("1200x400 visual 0x21: depth 0 stencil 0 samples 0 sample-buffers 0")
//   KOVI_CONTEXTS        the attributes of every glXCreateContextAttribsARB request, one request a line
//                        ("0x9126=2 0x2094=0"; a request with none is an empty line)
//
// An interval above 0 is vertical sync, which would pace the program by the screen besides its own frame limit. A
// program asks only a driver that lists one of the three swap-control extensions, which Mesa's software renderer on
// Xvfb does not; so the list the program reads names all three, and a request goes on to the driver only if the
// driver listed it. The functions are reached through glXGetProcAddress(ARB), which SFML in turn takes with dlsym
// from the libGL it opened itself, out of a preloaded library's reach: so dlsym hands out this library's stand-ins
// too. They stand in whether or not the requests are noted, so that a program runs the same under every check. The
// stand-in for glXCreateContextAttribsARB is handed out the same way, which is how SFML reaches it (a stand-in by
// symbol alone sees no request), and is also defined by name, for a program that links GLX's own.
//
// SFML asks GLX for no framebuffer by attributes: it scores the server's visuals against the window's
// ContextSettings itself, makes the window with the best one and calls glXChooseFBConfig with no attributes only to
// find that visual's config. What it asked for therefore shows in the visual of the window it makes. It makes
// another, of 1 by 1 pixels, for the context that it shares between all others.

// The declarations of the swap-control functions, which this library defines
#define GLX_GLXEXT_PROTOTYPES

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <GL/glx.h>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
std::atomic<std::uint64_t>* frames      = nullptr;
const char*                 hold        = nullptr;
int                         frameTimes  = -1;
int                         frameSleeps = -1;
std::atomic<bool>           sleepAfterFrame{false};

// Only whole frames count: SFML itself may put small images, such as an icon
constexpr unsigned int frameWidth  = 1200;
constexpr unsigned int frameHeight = 400;

__attribute__((constructor)) void openCount()
{
    hold = std::getenv("KOVI_FRAME_HOLD");
    if (const char* times = std::getenv("KOVI_FRAME_TIMES"))
        frameTimes = open(times, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (const char* sleeps = std::getenv("KOVI_FRAME_SLEEPS"))
        frameSleeps = open(sleeps, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const char* path = std::getenv("KOVI_FRAMES");
    if (path == nullptr)
        return;
    const int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0)
        return;
    if (ftruncate(fd, sizeof(std::uint64_t)) == 0)
    {
        void* map = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED)
            frames = static_cast<std::atomic<std::uint64_t>*>(map);
    }
    close(fd);
}

// The clock by which SFML's frame limit sleeps, so that its gaps are measured as the limit keeps them
unsigned long long now()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<unsigned long long>(time.tv_sec) * 1000000000ULL + static_cast<unsigned long long>(time.tv_nsec);
}

// A line of numbers to a file, in one write so that a reader never sees half of it
template<typename... Numbers>
void writeLine(int& fd, const char* format, Numbers... numbers)
{
    char      line[96];
    const int length = std::snprintf(line, sizeof(line), format, numbers...);
    if (length < 0 || write(fd, line, static_cast<std::size_t>(length)) != length)
        fd = -1;
}

// After the image went out, with what the X library's function gave back. A held program must not stop before the
// server has drawn the frame, or the screen would still show the one before; a program that is only counted goes on
// without that round trip, which the benchmarks would see in its CPU time.
template<typename Result>
Result presented(Display* display, unsigned int width, unsigned int height, Result result)
{
    if (width < frameWidth || height < frameHeight)
        return result;
    if (hold != nullptr)
        XSync(display, False);
    if (frames != nullptr)
        frames->fetch_add(1, std::memory_order_relaxed);
    if (frameTimes >= 0)
        writeLine(frameTimes, "%llu\n", now());
    sleepAfterFrame = true;
    if (hold != nullptr && access(hold, F_OK) == 0)
        raise(SIGSTOP);
    return result;
}

// The C library's dlsym, which this one stands in front of; GLIBC_2.34 is its version since it moved into libc
void* realDlsym(void* handle, const char* name)
{
    using Function         = void* (*)(void*, const char*);
    static const auto real = []
    {
        void* found = dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34");
        return reinterpret_cast<Function>(found != nullptr ? found : dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5"));
    }();
    return real(handle, name);
}

template<typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(realDlsym(RTLD_NEXT, name));
}

void recordSwapInterval(const char* function, long interval)
{
    const char* path = std::getenv("KOVI_SWAP_INTERVALS");
    if (path == nullptr)
        return;
    if (std::FILE* log = std::fopen(path, "a"))
    {
        std::fprintf(log, "%s %ld\n", function, interval);
        std::fclose(log);
    }
}

// Where the program finds GLX: in the library it opened itself, once it has asked that for a GLX function, else in
// those loaded after this one
std::atomic<void*> glxLibrary{RTLD_NEXT};

// The driver's own function of that name, as the program would have had it
__GLXextFuncPtr driverFunction(const char* name)
{
    using Function  = __GLXextFuncPtr (*)(const GLubyte*);
    const auto real = reinterpret_cast<Function>(realDlsym(glxLibrary.load(), "glXGetProcAddressARB"));
    return real != nullptr ? real(reinterpret_cast<const GLubyte*>(name)) : nullptr;
}

// The extensions through which a program asks for a swap interval, and whether the driver has listed each
struct SwapControl
{
    const char*       extension;
    std::atomic<bool> driverHasIt;
};
std::array<SwapControl, 3> swapControls = {
    {{"GLX_EXT_swap_control", {}}, {"GLX_MESA_swap_control", {}}, {"GLX_SGI_swap_control", {}}}};

// The driver's function for a request through this extension, if the driver has it
template<typename Function>
Function driverSwapControl(std::size_t extension, const char* name)
{
    return swapControls[extension].driverHasIt ? reinterpret_cast<Function>(driverFunction(name)) : nullptr;
}

bool lists(const std::string& extensions, const char* extension)
{
    return (" " + extensions + " ").find(std::string(" ") + extension + " ") != std::string::npos;
}

__GLXextFuncPtr wrapped(const char* name);
} // namespace

extern "C" const char* glXQueryExtensionsString(Display* dpy, int screen)
{
    using Function               = const char* (*)(Display*, int);
    static const auto real       = reinterpret_cast<Function>(driverFunction("glXQueryExtensionsString"));
    const char* const driverList = real != nullptr ? real(dpy, screen) : nullptr;
    static std::mutex lock;
    // Each list the driver gives, with the swap controls it lacks added; kept, as the driver keeps its own
    static std::map<std::string, std::string> extended;
    const std::lock_guard<std::mutex>         guard(lock);
    const auto [entry, isNew] = extended.try_emplace(driverList != nullptr ? driverList : "");
    if (isNew)
    {
        entry->second = entry->first;
        for (SwapControl& control : swapControls)
        {
            if (lists(entry->first, control.extension))
                control.driverHasIt = true;
            else
                entry->second += std::string(entry->second.empty() ? "" : " ") + control.extension;
        }
    }
    return entry->second.c_str();
}

extern "C" void glXSwapIntervalEXT(Display* dpy, GLXDrawable drawable, int interval)
{
    recordSwapInterval("glXSwapIntervalEXT", interval);
    const auto real = driverSwapControl<PFNGLXSWAPINTERVALEXTPROC>(0, "glXSwapIntervalEXT");
    if (real != nullptr)
        real(dpy, drawable, interval);
}

extern "C" int glXSwapIntervalMESA(unsigned int interval)
{
    recordSwapInterval("glXSwapIntervalMESA", interval);
    const auto real = driverSwapControl<PFNGLXSWAPINTERVALMESAPROC>(1, "glXSwapIntervalMESA");
    return real != nullptr ? real(interval) : 0;
}

extern "C" int glXSwapIntervalSGI(int interval)
{
    recordSwapInterval("glXSwapIntervalSGI", interval);
    const auto real = driverSwapControl<PFNGLXSWAPINTERVALSGIPROC>(2, "glXSwapIntervalSGI");
    return real != nullptr ? real(interval) : 0;
}

// The context the program asks for: a version, a profile or flags of its own would make a context other than the
// default one that every driver gives
extern "C" GLXContext glXCreateContextAttribsARB(
    Display* dpy, GLXFBConfig config, GLXContext share_context, Bool direct, const int* attrib_list)
{
    if (const char* path = std::getenv("KOVI_CONTEXTS"))
    {
        std::string line;
        for (const int* attribute = attrib_list; attribute != nullptr && attribute[0] != None; attribute += 2)
        {
            char pair[48];
            std::snprintf(pair, sizeof(pair), "%s0x%x=%d", line.empty() ? "" : " ", attribute[0], attribute[1]);
            line += pair;
        }
        if (std::FILE* log = std::fopen(path, "a"))
        {
            std::fprintf(log, "%s\n", line.c_str());
            std::fclose(log);
        }
    }
    const auto real = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(driverFunction("glXCreateContextAttribsARB"));
    return real != nullptr ? real(dpy, config, share_context, direct, attrib_list) : nullptr;
}

extern "C" __GLXextFuncPtr glXGetProcAddressARB(const GLubyte* procName)
{
    const char* const     name = reinterpret_cast<const char*>(procName);
    const __GLXextFuncPtr own  = wrapped(name);
    return own != nullptr ? own : driverFunction(name);
}

extern "C" void (*glXGetProcAddress(const GLubyte* procname))()
{
    return glXGetProcAddressARB(procname);
}

extern "C" void* dlsym(void* handle, const char* name)
{
    const __GLXextFuncPtr own = wrapped(name);
    if (own == nullptr)
        return realDlsym(handle, name);
    if (handle != RTLD_DEFAULT && handle != RTLD_NEXT)
        glxLibrary.store(handle);
    return reinterpret_cast<void*>(own);
}

namespace
{
// This library's stand-in for a GLX function that asks for a swap interval or hands one out, or nothing
__GLXextFuncPtr wrapped(const char* name)
{
    struct StandIn
    {
        const char*     name;
        __GLXextFuncPtr function;
    };
    static const StandIn standIns[] = {
        {"glXSwapIntervalEXT", reinterpret_cast<__GLXextFuncPtr>(&glXSwapIntervalEXT)},
        {"glXSwapIntervalMESA", reinterpret_cast<__GLXextFuncPtr>(&glXSwapIntervalMESA)},
        {"glXSwapIntervalSGI", reinterpret_cast<__GLXextFuncPtr>(&glXSwapIntervalSGI)},
        {"glXGetProcAddressARB", reinterpret_cast<__GLXextFuncPtr>(&glXGetProcAddressARB)},
        {"glXGetProcAddress", reinterpret_cast<__GLXextFuncPtr>(&glXGetProcAddress)},
        {"glXQueryExtensionsString", reinterpret_cast<__GLXextFuncPtr>(&glXQueryExtensionsString)},
        {"glXCreateContextAttribsARB", reinterpret_cast<__GLXextFuncPtr>(&glXCreateContextAttribsARB)},
    };
    for (const StandIn& standIn : standIns)
        if (name != nullptr && std::strcmp(name, standIn.name) == 0)
            return standIn.function;
    return nullptr;
}
} // namespace

// The two functions through which a frame reaches the server take the same parameters, but for the last of
// XShmPutImage
#define KOVI_PUT_PARAMETERS                                                                                            \
    Display *display, Drawable drawable, GC gc, XImage *image, int srcX, int srcY, int dstX, int dstY,                 \
        unsigned int width, unsigned int height
#define KOVI_PUT_ARGUMENTS display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height

extern "C" int XPutImage(KOVI_PUT_PARAMETERS)
{
    static const auto put = next<decltype(&XPutImage)>("XPutImage");
    return presented(display, width, height, put(KOVI_PUT_ARGUMENTS));
}

extern "C" Bool XShmPutImage(KOVI_PUT_PARAMETERS, Bool sendEvent)
{
    static const auto put = next<decltype(&XShmPutImage)>("XShmPutImage");
    return presented(display, width, height, put(KOVI_PUT_ARGUMENTS, sendEvent));
}

namespace
{
// The framebuffer that a window of this visual has, as GLX tells it
std::string framebufferOf(Display* display, Visual* visual)
{
    if (visual == nullptr)
        return "its parent's visual";
    XVisualInfo wanted{};
    wanted.visualid    = XVisualIDFromVisual(visual);
    int          count = 0;
    XVisualInfo* info  = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    char         line[160];
    std::snprintf(line, sizeof(line), "visual 0x%lx:", wanted.visualid);
    std::string result   = line;
    using GetConfig      = int (*)(Display*, XVisualInfo*, int, int*);
    const auto getConfig = reinterpret_cast<GetConfig>(driverFunction("glXGetConfig"));
    int        usesGl    = 0;
    if (info == nullptr || getConfig == nullptr || getConfig(display, info, GLX_USE_GL, &usesGl) != 0 || usesGl == 0)
        result += " not a GL visual";
    else
    {
        int depth         = 0;
        int stencil       = 0;
        int samples       = 0;
        int sampleBuffers = 0;
        getConfig(display, info, GLX_DEPTH_SIZE, &depth);
        getConfig(display, info, GLX_STENCIL_SIZE, &stencil);
        getConfig(display, info, GLX_SAMPLES, &samples);
        getConfig(display, info, GLX_SAMPLE_BUFFERS, &sampleBuffers);
        std::snprintf(line,
                      sizeof(line),
                      " depth %d stencil %d samples %d sample-buffers %d",
                      depth,
                      stencil,
                      samples,
                      sampleBuffers);
        result += line;
    }
    if (info != nullptr)
        XFree(info);
    return result;
}
} // namespace

extern "C" Window XCreateWindow(Display*              display,
                                Window                parent,
                                int                   x,
                                int                   y,
                                unsigned int          width,
                                unsigned int          height,
                                unsigned int          borderWidth,
                                int                   depth,
                                unsigned int          windowClass,
                                Visual*               visual,
                                unsigned long         valueMask,
                                XSetWindowAttributes* attributes)
{
    static const auto create = next<decltype(&XCreateWindow)>("XCreateWindow");
    const Window      window =
        create(display, parent, x, y, width, height, borderWidth, depth, windowClass, visual, valueMask, attributes);
    if (const char* path = std::getenv("KOVI_FRAMEBUFFERS"))
    {
        if (std::FILE* log = std::fopen(path, "a"))
        {
            std::fprintf(log, "%ux%u %s\n", width, height, framebufferOf(display, visual).c_str());
            std::fclose(log);
        }
    }
    return window;
}

// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): the C library's names are reserved ones
extern "C" int nanosleep(const timespec* duration, timespec* remaining)
{
    static const auto real = next<decltype(&nanosleep)>("nanosleep");
    if (frameSleeps < 0 || !sleepAfterFrame.exchange(false))
        return real(duration, remaining);
    const unsigned long long began  = now();
    const int                result = real(duration, remaining);
    writeLine(frameSleeps,
              "%llu %llu %llu\n",
              began,
              static_cast<unsigned long long>(duration->tv_sec) * 1000000000ULL +
                  static_cast<unsigned long long>(duration->tv_nsec),
              now());
    return result;
}
