#pragma once

#include "Background.hpp"
#include "Game.hpp"
#include "Hero.hpp"
#include "Obstacle.hpp"

#include <SFML/Graphics.hpp>

#include <bitset>
#include <filesystem>

// The keys a script holds down; the game reads them through its key reader
struct HeldKeys
{
    static bool isPressed(sf::Keyboard::Key key)
    {
        return key >= 0 && key < sf::Keyboard::KeyCount && down[static_cast<std::size_t>(key)];
    }

    static inline std::bitset<sf::Keyboard::KeyCount> down;
};

// The program's five objects in its order, with an off-screen target in place of the window
struct Scene
{
    Scene() :
    hero(static_cast<float>(game.heroX), static_cast<float>(game.groundY)),
    obstacle(static_cast<float>(game.width), static_cast<float>(game.groundY))
    {
        game.isKeyPressed = &HeldKeys::isPressed;
        target.create(game.width, game.height);
    }

    // One frame as the program runs it, into the off-screen target
    void frame()
    {
        game.update(obstacle, hero, background);
        target.clear(sf::Color::White);
        game.draw(target, background, obstacle, hero);
        target.display();
        finishDrawing();
    }

    // Waits until the GL driver has drawn everything asked of it, as a window's display does. Without it the
    // driver's threads fall behind and queue up frames, memory and all.
    void finishDrawing()
    {
        using Finish               = void (*)();
        static const Finish finish = reinterpret_cast<Finish>(sf::Context::getFunction("glFinish"));
        if (finish != nullptr && target.setActive(true))
            finish();
    }

    Game              game;
    sf::RenderTexture target;
    Hero              hero;
    Obstacle          obstacle;
    Background        background;
};

// Works in the source tree, where the committed Assets/ are, unless the current folder has its own
inline void findAssets()
{
    if (!std::filesystem::exists("Assets/background.png"))
        std::filesystem::current_path(KOVI_SOURCE_DIR);
}
