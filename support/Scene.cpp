/*
 * Plays the game off screen frame by frame, with scripted keys and a clock the caller chooses.
 * Game reads both through plain function pointers, so the scripted state is static: scenes share
 * it, and each new one releases every key. The placing methods run between frames and set what the
 * next update reads.
 */
#include "Scene.hpp"

#include "StartingPoints.hpp"

#include <SFML/OpenGL.hpp>

#include <cstdlib>
#include <iostream>

std::bitset<sf::Keyboard::KeyCount> ScriptedKeys::down;
std::time_t                         ScriptedClock::now{};

bool ScriptedKeys::isPressed(sf::Keyboard::Key key)
{
    // sf::Keyboard::Unknown is -1, and test throws for a position outside the set.
    return key >= 0 && key < sf::Keyboard::KeyCount && down.test(static_cast<std::size_t>(key));
}

void ScriptedKeys::hold(sf::Keyboard::Key key)
{
    down.set(static_cast<std::size_t>(key));
}

void ScriptedKeys::release(sf::Keyboard::Key key)
{
    down.reset(static_cast<std::size_t>(key));
}

void ScriptedKeys::releaseAll()
{
    down.reset();
}

std::time_t ScriptedClock::read()
{
    return now;
}

// Obstacle's constructor picks its look by calendarSeconds, so clock governs only the respawns.
Scene::Scene(Game::Clock clock) : hero(heroAtStart(game)), obstacle(obstacleAtStart(game))
{
    ScriptedKeys::releaseAll();
    game.isKeyPressed  = &ScriptedKeys::isPressed;
    game.calendarClock = clock;
    // Nothing that draws could be trusted without it
    if (!target.create(game.width, game.height))
    {
        std::cerr << "no off-screen target of " << game.width << " by " << game.height << " to draw the scene in\n";
        std::abort();
    }
}

void Scene::frame()
{
    game.update(obstacle, hero, background);
    target.clear(sf::Color::White);
    game.draw(target, background, obstacle, hero);
}

void Scene::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

void Scene::present()
{
    // display leaves the target's context active, which glFinish waits on; activating it again costs a context switch
    // under Wine
    target.display();
    glFinish();
}

void Scene::press(sf::Keyboard::Key key, int count)
{
    ScriptedKeys::hold(key);
    frames(count);
    ScriptedKeys::release(key);
}

// The score follows from the speed: drawn at speed 15, it reads 5.
void Scene::playAt(int speed, float x)
{
    game.state = GameState::Playing;
    game.speed = speed;
    placeObstacle(x);
}

// The sprite moves too, because the next update measures the hitbox from it before repositioning
// it.
void Scene::placeObstacle(float x)
{
    obstacle.x = x;
    obstacle.sprites[static_cast<std::size_t>(obstacle.variant)].setPosition(x, obstacle.y);
}

void Scene::standHeroOnGround()
{
    hero.pose    = Hero::Standing;
    hero.y       = static_cast<float>(game.groundY);
    hero.rising  = false;
    hero.falling = false;
    hero.canJump = true;
    hero.sprites[Hero::Standing].setPosition(hero.x, hero.y);
}

bool Scene::obstacleComing() const
{
    const float heroRight = hero.hitbox.left + hero.hitbox.width;
    // Within eight frames' travel: at speed 10 and heroRight 200, x must be above 200 and at most
    // 280.
    return obstacle.x > heroRight && obstacle.x - heroRight <= 8.f * static_cast<float>(game.speed);
}

sf::Image Scene::picture()
{
    target.display();
    return target.getTexture().copyToImage();
}
