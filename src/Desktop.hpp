#pragma once

#include <SFML/Window/WindowBase.hpp>

////////////////////////////////////////////////////////////
/// What the program needs of the desktop beyond SFML, held for
/// the whole run. Where X11 is the windowing system, SFML aborts
/// the process when it cannot reach an X server, so a connection
/// of the program's own asks first; it stays open, since a bare
/// server such as Xvfb resets when its last client leaves, and
/// SFML's own connections would miss it. On Windows, the window
/// gets the program's icon.
////////////////////////////////////////////////////////////
class Desktop
{
public:
    /// Connects to the X server, where X11 is the windowing system
    Desktop();

    /// Closes the connection, after everything that drew on the server has gone
    ~Desktop();

    Desktop(const Desktop&)            = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// Whether a window can open: not where X11 has no server to reach
    [[nodiscard]] bool hasDisplay() const;

    /// Shows the program's icon in the window's title bar and the taskbar, where SFML shows none (Windows)
    void showProgramIcon(const sf::WindowBase& window) const;

private:
    void* m_display{}; // the X server's Display, kept opaque so that Xlib's macros stay out of the program's headers
};
