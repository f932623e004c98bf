#include "Fixture.hpp"
#include "Platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace
{
// An hour of play at 60 frames a second. A sanitizer makes every frame many times slower, and its own
// bookkeeping makes the resident size say little, so under one the run is shorter and memory is not judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr int  soakFrames        = 50000;
constexpr bool judgeResidentSize = false;
#else
constexpr int  soakFrames        = 216000;
constexpr bool judgeResidentSize = true;
#endif

// A player who clears the first `skill` obstacles of a run if they can, then stops jumping; after a game over
// they wait a little and press R. They also lean on keys that should do nothing in the state at hand.
class Player
{
public:
    void frame(Scene& scene, long n)
    {
        const Game& game = scene.game;
        ScriptedKeys::releaseAll();
        if (game.state == GameState::Start)
            ScriptedKeys::hold(sf::Keyboard::Enter);
        if (game.state == GameState::Playing)
        {
            if (scene.obstacleComing() && game.score < skill)
                ScriptedKeys::hold(sf::Keyboard::Space);
            if (n % 7 == 0)
                ScriptedKeys::hold(sf::Keyboard::Enter);
            waited = 0;
        }
        if (game.state == GameState::GameOver)
        {
            if (n % 3 == 0)
                ScriptedKeys::hold(sf::Keyboard::Space);
            if (n % 5 == 0)
                ScriptedKeys::hold(sf::Keyboard::Enter);
            if (++waited > skill % 23)
            {
                ScriptedKeys::hold(sf::Keyboard::R);
                skill = (skill * 7 + 3) % 31; // 3, 24, 16, 22, 2, 17, 29, ...: short runs and long ones
            }
        }
        scene.frame();
        // The program's buffer swap waits for the driver to finish each frame; without that wait the software
        // driver queues frames without end and the resident size would say nothing about the game
        scene.present();
    }

    int skill{3};
    int waited{};
};

// The two numbers of a line that reads "Score: N Highscore: N" and nothing more; nothing if it reads otherwise
std::optional<std::pair<int, int>> numbersOf(const std::string& line)
{
    std::string_view rest = line;
    const auto       word = [&](std::string_view expected)
    {
        const bool found = rest.substr(0, expected.size()) == expected;
        rest.remove_prefix(found ? expected.size() : 0);
        return found;
    };
    const auto number = [&](int& value)
    {
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        return error == std::errc();
    };
    std::pair<int, int> numbers;
    if (word("Score: ") && number(numbers.first) && word(" Highscore: ") && number(numbers.second) && rest.empty())
        return numbers;
    return std::nullopt;
}

// What the rules say the controller and the scene hold after every frame, checked against a running model
class Rules
{
public:
    explicit Rules(const Scene& scene) : imageWidth(scene.background.texture.getSize().x)
    {
    }

    void before(const Scene& scene)
    {
        wasState  = scene.game.state;
        wasOffset = scene.background.offset;
        wasX      = scene.obstacle.x;
    }

    void after(const Scene& scene, long n)
    {
        const Game&       game       = scene.game;
        const Hero&       hero       = scene.hero;
        const Obstacle&   obstacle   = scene.obstacle;
        const Background& background = scene.background;

        if (wasState == GameState::Playing && game.state == GameState::GameOver)
            ++collisions;
        if (wasState == GameState::GameOver && game.state == GameState::Playing)
        {
            ++restarts;
            passed = 0;
        }
        // Every obstacle that comes back at the right scores, even in the frame that ends the run
        if (wasState == GameState::Playing && wasX <= Obstacle::respawnX)
            ++passed;

        ASSERT_EQ(game.score, game.speed - Game::startSpeed) << "frame " << n;
        if (game.state != GameState::Start)
        {
            ASSERT_EQ(game.score, passed) << "frame " << n;
        }
        ASSERT_EQ(game.highscore, best) << "frame " << n;
        // The best follows the score of the frames that end in a run; a point scored in the frame that ends the
        // run shows on the game-over screen, but the restart clears it before the best can take it
        if (game.state == GameState::Playing)
            best = std::max(best, game.score);

        ASSERT_FLOAT_EQ(hero.x, 150.f) << "frame " << n;
        ASSERT_GE(hero.y, 150.f) << "frame " << n;
        ASSERT_LE(hero.y, 350.f) << "frame " << n;
        ASSERT_EQ(static_cast<int>(350.f - hero.y) % 10, 0) << "frame " << n << " y " << hero.y;
        ASSERT_FALSE(hero.rising && hero.falling) << "frame " << n;
        if (game.state == GameState::Playing)
        {
            const bool onGround = hero.y == 350.f;
            ASSERT_EQ(hero.pose == Hero::Standing, onGround) << "frame " << n << " y " << hero.y;
            ASSERT_EQ(hero.canJump, onGround) << "frame " << n;
        }
        if (game.state == GameState::GameOver)
        {
            ASSERT_EQ(hero.pose, game.newHighscore ? Hero::Angry : Hero::Cursed) << "frame " << n;
        }

        ASSERT_GE(obstacle.variant, 0) << "frame " << n;
        ASSERT_LT(obstacle.variant, Obstacle::variantCount) << "frame " << n;
        ASSERT_LE(obstacle.x, 1200.f) << "frame " << n;
        ASSERT_GT(obstacle.x, Obstacle::respawnX - static_cast<float>(game.speed)) << "frame " << n;

        // The scenery moves in every frame of a run: the one ENTER starts it in and the one a collision ends it in
        // too, not the one R starts it in. The picture moves on by the speed: the part shown moves through the image
        // by as much, or, once it has reached the image's right edge, jumps back by whole repeats of the image into
        // its first repeat. It never runs a whole step past the image's right edge.
        const bool moves =
            wasState == GameState::Playing || (wasState == GameState::Start && game.state == GameState::Playing);
        const std::int64_t speed = moves ? game.speed : 0;
        const std::int64_t step  = std::int64_t{background.offset} - std::int64_t{wasOffset};
        ASSERT_EQ((step - speed) % Background::period, 0)
            << "frame " << n << ": the scenery moved from " << wasOffset << " by " << step << " at speed " << speed
            << ", not by the speed give or take whole repeats of the image";
        ASSERT_LE(step, speed) << "frame " << n << ": the scenery moved from " << wasOffset
                               << " by more than the speed";
        if (step != speed)
        {
            ASSERT_GE(wasOffset + 1200, imageWidth) << "frame " << n << ": jumped back from " << wasOffset;
            ASSERT_LT(background.offset - speed, std::int64_t{Background::period})
                << "frame " << n << " from " << wasOffset;
        }
        if (moves)
        {
            ASSERT_LT(background.offset + 1200, imageWidth + speed) << "frame " << n;
        }
        if (game.state != GameState::Start)
        {
            ASSERT_EQ(background.sprite.getTextureRect(),
                      sf::IntRect(static_cast<int>(background.offset), 0, 1200, 400));
        }

        // The line, read back: the obstacles the run has passed and the best as this frame left it
        if (n % 97 == 0 && game.state != GameState::Start)
        {
            const std::string line    = stringOf(game.scoreText);
            const auto        numbers = numbersOf(line);
            ASSERT_TRUE(numbers) << "frame " << n << ": '" << line << "'";
            ASSERT_EQ(numbers->first, passed) << "frame " << n << ": '" << line << "'";
            ASSERT_EQ(numbers->second, game.highscore) << "frame " << n << ": '" << line << "'";
        }
    }

    const std::uint32_t imageWidth;
    GameState           wasState{GameState::Start};
    std::uint32_t       wasOffset{};
    float               wasX{};
    int                 passed{};
    int                 best{};
    int                 collisions{};
    int                 restarts{};
};
} // namespace

TEST(Soak, AnHourOfPlayKeepsEveryRuleAndTheMemoryFlat)
{
    // Mesa's software rasteriser spends more time handing each tiny frame to its worker threads than drawing
    // it; other drivers ignore this, and a value set outside wins
    setEnvironmentDefault("LP_NUM_THREADS", "0");
    AssetFolder assets(Art::Game);
    Scene       scene;
    // The whole scene drawn at a twentieth of its size: the same drawing work for the game and SFML, next to
    // nothing for the software rasteriser
    ASSERT_TRUE(scene.target.create(60, 20));
    scene.target.setView(sf::View(sf::FloatRect(0.f, 0.f, 1200.f, 400.f)));
    Player player;
    Rules  rules(scene);
    long   residentAtStart = 0;

    const auto started = std::chrono::steady_clock::now();
    for (long n = 0; n < soakFrames; ++n)
    {
        if (n == 1000)
            residentAtStart = residentInUseKiB();
        rules.before(scene);
        player.frame(scene, n);
        ASSERT_NO_FATAL_FAILURE(rules.after(scene, n));
    }
    const double seconds       = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long   residentAtEnd = residentInUseKiB();

    std::cout << soakFrames << " frames in " << seconds << " s (" << soakFrames / seconds << " a second), "
              << rules.collisions << " collisions, " << rules.restarts << " restarts, best score " << rules.best
              << ", resident " << residentAtStart << " KiB after 1000 frames, " << residentAtEnd << " KiB at the end\n";

    // Many runs, short and long, each ended by a collision and most followed by a restart
    EXPECT_GE(rules.collisions, soakFrames / 2000);
    EXPECT_GE(rules.restarts, rules.collisions - 1);
    EXPECT_GE(rules.best, 10);

    // After all that the game still draws its frame at full size: the score line over the scenery
    ASSERT_TRUE(scene.target.create(1200, 400));
    scene.target.setView(scene.target.getDefaultView());
    scene.frame();
    const sf::Image frame = scene.picture();
    EXPECT_TRUE(hasDarkPixels(frame, {520, 56, 160, 22}));

    if (judgeResidentSize)
    {
        EXPECT_LE(residentAtEnd, residentAtStart + residentAtStart / 20) << "grew by more than 5%";
    }
}
