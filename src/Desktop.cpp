#include "Desktop.hpp"

// Where X11 is the windowing system, SFML aborts the process when it cannot reach an X server; elsewhere there is
// always a desktop to open the window on
#if defined(SFML_SYSTEM_LINUX) || defined(SFML_SYSTEM_FREEBSD) || defined(SFML_SYSTEM_OPENBSD) ||                      \
    defined(SFML_SYSTEM_NETBSD)
#    define KOVI_ASKS_FOR_A_DISPLAY
#    include <X11/Xlib.h>
#endif

#ifdef SFML_SYSTEM_WINDOWS
#    define WIN32_LEAN_AND_MEAN
#    include <windows.h>
#endif

Desktop::Desktop()
{
#ifdef KOVI_ASKS_FOR_A_DISPLAY
    m_display = XOpenDisplay(nullptr);
#endif
}

Desktop::~Desktop()
{
#ifdef KOVI_ASKS_FOR_A_DISPLAY
    if (m_display != nullptr)
        XCloseDisplay(static_cast<Display*>(m_display));
#endif
}

bool Desktop::hasDisplay() const
{
#ifdef KOVI_ASKS_FOR_A_DISPLAY
    return m_display != nullptr;
#else
    return true;
#endif
}

// SFML registers its window class without an icon, so the title bar and the taskbar would show none. The window gets
// the executable's icon resource (1, in kovi-jump.rc) in the two sizes Windows draws there; shared icons belong to
// the process, which frees them when it ends.
void Desktop::showProgramIcon([[maybe_unused]] const sf::WindowBase& window) const
{
#ifdef SFML_SYSTEM_WINDOWS
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const auto      load    = [program](int width, int height)
    {
        return reinterpret_cast<LPARAM>(LoadImageW(
            program, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(width), GetSystemMetrics(height), LR_SHARED));
    };
    const sf::WindowHandle handle = window.getSystemHandle();
    SendMessageW(handle, WM_SETICON, ICON_BIG, load(SM_CXICON, SM_CYICON));
    SendMessageW(handle, WM_SETICON, ICON_SMALL, load(SM_CXSMICON, SM_CYSMICON));
#endif
}
