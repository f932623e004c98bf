#pragma once

#include "Background.hpp"
#include "Game.hpp"
#include "Hero.hpp"
#include "Obstacle.hpp"

#include <SFML/Graphics.hpp>

#include <bitset>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

// Colours of the fixture images, so a rendered frame tells which image shows where
const sf::Color heroColour(20, 40, 220);
const sf::Color obstacleColour(230, 30, 30);
sf::Color       backgroundColour(unsigned int column);

using ImageSizes = std::map<std::string, sf::Vector2u>;

// Every scene image, hero poses 250 by 500 (50 by 100 on screen), obstacles 300 by 250, scenery 2000 by 400
ImageSizes standardImages();
// The standard images with every look of the obstacle of this size
ImageSizes withObstacleLooks(sf::Vector2u size);
// The standard images without the obstacle's looks, so that nothing ends a run
ImageSizes withoutObstacleLooks();

enum class Art
{
    Fixtures, // plain images of the sizes given
    Game      // the game's own images
};

// A fresh working folder with an Assets/ of images and, if asked, the real fonts.
// The process works in it while the folder lives.
class AssetFolder
{
public:
    explicit AssetFolder(const ImageSizes& images = standardImages(), bool withFonts = true);
    explicit AssetFolder(Art art);
    ~AssetFolder();

    AssetFolder(const AssetFolder&)            = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    std::filesystem::path path;

private:
    std::filesystem::path m_previous;
};

// Which keys the scripted player holds down; the game reads them through its key reader
struct ScriptedKeys
{
    static bool isPressed(sf::Keyboard::Key key);
    static void hold(sf::Keyboard::Key key);
    static void release(sf::Keyboard::Key key);
    static void releaseAll();

    static std::bitset<sf::Keyboard::KeyCount> down;
};

// The calendar second the game picks its looks by, set by the test
struct ScriptedClock
{
    static std::time_t read();

    static std::time_t now;
};

// The five objects of the program, built in its order in the current folder, drawn off screen. The game reads
// the scripted keys and the scripted clock.
class Scene
{
public:
    Scene();

    // One frame as the program runs it: update, clear to white, draw
    void frame();
    void frames(int count);
    // Frames with the key held down, released after them
    void press(sf::Keyboard::Key key, int count = 1);
    // A run at this speed, the obstacle at x as if the last frame had drawn it there
    void playAt(int speed, float x);
    // Whether the obstacle is near enough for a player to jump: at most eight frames from the hero's right edge
    bool obstacleComing() const;
    // Frames until the game state changes, at most limit; returns how many ran
    int framesUntilStateChanges(int limit = 100000);
    // The last frame drawn
    sf::Image picture();

    Game              game;
    sf::RenderTexture target;
    Hero              hero;
    Obstacle          obstacle;
    Background        background;
};

// The text's string, for comparing
std::string stringOf(const sf::Text& text);

// A frame's pixel
sf::Color pixel(const sf::Image& image, float x, float y);
// Whether a box of a frame holds any dark (text) pixel
bool hasDarkPixels(const sf::Image& image, sf::FloatRect box);

// SFML writes its own diagnostics to the error stream; the game's tests look only at the game's
void silenceSfml();
