// Loaded with LD_PRELOAD into a program that draws with Mesa's software renderer, it counts the frames the
// program presents: on an X server without direct rendering, Mesa hands every swapped frame to the server
// with one XShmPutImage (or XPutImage) of the whole window. The count lives in the file named by
// KOVI_FRAME_COUNTER, so a process outside can read it while the program runs.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
std::atomic<std::uint64_t>* counter = nullptr;

// Only whole frames count: SFML itself may put small images, such as an icon
constexpr unsigned int frameWidth  = 1200;
constexpr unsigned int frameHeight = 400;

__attribute__((constructor)) void openCounter()
{
    const char* path = std::getenv("KOVI_FRAME_COUNTER");
    if (path == nullptr)
        return;
    const int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0)
        return;
    if (ftruncate(fd, sizeof(std::uint64_t)) == 0)
    {
        void* map = mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED)
            counter = static_cast<std::atomic<std::uint64_t>*>(map);
    }
    close(fd);
}

void count(unsigned int width, unsigned int height)
{
    if (counter != nullptr && width >= frameWidth && height >= frameHeight)
        counter->fetch_add(1, std::memory_order_relaxed);
}

template<typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" int XPutImage(Display*     display,
                         Drawable     drawable,
                         GC           gc,
                         XImage*      image,
                         int          srcX,
                         int          srcY,
                         int          dstX,
                         int          dstY,
                         unsigned int width,
                         unsigned int height)
{
    using Function         = int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int);
    static const auto real = next<Function>("XPutImage");
    count(width, height);
    return real(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height);
}

extern "C" Bool XShmPutImage(Display*     display,
                             Drawable     drawable,
                             GC           gc,
                             XImage*      image,
                             int          srcX,
                             int          srcY,
                             int          dstX,
                             int          dstY,
                             unsigned int width,
                             unsigned int height,
                             Bool         sendEvent)
{
    using Function = Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
    static const auto real = next<Function>("XShmPutImage");
    count(width, height);
    return real(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
}
