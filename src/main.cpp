/*
 * Builds the controller, window and scene once, then updates and draws them in turn until the
 * window is closed. Without a display it exits with status 1 before a window is attempted.
 */
#include "Background.hpp"
#include "Desktop.hpp"
#include "Game.hpp"
#include "Hero.hpp"
#include "Obstacle.hpp"
#include "StartingPoints.hpp"

#include <SFML/Graphics.hpp>

#include <iostream>
#include <locale>

int main()
{
    // A player should see one line per missing asset, not SFML's own diagnostics
    sf::err().rdbuf(nullptr);

    // Declared first so that it is destroyed last: the connection closes only after the window,
    // textures and fonts have gone.
    const Desktop desktop;
    if (!desktop.hasDisplay())
    {
        std::cerr << "Kovi Jump cannot open a window: no display (is DISPLAY set?)\n";
        return 1;
    }

    Game             game;
    sf::RenderWindow window(sf::VideoMode(game.width, game.height, Game::bitsPerPixel),
                            sf::String("Kovi Jump", std::locale()),
                            sf::Style::Close,
                            sf::ContextSettings());
    window.setFramerateLimit(Game::frameRateLimit);
    desktop.showProgramIcon(window);
    Hero       hero     = heroAtStart(game);
    Obstacle   obstacle = obstacleAtStart(game);
    Background background;

    sf::Event event;
    while (window.isOpen())
    {
        while (window.pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
                window.close();
        }

        // Update precedes draw because it places the sprites and texts to be shown; the score that
        // draw works out then feeds the next update's best.
        game.update(obstacle, hero, background);

        window.clear(sf::Color::White);
        game.draw(window, background, obstacle, hero);
        window.display();
    }

    return 0;
}
