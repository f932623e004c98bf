#pragma once

#include "Obstacle.hpp"

#include <SFML/Graphics.hpp>

#include <cstdint>
#include <ctime>
#include <locale>

class Background;
class Hero;

////////////////////////////////////////////////////////////
/// The screen the game is on
////////////////////////////////////////////////////////////
enum class GameState : std::int32_t
{
    Start,   // the welcome screen, shown once
    Playing, // a run
    GameOver // the scene frozen under the game-over texts
};

////////////////////////////////////////////////////////////
/// The controller: the game's constants, its state and counters,
/// its texts, and the rules applied to the scene every frame
////////////////////////////////////////////////////////////
class Game
{
public:
    static constexpr unsigned int bitsPerPixel   = 32;
    static constexpr unsigned int frameRateLimit = 60;
    static constexpr std::int32_t startSpeed     = 10; // also what the score is counted from
    static constexpr unsigned int titleSize      = 50;
    static constexpr unsigned int bodySize       = 16;
    static constexpr float        promptOffset   = 0.125f; // below the centre, in window heights
    static constexpr float        scoreOffset    = 3.f;    // the score line is a height / this above the centre

    using KeyReader = bool (*)(sf::Keyboard::Key);
    using Clock     = std::time_t (*)();

    /// Loads the fonts and sets up the welcome screen
    Game();

    Game(const Game&)            = delete;
    Game& operator=(const Game&) = delete;

    /// Applies one frame of the rules to the controller and the scene
    void update(Obstacle& obstacle, Hero& hero, Background& background);

    /// Draws the frame for the current state
    void draw(sf::RenderTarget& target, const Background& background, const Obstacle& obstacle, const Hero& hero);

    /// Works out the score from the speed and rebuilds the score line
    void refreshScoreText();

    /// Centres the three texts on their anchor points
    void layoutTexts();

    const std::uint32_t width{1200};
    const std::uint32_t height{400};
    const std::int32_t  groundY{350}; // y of the hero's feet and of the obstacle's base
    const std::int32_t  heroX{150};   // x of the hero's left edge
    const std::int32_t  jumpStep{10}; // pixels a frame up or down
    const std::int32_t  apexY{150};   // y at which a jump turns from rising to falling
    GameState           state{GameState::Start};
    sf::Font            titleFont;
    sf::Font            bodyFont;
    sf::Text            titleText;
    sf::Text            promptText;
    sf::Text            scoreText;
    std::int32_t        speed{startSpeed}; // pixels a frame of the obstacle and the scenery
    std::int32_t        score{};           // obstacles passed in this run
    std::int32_t        highscore{};       // best score since the program started
    bool                newHighscore{};    // this run's score has passed the best held before it
    KeyReader           isKeyPressed{&sf::Keyboard::isKeyPressed}; // the keys' state, as the rules read it
    Clock               calendarClock{&calendarSeconds};           // the time a respawn's look is picked by

    const sf::String gameOverTitle{"GAME OVER", std::locale()};             // built once, so that ending
    const sf::String gameOverPrompt{"Press R to try again", std::locale()}; // a run allocates nothing

private:
    void  startRun();
    void  endRun();
    void  startJump(Hero& hero) const;
    void  rise(Hero& hero) const;
    void  fall(Hero& hero) const;
    void  land(Hero& hero) const;
    void  turnAtApex(Hero& hero) const;
    void  advanceObstacle(Obstacle& obstacle);
    void  scrollBackground(Background& background) const;
    void  restart(Obstacle& obstacle, Hero& hero);
    void  drawScene(sf::RenderTarget& target, const Background& background, const Obstacle& obstacle, const Hero& hero);
    float heightAboveGround(const Hero& hero) const;
    float halfJumpHeight() const;
};
