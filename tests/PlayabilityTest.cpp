#include "Fixture.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace
{
enum class Outcome
{
    Cleared,
    Hit,
    NeverEnded // neither: the obstacle never came back
};

// One obstacle of the given look crossing at a fixed speed from the right edge, with SPACE held in frame
// jumpFrame of its crossing only (none if negative); the hero stands on the ground at the start
Outcome crossing(Scene& scene, int look, int speed, int jumpFrame)
{
    Game& game = scene.game;
    scene.standHeroOnGround();
    scene.obstacle.variant = look;
    scene.playAt(speed, static_cast<float>(game.width));

    // Far more frames than a crossing at speed 1 would take
    for (int frame = 0; frame < 2000; ++frame)
    {
        if (frame == jumpFrame)
            ScriptedKeys::hold(sf::Keyboard::Space);
        game.update(scene.obstacle, scene.hero, scene.background);
        ScriptedKeys::releaseAll();
        if (game.state == GameState::GameOver)
            return Outcome::Hit;
        if (game.speed != speed)
            return Outcome::Cleared;
    }
    return Outcome::NeverEnded;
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
            EXPECT_EQ(crossing(scene, look, speed, -1), Outcome::Hit)
                << "without a jump the crossing ends otherwise than with a hit (0 cleared, 2 never ended)";

            std::vector<int> clearing;
            for (int jumpFrame = 0; jumpFrame * speed <= 1300; ++jumpFrame)
                if (crossing(scene, look, speed, jumpFrame) == Outcome::Cleared)
                    clearing.push_back(jumpFrame);
            ASSERT_FALSE(clearing.empty()) << "no jump clears it";

            // How forgiving the game is: the frames in which SPACE clears this obstacle
            if (speed == 10 || speed == 20 || speed == 40 || speed == 60)
                std::cout << "Pemo" << look + 1 << " at speed " << speed << ": " << clearing.size()
                          << " frames, from frame " << clearing.front() << " to " << clearing.back()
                          << " of its crossing (x " << 1200 - speed * clearing.back() << " to "
                          << 1200 - speed * clearing.front() << " when SPACE is pressed)\n";
        }
    }
}
