#include "Fixture.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace
{
enum class Outcome
{
    Cleared,
    Hit
};

// One obstacle of the given look crossing at a fixed speed from the right edge, with SPACE held in frame
// jumpFrame of its crossing only (none if negative); the hero stands on the ground at the start
Outcome crossing(Scene& scene, int look, int speed, int jumpFrame)
{
    Game&     game     = scene.game;
    Hero&     hero     = scene.hero;
    Obstacle& obstacle = scene.obstacle;

    hero.pose    = Hero::Standing;
    hero.y       = static_cast<float>(game.groundY);
    hero.rising  = false;
    hero.falling = false;
    hero.canJump = true;
    hero.sprites[Hero::Standing].setPosition(hero.x, hero.y);
    obstacle.variant = look;
    scene.playAt(speed, static_cast<float>(game.width));

    for (int frame = 0;; ++frame)
    {
        if (frame == jumpFrame)
            ScriptedKeys::hold(sf::Keyboard::Space);
        game.update(obstacle, hero, scene.background);
        ScriptedKeys::releaseAll();
        if (game.state == GameState::GameOver)
            return Outcome::Hit;
        if (game.speed != speed)
            return Outcome::Cleared;
    }
}
} // namespace

TEST(Playability, EveryLookAtEverySpeedIsClearedByAWellTimedJumpAndHitWithoutOne)
{
    AssetFolder assets(Art::Game);
    Scene       scene;

    for (int look = 0; look < Obstacle::variantCount; ++look)
    {
        for (int speed = 10; speed <= 60; ++speed)
        {
            SCOPED_TRACE(testing::Message() << "look " << look + 1 << ", speed " << speed);
            EXPECT_EQ(crossing(scene, look, speed, -1), Outcome::Hit);

            std::vector<int> clearing;
            for (int jumpFrame = 0; jumpFrame * speed <= 1300; ++jumpFrame)
                if (crossing(scene, look, speed, jumpFrame) == Outcome::Cleared)
                    clearing.push_back(jumpFrame);
            ASSERT_FALSE(clearing.empty());

            // How forgiving the game is: the frames in which SPACE clears this obstacle
            if (speed == 10 || speed == 20 || speed == 40 || speed == 60)
                std::cout << "Pemo" << look + 1 << " at speed " << speed << ": " << clearing.size()
                          << " frames, from frame " << clearing.front() << " to " << clearing.back()
                          << " of its crossing (x " << 1200 - speed * clearing.back() << " to "
                          << 1200 - speed * clearing.front() << " when SPACE is pressed)\n";
        }
    }
}
