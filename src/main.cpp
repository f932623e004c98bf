#include "Background.hpp"
#include "Game.hpp"
#include "Hero.hpp"
#include "Obstacle.hpp"

#include <SFML/Graphics.hpp>

#include <iostream>
#include <locale>

// Where X11 is the windowing system, SFML aborts the process when it cannot reach an X server; elsewhere there is
// always a desktop to open the window on
#if defined(SFML_SYSTEM_LINUX) || defined(SFML_SYSTEM_FREEBSD) || defined(SFML_SYSTEM_OPENBSD) ||                      \
    defined(SFML_SYSTEM_NETBSD)
#    define KOVI_ASKS_FOR_A_DISPLAY
#endif

#ifdef KOVI_ASKS_FOR_A_DISPLAY
#    include <X11/Xlib.h>

#    include <memory>

namespace
{
using DisplayConnection = std::unique_ptr<Display, int (*)(Display*)>;

DisplayConnection connectToDisplay()
{
    return DisplayConnection(XOpenDisplay(nullptr), &XCloseDisplay);
}
} // namespace
#endif

#ifdef SFML_SYSTEM_WINDOWS
#    define WIN32_LEAN_AND_MEAN
#    include <windows.h>

namespace
{
// SFML registers its window class without an icon, so the title bar and the taskbar would show none. The window gets
// the executable's icon resource (1, in kovi-jump.rc) in the two sizes Windows draws there; shared icons belong to
// the process, which frees them when it ends.
void showProgramIcon(sf::WindowHandle window)
{
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const auto      load    = [program](int width, int height)
    {
        return reinterpret_cast<LPARAM>(LoadImageW(
            program, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(width), GetSystemMetrics(height), LR_SHARED));
    };
    SendMessageW(window, WM_SETICON, ICON_BIG, load(SM_CXICON, SM_CYICON));
    SendMessageW(window, WM_SETICON, ICON_SMALL, load(SM_CXSMICON, SM_CYSMICON));
}
} // namespace
#endif

int main()
{
    // A player should see one line per missing asset, not SFML's own diagnostics
    sf::err().rdbuf(nullptr);

#ifdef KOVI_ASKS_FOR_A_DISPLAY
    // SFML aborts the process when it cannot reach an X server, so ask the server first. The connection
    // stays open: a bare server such as Xvfb resets when its last client leaves, and the window would miss it.
    const DisplayConnection display = connectToDisplay();
    if (!display)
    {
        std::cerr << "Kovi Jump cannot open a window: no display (is DISPLAY set?)\n";
        return 1;
    }
#endif

    Game             game;
    sf::RenderWindow window(sf::VideoMode(game.width, game.height, Game::bitsPerPixel),
                            sf::String("Kovi Jump", std::locale()),
                            sf::Style::Close,
                            sf::ContextSettings());
    window.setFramerateLimit(Game::frameRateLimit);
#ifdef SFML_SYSTEM_WINDOWS
    showProgramIcon(window.getSystemHandle());
#endif
    Hero       hero(static_cast<float>(game.heroX), static_cast<float>(game.groundY));
    Obstacle   obstacle(static_cast<float>(game.width), static_cast<float>(game.groundY));
    Background background;

    sf::Event event;
    while (window.isOpen())
    {
        while (window.pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
                window.close();
        }

        game.update(obstacle, hero, background);

        window.clear(sf::Color::White);
        game.draw(window, background, obstacle, hero);
        window.display();
    }

    return 0;
}
