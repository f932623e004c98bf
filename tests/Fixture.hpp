#pragma once

#include "Scene.hpp"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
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

// The state's name, in test messages; gtest prints states by it too
const char* nameOf(GameState state);
void        PrintTo(GameState state, std::ostream* os);

// How gtest prints SFML's vectors, rectangles and colours in a failure
namespace sf
{
void PrintTo(const Vector2f& vector, std::ostream* os);
void PrintTo(const FloatRect& rect, std::ostream* os);
void PrintTo(const IntRect& rect, std::ostream* os);
void PrintTo(const Color& colour, std::ostream* os);
} // namespace sf

// Frames of the scene until `happened` holds, at most limit of them: a failure of the test that names what never
// happened ("after 1000 frames still no collision", for `what` "collision") if it never holds. Returns how many ran:
// none if it held before the first. Each is the scene's own frame, or `frame` if given (one with keys held, say).
int framesUntil(Scene&                       scene,
                const std::string&           what,
                const std::function<bool()>& happened,
                int                          limit,
                const std::function<void()>& frame = {});

// Frames of the scene until the game's state changes, at most limit, which no state of a test's run lasts as long
// as; a failure of the test, naming the state, if it never changes. Returns how many ran. Each frame is the scene's
// own, or `frame` if given.
int framesUntilStateChanges(Scene& scene, int limit = 1000, const std::function<void()>& frame = {});

// Whether the scene is as R leaves it in the frame of a restart: a run at the start speed with no score and no new
// best, the best kept at highscore and shown so on the score line, the hero standing on the ground at its point and
// the obstacle at the right edge, each with its sprite placed there for the next frame's collision test
testing::AssertionResult restarted(const Scene& scene, int highscore);

// The text's string, for comparing
std::string stringOf(const sf::Text& text);

// A frame's pixel
sf::Color pixel(const sf::Image& image, float x, float y);
// Whether a box of a frame holds any dark (text) pixel
bool hasDarkPixels(const sf::Image& image, sf::FloatRect box);

// SFML writes its own diagnostics to the error stream; the game's tests look only at the game's
void silenceSfml();

// The game's messages end without a newline, as it writes them to a terminal; in a test's output each one that a
// failure or the test's end follows is ended first, so that gtest's own lines start on a line of their own. Once
// gtest is set up.
void endMessageLines();
