#include "Game.hpp"

#include "Assets.hpp"
#include "Background.hpp"
#include "Hero.hpp"
#include "Obstacle.hpp"

#include <locale>
#include <string>

namespace
{
sf::FloatRect shrunk(sf::FloatRect rect, float right, float bottom)
{
    rect.width -= right;
    rect.height -= bottom;
    return rect;
}

void setUpText(sf::Text& text, const sf::Font& font, unsigned int characterSize)
{
    text.setFont(font);
    text.setFillColor(sf::Color::Black);
    text.setCharacterSize(characterSize);
}

void centre(sf::Text& text, sf::Vector2f anchor)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
    text.setPosition(anchor);
}
} // namespace

Game::Game()
{
    loadFont(titleFont, "Honk-Regular");
    loadFont(bodyFont, "Roboto-Regular");
    setUpText(titleText, titleFont, titleSize);
    setUpText(promptText, bodyFont, bodySize);
    setUpText(scoreText, bodyFont, bodySize);
    titleText.setString(sf::String("Welcome to Kovi Jump!", std::locale()));
    promptText.setString(sf::String("Press ENTER to start and SPACE to jump", std::locale()));

    // Rendered now, the game-over lines' glyphs cost the first collision no more than the later ones
    for (const std::uint32_t codePoint : gameOverTitle)
        titleFont.getGlyph(codePoint, titleSize, false);
    for (const std::uint32_t codePoint : gameOverPrompt)
        bodyFont.getGlyph(codePoint, bodySize, false);
}

void Game::update(Obstacle& obstacle, Hero& hero, Background& background)
{
    // Measured where the last frame placed the sprites, so that a collision judges the picture last drawn
    hero.hitbox     = shrunk(hero.sprites[hero.pose].getGlobalBounds(), Hero::hitboxInset, Hero::hitboxInset);
    obstacle.hitbox = shrunk(obstacle.sprites[obstacle.variant].getGlobalBounds(), Obstacle::hitboxInset, 0.f);

    // The run that ENTER starts already plays this frame
    if (state == GameState::Start && isKeyPressed(sf::Keyboard::Enter))
        startRun();

    if (state == GameState::Playing)
    {
        // The run's steps still all apply in the frame that ends it
        if (hero.hitbox.intersects(obstacle.hitbox))
            endRun();

        startJump(hero);
        rise(hero);
        fall(hero);
        land(hero);
        turnAtApex(hero);
        advanceObstacle(obstacle);
        scrollBackground(background);

        // The best follows the score one frame behind, since draw works the score out
        if (newHighscore)
            highscore = score;
    }

    // Also in the frame whose collision has just ended the run; the run that R starts plays from the next frame
    if (state == GameState::GameOver)
    {
        hero.pose = newHighscore ? Hero::Angry : Hero::Cursed;
        if (isKeyPressed(sf::Keyboard::R))
            restart(obstacle, hero);
    }

    // After every move of this frame, R's included: the next frame measures its hitboxes from these sprites
    hero.sprites[hero.pose].setPosition(hero.x, hero.y);
    obstacle.sprites[obstacle.variant].setPosition(obstacle.x, obstacle.y);

    layoutTexts();
}

void Game::draw(sf::RenderTarget& target, const Background& background, const Obstacle& obstacle, const Hero& hero)
{
    if (state == GameState::Start)
    {
        target.draw(titleText, sf::RenderStates::Default);
        target.draw(promptText, sf::RenderStates::Default);
    }

    if (state == GameState::Playing)
    {
        refreshScoreText();
        drawScene(target, background, obstacle, hero);
        target.draw(scoreText, sf::RenderStates::Default);
    }

    if (state == GameState::GameOver)
    {
        refreshScoreText();
        drawScene(target, background, obstacle, hero);
        target.draw(titleText, sf::RenderStates::Default);
        target.draw(promptText, sf::RenderStates::Default);
        target.draw(scoreText, sf::RenderStates::Default);
    }
}

void Game::refreshScoreText()
{
    score = speed - startSpeed;
    if (score > highscore)
        newHighscore = true;

    const std::string line = "Score: " + std::to_string(score) + " Highscore: " + std::to_string(highscore);
    scoreText.setString(sf::String(line, std::locale()));
}

void Game::layoutTexts()
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    centre(titleText, {w * 0.5f, h * 0.5f});
    centre(promptText, {w * 0.5f, h * 0.5f + h * promptOffset});
    centre(scoreText, {w * 0.5f, h * 0.5f + -(h / scoreOffset)});
}

void Game::startRun()
{
    score        = 0;
    speed        = startSpeed;
    newHighscore = false;
    state        = GameState::Playing;
}

void Game::endRun()
{
    state = GameState::GameOver;
    titleText.setString(gameOverTitle);
    promptText.setString(gameOverPrompt);
}

void Game::startJump(Hero& hero) const
{
    if (isKeyPressed(sf::Keyboard::Space) && hero.canJump && !hero.rising)
    {
        hero.rising  = true;
        hero.canJump = false;
    }
}

void Game::rise(Hero& hero) const
{
    if (!hero.rising)
        return;

    hero.y -= static_cast<float>(jumpStep);
    // At exactly half height neither test holds and the pose stays
    const float h = heightAboveGround(hero);
    if (halfJumpHeight() > h)
        hero.pose = Hero::Jump1;
    if (h > halfJumpHeight())
        hero.pose = Hero::Jump2;
}

void Game::fall(Hero& hero) const
{
    if (!hero.falling)
        return;

    hero.y += static_cast<float>(jumpStep);
    const float h = heightAboveGround(hero);
    if (h > halfJumpHeight())
        hero.pose = Hero::Jump3;
    if (halfJumpHeight() > h)
        hero.pose = Hero::Jump4;
}

void Game::land(Hero& hero) const
{
    if (hero.y >= static_cast<float>(groundY))
    {
        hero.y       = static_cast<float>(groundY);
        hero.falling = false;
        hero.canJump = true;
        hero.pose    = Hero::Standing;
    }
}

void Game::turnAtApex(Hero& hero) const
{
    if (hero.y <= static_cast<float>(apexY))
    {
        hero.rising  = false;
        hero.falling = true;
    }
}

void Game::advanceObstacle(Obstacle& obstacle)
{
    if (obstacle.x <= Obstacle::respawnX)
    {
        obstacle.variant = randomVariant(calendarClock());
        obstacle.x       = static_cast<float>(width);
        // Also in the frame whose collision test has just ended the run: that point shows on the game-over
        // screen, but the restart clears it before the best can take it
        ++speed;
    }
    else
    {
        obstacle.x -= static_cast<float>(speed);
    }
}

void Game::scrollBackground(Background& background) const
{
    // Unsigned on purpose: an image narrower than the window makes the limit wrap, and the offset is then never reduced
    const std::uint32_t limit = background.texture.getSize().x - width;
    if (background.offset >= limit)
        background.offset %= Background::period;
    background.offset += static_cast<std::uint32_t>(speed);
    background.sprite.setTextureRect(
        {static_cast<int>(background.offset), 0, static_cast<int>(width), static_cast<int>(height)});
}

void Game::restart(Obstacle& obstacle, Hero& hero)
{
    obstacle.x   = static_cast<float>(width);
    hero.pose    = Hero::Standing;
    hero.falling = false;
    hero.canJump = true;
    hero.rising  = false;
    hero.y       = static_cast<float>(groundY);
    score        = 0;
    speed        = startSpeed;
    newHighscore = false;
    state        = GameState::Playing;
}

void Game::drawScene(sf::RenderTarget& target, const Background& background, const Obstacle& obstacle, const Hero& hero)
{
    target.draw(background.sprite, sf::RenderStates::Default);
    target.draw(obstacle.sprites[static_cast<std::size_t>(obstacle.variant)], sf::RenderStates::Default);
    target.draw(hero.sprites[static_cast<std::size_t>(hero.pose)], sf::RenderStates::Default);
}

float Game::heightAboveGround(const Hero& hero) const
{
    return static_cast<float>(groundY) - hero.y;
}

float Game::halfJumpHeight() const
{
    // Integer halving first: an odd jump height loses its half pixel
    return static_cast<float>((groundY - apexY) / 2); // NOLINT(bugprone-integer-division)
}
