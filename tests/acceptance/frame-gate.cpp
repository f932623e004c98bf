// Loaded with LD_PRELOAD into the game, it lets a check see the game's frames one at a time. On an X server without
// direct rendering, Mesa's software renderer hands every presented frame to the server as one XShmPutImage (or
// XPutImage) of the whole window; once the server has it, the gate counts the frame in the file named by
// KOVI_FRAMES and, while the file named by KOVI_FRAME_HOLD exists, stops the game with SIGSTOP. The screen then shows
// exactly that frame until the check lets the game go on with SIGCONT.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
std::atomic<std::uint64_t>* frames = nullptr;
const char*                 hold   = nullptr;

// Only whole frames count: SFML itself may put small images, such as an icon
constexpr unsigned int frameWidth  = 1200;
constexpr unsigned int frameHeight = 400;

__attribute__((constructor)) void openCount()
{
    hold             = std::getenv("KOVI_FRAME_HOLD");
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

// After the image went out: the server must have drawn it before the game stops, or the screen would still show
// the frame before
void presented(Display* display, unsigned int width, unsigned int height)
{
    if (width < frameWidth || height < frameHeight)
        return;
    XSync(display, False);
    if (frames != nullptr)
        frames->fetch_add(1);
    if (hold != nullptr && access(hold, F_OK) == 0)
        raise(SIGSTOP);
}

template<typename Function>
Function real(const char* name)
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
    static const auto put    = real<decltype(&XPutImage)>("XPutImage");
    const int         result = put(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height);
    presented(display, width, height);
    return result;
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
    static const auto put    = real<decltype(&XShmPutImage)>("XShmPutImage");
    const Bool        result = put(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
    presented(display, width, height);
    return result;
}
