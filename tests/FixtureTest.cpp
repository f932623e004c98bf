/*
 * Makes the fixture's own checks fail on purpose and looks at what they say. The first test drives
 * the frame steppers into giving up and compares the message and the number of frames run. The
 * second makes a real restart, spoils one part of it and expects the restart check to name that
 * part. Both go through a table of cases, with a new Scene for each inside one shared folder of
 * images.
 */
#include "Fixture.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// A frame stepper that gives up without a word would let a test pass whose scene never got where it was meant to go
TEST(FixtureGivingUp, EveryFrameStepperFailsNamingWhatNeverHappened)
{
    struct Case
    {
        const char*                name;
        std::function<int(Scene&)> giveUp; // against something that never happens in the scene
        std::string                message;
        int                        frames; // run before giving up
    };
    // Counts the frames run by the stepper that the first case passes in.
    int        counted = 0;
    const Case cases[] = {
        {"a predicate that never holds",
         [&](Scene& scene)
         {
             return framesUntil(
                 scene,
                 "sunrise in the west",
                 []
                 {
                     return false;
                 },
                 7,
                 [&]
                 {
                     ++counted;
                     scene.frame();
                 });
         },
         "after 7 frames still no sunrise in the west",
         7},
        {"the welcome screen with no key held",
         [](Scene& scene)
         {
             return framesUntilStateChanges(scene, 30);
         },
         "after 30 frames still no change from the state Start",
         30},
        {"the game-over screen with no key held",
         [](Scene& scene)
         {
             // Set before the call, which takes the state it finds as the one to wait out.
             scene.game.state = GameState::GameOver;
             return framesUntilStateChanges(scene, 20);
         },
         "after 20 frames still no change from the state GameOver",
         20},
        // The fixture holds the obstacle far from the hero, whatever speed the game's rules give it
        {"a run whose obstacle is held at a distance",
         [](Scene& scene)
         {
             scene.playAt(10, 1100.f);
             return framesUntilStateChanges(scene,
                                            1000,
                                            [&]
                                            {
                                                // Put back before each frame, which undoes the
                                                // movement of the frame before, so the obstacle
                                                // never reaches the hero.
                                                scene.placeObstacle(1100.f);
                                                scene.frame();
                                            });
         },
         "after 1000 frames still no change from the state Playing",
         1000},
    };

    // Outlives the scenes, which load their images from it.
    AssetFolder assets;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene;
        int   ran = 0;
        // Catches the failure so that it does not count against this test, and expects exactly one
        // containing the message. The statement may use local variables, so the frame count comes
        // out through ran.
        EXPECT_NONFATAL_FAILURE(ran = c.giveUp(scene), c.message);
        EXPECT_EQ(ran, c.frames);
    }
    EXPECT_EQ(counted, 7) << "framesUntil ran a frame of its own, not the one it was given";
}

TEST(FixtureRestart, TheCheckOfARestartNamesWhatTheRestartLeftUndone)
{
    struct Case
    {
        const char*                 name;
        std::function<void(Scene&)> undo; // of one part of a restart just made
        int                         highscore;
        std::string                 message;
    };
    // An empty message stands for a restart that should pass.
    const Case cases[] = {
        {"nothing undone", [](Scene&) {}, 0, ""},
        {"the state",
         [](Scene& scene)
         {
             scene.game.state = GameState::GameOver;
         },
         0,
         "the game in state GameOver"},
        {"the speed",
         [](Scene& scene)
         {
             scene.game.speed = 12;
         },
         0,
         "score 0 at speed 12"},
        {"the new best",
         [](Scene& scene)
         {
             scene.game.newHighscore = true;
         },
         0,
         "a new best still marked"},
        {"the best", [](Scene&) {}, 2, "the best 0, not the 2 kept"},
        {"the hero's height",
         [](Scene& scene)
         {
             scene.hero.y = 220.f;
         },
         0,
         "the hero at (150, 220)"},
        {"the hero's jump",
         [](Scene& scene)
         {
             // Pose 0 is the standing one, so rising alone is what the message complains of.
             scene.hero.rising = true;
         },
         0,
         "the hero in pose 0, rising"},
        {"the hero's sprite",
         [](Scene& scene)
         {
             // Moves the sprite and leaves hero.y at 350, so the check of the hero's own position
             // still passes.
             scene.hero.sprites[Hero::Standing].setPosition(150.f, 220.f);
         },
         0,
         "the hero's sprite not placed"},
        {"the obstacle",
         [](Scene& scene)
         {
             scene.obstacle.x = 170.f;
         },
         0,
         "the obstacle at 170"},
        {"the obstacle's sprite",
         [](Scene& scene)
         {
             // Ten pixels from 1200 puts the sprite at 1190, while obstacle.x stays at the edge.
             scene.obstacle.sprites[static_cast<std::size_t>(scene.obstacle.variant)].move(-10.f, 0.f);
         },
         0,
         "the obstacle's sprite not placed"},
    };

    AssetFolder assets;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.press(sf::Keyboard::Enter);
        // With no key held the hero runs into the first obstacle, so the best stays 0, as most
        // cases expect.
        framesUntilStateChanges(scene);
        // R restarts from the game-over screen, so the rest would mean nothing in another state.
        ASSERT_EQ(scene.game.state, GameState::GameOver);
        scene.press(sf::Keyboard::R);
        // No frame runs between this and the check, as one would move the obstacle off its
        // starting point.
        c.undo(scene);

        const testing::AssertionResult result = restarted(scene, c.highscore);
        EXPECT_EQ(static_cast<bool>(result), c.message.empty()) << result.message();
        // An empty message is found at position 0, so the passing case holds here too.
        EXPECT_NE(std::string(result.message()).find(c.message), std::string::npos) << result.message();
    }
}
