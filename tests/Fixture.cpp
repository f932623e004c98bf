/*
 * Gives the tests a throwaway folder of images to run a scene in, steps that scene until something
 * happens, and words what went wrong. An AssetFolder changes the process's current folder, so it
 * has to stand before a Scene is built from it, and nested ones must end in reverse order. The
 * steppers and the restart check keep nothing between calls. The last part puts a filter in front
 * of std::cerr, owned by a gtest listener, so that an open message line is ended before a failure
 * is printed.
 */
#include "Fixture.hpp"

#include "Platform.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <sys/stat.h>

// Red counts columns and green counts full runs of 200, so 40000 columns get different colours.
// Column 1234 gives red 40 + 34 = 74 and green 40 + 6 = 46. Both stay within 40 to 239, which fits
// a Uint8.
sf::Color backgroundColour(unsigned int column)
{
    return sf::Color(static_cast<sf::Uint8>(40 + column % 200), static_cast<sf::Uint8>(40 + (column / 200) % 200), 200);
}

ImageSizes standardImages()
{
    ImageSizes images;
    for (const char* pose : Hero::imageFiles)
        images[pose] = {250, 500};
    for (const char* look : Obstacle::imageFiles)
        images[look] = {300, 250};
    images[Background::imageFile] = {2000, 400};
    return images;
}

ImageSizes withObstacleLooks(sf::Vector2u size)
{
    ImageSizes images = standardImages();
    for (const char* look : Obstacle::imageFiles)
        images[look] = size;
    return images;
}

ImageSizes withoutObstacleLooks()
{
    ImageSizes images = standardImages();
    for (const char* look : Obstacle::imageFiles)
        images.erase(look);
    return images;
}

// The current folder is noted before anything changes it, for the destructor to go back to.
AssetFolder::AssetFolder(const ImageSizes& images, bool withFonts) : m_previous(std::filesystem::current_path())
{
    path = makeTemporaryFolder("kovi-test-");
    std::filesystem::create_directory(path / "Assets");

    for (const auto& [file, size] : images)
    {
        sf::Image       image;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with "Kovi". The scenery gets the obstacle's colour here and is painted
        // over below.
        const sf::Color fill = file.rfind("Kovi", 0) == 0 ? heroColour : obstacleColour;
        image.create(size.x, size.y, fill);
        if (file == "background.png")
        {
            for (unsigned int x = 0; x < size.x; ++x)
                for (unsigned int y = 0; y < size.y; ++y)
                    image.setPixel(x, y, backgroundColour(x));
        }
        // A failed write marks the test as failed, names the file and lets the remaining images be
        // written.
        EXPECT_TRUE(image.saveToFile((path / "Assets" / file).string())) << file;
    }

    if (withFonts)
    {
        for (const char* font : {"Honk-Regular.ttf", "Roboto-Regular.ttf"})
            std::filesystem::copy_file(sourceFolder() / "Assets" / font, path / "Assets" / font);
    }

    std::filesystem::current_path(path);
}

// The game's own images start from an empty map, because copy_file throws if its target exists.
// Once the other constructor has finished, the destructor runs even if a copy below throws.
AssetFolder::AssetFolder(Art art) : AssetFolder(art == Art::Fixtures ? standardImages() : ImageSizes(), true)
{
    if (art == Art::Game)
    {
        for (const auto& entry : std::filesystem::directory_iterator(sourceFolder() / "Assets"))
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), path / "Assets" / entry.path().filename());
    }
}

AssetFolder::~AssetFolder()
{
    // Step out first: some platforms refuse to remove the current folder, and on others the
    // process would be left in one that is gone.
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(path);
}

const char* nameOf(GameState state)
{
    switch (state)
    {
        case GameState::Start:
            return "Start";
        case GameState::Playing:
            return "Playing";
        case GameState::GameOver:
            return "GameOver";
    }
    // Reached by a value cast from outside the enumerators; without a default label the compiler
    // can still warn of an unhandled state.
    return "not a state";
}

void PrintTo(GameState state, std::ostream* os)
{
    *os << nameOf(state) << " (" << static_cast<int>(state) << ")";
}

// These printers sit in namespace sf because gtest finds PrintTo by the namespace of its argument.
void sf::PrintTo(const Vector2f& vector, std::ostream* os)
{
    *os << "(" << vector.x << ", " << vector.y << ")";
}

void sf::PrintTo(const FloatRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ") " << rect.width << " by " << rect.height;
}

void sf::PrintTo(const IntRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ") " << rect.width << " by " << rect.height;
}

// The channels are unsigned chars, which a stream would write as characters: 65 would show as A,
// not as a number.
void sf::PrintTo(const Color& colour, std::ostream* os)
{
    *os << "rgba(" << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ", " << int{colour.a} << ")";
}

// Tests the condition before each frame and once more after the last, so an event in the final
// frame still counts. The return value is limit both then and on giving up; the recorded failure
// tells them apart. It is not fatal, so a caller that depends on the event must assert it.
int framesUntil(Scene&                       scene,
                const std::string&           what,
                const std::function<bool()>& happened,
                int                          limit,
                const std::function<void()>& frame)
{
    for (int count = 0; count < limit; ++count)
    {
        if (happened())
            return count;
        if (frame)
            frame();
        else
            scene.frame();
    }
    if (happened())
        return limit;
    ADD_FAILURE() << "after " << limit << " frames still no " << what;
    return limit;
}

int framesUntilStateChanges(Scene& scene, int limit, const std::function<void()>& frame)
{
    // Taken at the call, so a state set by hand just before is the one to be left.
    const GameState before = scene.game.state;
    return framesUntil(
        scene,
        std::string("change from the state ") + nameOf(before),
        [&]
        {
            return scene.game.state != before;
        },
        limit,
        frame);
}

// Collects every difference instead of stopping at the first, so one failure shows all that a
// restart missed. Positions are compared exactly, without a tolerance.
testing::AssertionResult restarted(const Scene& scene, int highscore)
{
    const Game&       game     = scene.game;
    const Hero&       hero     = scene.hero;
    const Obstacle&   obstacle = scene.obstacle;
    // Built from the expected best, so a different best in the game can show up twice: as the
    // number and in the line.
    const std::string line     = "Score: 0 Highscore: " + std::to_string(highscore);

    std::ostringstream wrong;
    if (game.state != GameState::Playing)
        wrong << "; the game in state " << nameOf(game.state);
    if (game.speed != Game::startSpeed || game.score != 0)
        wrong << "; score " << game.score << " at speed " << game.speed;
    if (game.newHighscore)
        wrong << "; a new best still marked";
    if (game.highscore != highscore)
        wrong << "; the best " << game.highscore << ", not the " << highscore << " kept";
    if (stringOf(game.scoreText) != line)
        wrong << "; the line '" << stringOf(game.scoreText) << "', not '" << line << "'";
    if (hero.x != 150.f || hero.y != 350.f)
        wrong << "; the hero at (" << hero.x << ", " << hero.y << "), not on the ground at 150";
    if (hero.pose != Hero::Standing || hero.rising || hero.falling || !hero.canJump)
        wrong << "; the hero in pose " << hero.pose << (hero.rising ? ", rising" : "")
              << (hero.falling ? ", falling" : "") << (hero.canJump ? "" : ", unable to jump");
    // The sprite has a position of its own, which setting hero.x or hero.y does not change, so it
    // is checked apart from them.
    if (hero.sprites[Hero::Standing].getPosition() != sf::Vector2f(150.f, 350.f))
        wrong << "; the hero's sprite not placed on the ground in the frame of the restart";
    if (obstacle.x != 1200.f)
        wrong << "; the obstacle at " << obstacle.x << ", not at the right edge";
    // Checks the look now in use; the other looks may be anywhere.
    if (obstacle.sprites[static_cast<std::size_t>(obstacle.variant)].getPosition() != sf::Vector2f(1200.f, 350.f))
        wrong << "; the obstacle's sprite not placed at the right edge in the frame of the restart";

    if (wrong.str().empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not as a restart leaves the scene" << wrong.str();
}

std::string stringOf(const sf::Text& text)
{
    return text.getString().toAnsiString();
}

// Coordinates are cut to whole pixels, 150.9 reading column 150. They must lie inside the image,
// since getPixel does not check them.
sf::Color pixel(const sf::Image& image, float x, float y)
{
    return image.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
}

// Dark means all three channels below 80. The fixture colours each have one at 200 or more, so
// they never count as text. A box less than one pixel wide or high holds nothing and gives false.
bool hasDarkPixels(const sf::Image& image, sf::FloatRect box)
{
    for (int column = 0; column < static_cast<int>(box.width); ++column)
        for (int row = 0; row < static_cast<int>(box.height); ++row)
        {
            const sf::Color c = pixel(image, box.left + static_cast<float>(column), box.top + static_cast<float>(row));
            if (c.r < 80 && c.g < 80 && c.b < 80)
                return true;
        }
    return false;
}

void silenceSfml()
{
    // Without a buffer the stream drops what is written to it. SFML's stream is separate from
    // std::cerr, so the game's own messages still come through.
    sf::err().rdbuf(nullptr);
}

namespace
{
// The error stream's buffer, in front of the one it had: it remembers whether the last character written ended a
// line
class LineTracker : public std::streambuf
{
public:
    explicit LineTracker(std::streambuf* next) : m_next(next), m_stream(identity())
    {
    }

    // A newline if the last line is open; not into a capture of the stream (gtest's CaptureStderr), which the test
    // compares with what it expects
    void endLine()
    {
        // A capture points descriptor 2 at another file, so its identity then differs from the one
        // noted at construction.
        if (m_ended || identity() != m_stream)
            return;
        // Goes straight to the buffer behind, past the tracking, which is why m_ended is set by
        // hand.
        m_next->sputc('\n');
        m_next->pubsync();
        m_ended = true;
    }

protected:
    // This buffer has no storage of its own, so single characters arrive here one at a time. An
    // eof carries no character and is answered with success.
    int overflow(int c) override
    {
        if (c == traits_type::eof())
            return traits_type::not_eof(c);
        m_ended = c == '\n';
        return m_next->sputc(traits_type::to_char_type(c));
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        // An empty write leaves the line as it was.
        if (count > 0)
            m_ended = text[count - 1] == '\n';
        return m_next->sputn(text, count);
    }

    int sync() override
    {
        return m_next->pubsync();
    }

private:
    // Which file the error stream's descriptor is now
    static std::pair<dev_t, ino_t> identity()
    {
        // Device and inode together identify a file; zeroed first, so the pair has a defined value
        // even if fstat fails.
        struct stat status = {};
        fstat(2, &status);
        return {status.st_dev, status.st_ino};
    }

    // Not owned; it must outlive the tracker.
    std::streambuf*         m_next;
    std::pair<dev_t, ino_t> m_stream;
    bool                    m_ended = true;
};

// Ends the game's open line before gtest prints a failure, and at each test's end; owns the tracker while gtest owns
// it
class MessageLineEnder : public testing::EmptyTestEventListener
{
public:
    MessageLineEnder() : m_previous(std::cerr.rdbuf()), m_tracker(std::make_unique<LineTracker>(m_previous))
    {
        std::cerr.rdbuf(m_tracker.get());
    }

    ~MessageLineEnder() override
    {
        // Runs before the members are destroyed, so std::cerr no longer points at the tracker when
        // that is freed.
        std::cerr.rdbuf(m_previous);
    }

    MessageLineEnder(const MessageLineEnder&)            = delete;
    MessageLineEnder& operator=(const MessageLineEnder&) = delete;

    void OnTestPartResult(const testing::TestPartResult& /*result*/) override
    {
        m_tracker->endLine();
    }

    void OnTestEnd(const testing::TestInfo& /*test*/) override
    {
        m_tracker->endLine();
    }

private:
    // Declared before m_tracker, whose construction uses it.
    std::streambuf*              m_previous;
    std::unique_ptr<LineTracker> m_tracker;
};
} // namespace

void endMessageLines()
{
    // Before the printer, which prints a failure as it hears of it
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    // Release passes ownership to this function and Append hands it back to gtest. The result is
    // null if there is no default printer.
    testing::TestEventListener*  printer   = listeners.Release(listeners.default_result_printer());
    listeners.Append(new MessageLineEnder);
    if (printer != nullptr)
        listeners.Append(printer);
}
