// Linked into every test program of the sanitizer build: the system's GL driver stays loaded to the program's end.
// libglvnd unloads the driver when the last X connection closes, before LeakSanitizer looks at the heap; the blocks
// that only the driver's globals pointed to would then look leaked, from a module that no longer has a name, so no
// suppression could name them. So the driver is loaded at the start, as a window would load it, and every library
// then mapped is marked never to be unloaded. The game itself gets the same from keep-gl-driver, in front of it.
#include <X11/Xlib.h>

#include <GL/glx.h>
#include <cstddef>
#include <dlfcn.h>
#include <link.h>

namespace
{
int keepLoaded(dl_phdr_info* library, std::size_t /*size*/, void* /*data*/)
{
    if (library->dlpi_name != nullptr && library->dlpi_name[0] != '\0')
        dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

// Before main: the connection stays open, so that a server that resets when its last client leaves does not reset
// before the program's own connection
__attribute__((constructor)) void keepGlDriverLoaded()
{
    static Display* const display = XOpenDisplay(nullptr);
    void* const           gl      = dlopen("libGL.so.1", RTLD_NOW);
    if (display == nullptr || gl == nullptr)
        return;
    using ChooseVisual      = XVisualInfo* (*)(Display*, int, int*);
    const auto choose       = reinterpret_cast<ChooseVisual>(dlsym(gl, "glXChooseVisual"));
    int        attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, None};
    if (XVisualInfo* visual = choose != nullptr ? choose(display, DefaultScreen(display), attributes) : nullptr)
        XFree(visual);
    dl_iterate_phdr(keepLoaded, nullptr);
}
} // namespace
