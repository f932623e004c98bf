#pragma once

#include "Background.hpp"
#include "Game.hpp"
#include "Hero.hpp"
#include "Obstacle.hpp"

#include <SFML/Graphics.hpp>

#include <bitset>
#include <ctime>

// What the tests and the benchmarks share: the program's scene drawn off screen, and the keys and the clock that a
// script sets for it

// Which keys the scripted player holds down; the game reads them through its key reader
struct ScriptedKeys
{
    static bool isPressed(sf::Keyboard::Key key);
    static void hold(sf::Keyboard::Key key);
    static void release(sf::Keyboard::Key key);
    static void releaseAll();

    static std::bitset<sf::Keyboard::KeyCount> down;
};

// The calendar second the game picks its looks by, set by the script
struct ScriptedClock
{
    static std::time_t read();

    static std::time_t now;
};

// The five objects of the program, built in its order and at its starting points in the current folder, drawn off
// screen. The game reads the scripted keys, and the scripted clock unless it is given another.
class Scene
{
public:
    explicit Scene(Game::Clock clock = &ScriptedClock::read);

    // One frame as the program runs it: update, clear to white, draw
    void frame();
    void frames(int count);
    // The frame shown, as the window's display does it: waits until the GL driver has drawn everything asked of it.
    // Without the wait the driver's threads fall behind and queue up frames, memory and all.
    void present();
    // Frames with the key held down, released after them
    void press(sf::Keyboard::Key key, int count = 1);
    // A run at this speed, the obstacle at x as if the last frame had drawn it there
    void playAt(int speed, float x);
    // The obstacle at x as if the last frame had drawn it there, which is what the next collision test judges
    void placeObstacle(float x);
    // The hero on the ground line, standing and able to jump, as if the last frame had drawn it there
    void standHeroOnGround();
    // Whether the obstacle is near enough for a player to jump: at most eight frames from the hero's right edge
    bool obstacleComing() const;
    // The last frame drawn
    sf::Image picture();

    Game              game;
    sf::RenderTexture target;
    Hero              hero;
    Obstacle          obstacle;
    Background        background;
};
