#include "Fixture.hpp"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

// Its sprites point at its own textures: a copy would draw from the original's, gone or not
static_assert(!std::is_copy_constructible_v<Hero>);
static_assert(!std::is_copy_assignable_v<Hero>);

namespace
{
// Pose images of seven different sizes, so a test sees which pose was measured
ImageSizes posesOfDifferentSizes()
{
    ImageSizes images = standardImages();
    for (unsigned int i = 0; i < Hero::PoseCount; ++i)
        images[Hero::imageFiles[i]] = {200 + 50 * i, 450 + 10 * i};
    return images;
}

struct JumpFrame
{
    int   frame; // of the jump: 1 is the frame whose start test finds SPACE down
    float y;
    int   pose;
    bool  rising;
    bool  falling;
    bool  canJump;
};

// The course of one jump, as a player sees it frame by frame
std::vector<JumpFrame> jumpCourse()
{
    struct Poses
    {
        int lastFrame;
        int pose;
    };
    const Poses poses[] = {{10, 1}, {20, 2}, {30, 3}, {39, 4}, {40, 0}};

    std::vector<JumpFrame> course;
    for (int f = 1; f <= 40; ++f)
    {
        JumpFrame row{f, 0.f, 0, false, false, false};
        if (f <= 20)
            row.y = 350.f - 10.f * static_cast<float>(f);
        else
            row.y = 150.f + 10.f * static_cast<float>(f - 20);
        for (const Poses& p : poses)
        {
            if (f <= p.lastFrame)
            {
                row.pose = p.pose;
                break;
            }
        }
        row.rising  = f < 20;
        row.falling = f >= 20 && f < 40;
        row.canJump = f == 40;
        course.push_back(row);
    }
    return course;
}

// A scene whose run has just started, the obstacle out of the way so nothing ends the run
class HeroJump : public testing::Test
{
protected:
    HeroJump() : assets(withoutObstacleLooks())
    {
        scene.emplace();
        scene->press(sf::Keyboard::Enter);
    }

    AssetFolder          assets;
    std::optional<Scene> scene;
};
} // namespace

TEST(HeroSetUp, EveryPoseSpriteIsAFifthOfItsImageStandingOnTheHerosPoint)
{
    AssetFolder assets(posesOfDifferentSizes());
    Hero        hero(150.f, 350.f);

    for (unsigned int i = 0; i < 7; ++i)
    {
        const float         w      = static_cast<float>(200 + 50 * i);
        const float         h      = static_cast<float>(450 + 10 * i);
        const sf::FloatRect bounds = hero.sprites[i].getGlobalBounds();
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(bounds.left, 150.f);
        EXPECT_FLOAT_EQ(bounds.top, 350.f - 0.2f * h);
        EXPECT_FLOAT_EQ(bounds.width, 0.2f * w);
        EXPECT_FLOAT_EQ(bounds.height, 0.2f * h);
        EXPECT_EQ(hero.sprites[i].getTexture(), &hero.textures[i]);
    }
}

TEST(HeroSetUp, FirstHitboxIsTheStandingPoseLessFifteenAtRightAndBottom)
{
    AssetFolder assets(posesOfDifferentSizes());
    Scene       scene;
    scene.frame();
    // Kovi.png is 200 by 450: 40 by 90 on screen
    EXPECT_EQ(scene.hero.hitbox, sf::FloatRect(150.f, 260.f, 25.f, 75.f));
}

TEST(HeroSetUp, MissingPoseImagesAreEachReportedAndLeaveAFifteenPixelHitbox)
{
    AssetFolder assets({}, false);
    testing::internal::CaptureStderr();
    Hero hero(150.f, 350.f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error loading texture 'Kovi.png'Error loading texture 'Kovi_Jump1.png'"
              "Error loading texture 'Kovi_Jump2.png'Error loading texture 'Kovi_Jump3.png'"
              "Error loading texture 'Kovi_Jump4.png'Error loading texture 'Kovi_Cursed.png'"
              "Error loading texture 'Kovi_Angry.png'");
    EXPECT_EQ(hero.sprites[0].getGlobalBounds(), sf::FloatRect(150.f, 350.f, 0.f, 0.f));

    Game game;
    game.isKeyPressed = &ScriptedKeys::isPressed;
    Obstacle   obstacle(1200.f, 350.f);
    Background background;
    game.update(obstacle, hero, background);
    EXPECT_EQ(hero.hitbox, sf::FloatRect(150.f, 350.f, -15.f, -15.f));
}

TEST_F(HeroJump, FollowsTheFortyFrameCourseWithSpaceHeldOnlyAtTheStart)
{
    ScriptedKeys::hold(sf::Keyboard::Space);
    for (const JumpFrame& expected : jumpCourse())
    {
        scene->frame();
        ScriptedKeys::releaseAll();
        SCOPED_TRACE(testing::Message() << "frame " << expected.frame << " of the jump");
        EXPECT_FLOAT_EQ(scene->hero.y, expected.y);
        EXPECT_EQ(scene->hero.pose, expected.pose)
            << "the pose " << (expected.frame <= 20 ? "rising" : "falling") << " at " << 350.f - expected.y
            << " of the jump's 200 pixels; at exactly half the height it stays what it was";
        EXPECT_EQ(scene->hero.rising, expected.rising);
        EXPECT_EQ(scene->hero.falling, expected.falling);
        EXPECT_EQ(scene->hero.canJump, expected.canJump);
        EXPECT_FLOAT_EQ(scene->hero.x, 150.f);
        // The sprite drawn is the current pose's, placed where the hero is
        EXPECT_EQ(scene->hero.sprites[static_cast<std::size_t>(scene->hero.pose)].getPosition(),
                  sf::Vector2f(150.f, expected.y));
    }
}

TEST_F(HeroJump, SpaceHeldThroughTheLandingTakesOffAgainInFrameFortyOne)
{
    ScriptedKeys::hold(sf::Keyboard::Space);
    scene->frames(40);
    EXPECT_FLOAT_EQ(scene->hero.y, 350.f);
    EXPECT_EQ(scene->hero.pose, Hero::Standing);
    EXPECT_TRUE(scene->hero.canJump);

    scene->frame();
    EXPECT_FLOAT_EQ(scene->hero.y, 340.f);
    EXPECT_TRUE(scene->hero.rising);
}

TEST_F(HeroJump, APressInMidAirIsNeitherActedOnNorRemembered)
{
    for (int pressFrom : {2, 15, 25, 39, 40})
    {
        SCOPED_TRACE(pressFrom);
        ScriptedKeys::hold(sf::Keyboard::Space);
        scene->frame();
        ScriptedKeys::releaseAll();
        for (int f = 2; f <= 40; ++f)
        {
            if (f == pressFrom)
                ScriptedKeys::hold(sf::Keyboard::Space);
            if (f == pressFrom + 2)
                ScriptedKeys::releaseAll();
            scene->frame();
        }
        ScriptedKeys::releaseAll();
        EXPECT_FLOAT_EQ(scene->hero.y, 350.f);
        // Standing stays standing: the landing runs every frame on the ground
        for (int f = 0; f < 5; ++f)
        {
            scene->frame();
            EXPECT_FLOAT_EQ(scene->hero.y, 350.f);
            EXPECT_EQ(scene->hero.pose, Hero::Standing);
            EXPECT_TRUE(scene->hero.canJump);
            EXPECT_FALSE(scene->hero.falling);
        }
    }
}

TEST(HeroJumpStart, SpaceHeldWithEnterJumpsInTheFrameTheRunStarts)
{
    AssetFolder assets;
    Scene       scene;
    ScriptedKeys::hold(sf::Keyboard::Enter);
    ScriptedKeys::hold(sf::Keyboard::Space);
    scene.frame();
    EXPECT_EQ(scene.game.state, GameState::Playing);
    EXPECT_FLOAT_EQ(scene.hero.y, 340.f);
    EXPECT_EQ(scene.hero.pose, Hero::Jump1);
}

TEST(HeroStart, NothingMovesTheHeroOnTheWelcomeScreen)
{
    AssetFolder assets;
    Scene       scene;
    ScriptedKeys::hold(sf::Keyboard::Space);
    scene.frames(30);
    EXPECT_EQ(scene.game.state, GameState::Start);
    EXPECT_FLOAT_EQ(scene.hero.y, 350.f);
    EXPECT_TRUE(scene.hero.canJump);
}

namespace
{
// An obstacle as tall as the window: the hero meets it whatever its height
ImageSizes towerObstacles()
{
    return withObstacleLooks({300, 1750});
}

// Frames of a run, from the ENTER frame on, until the collision; SPACE is held in frame spaceFrame only. At the
// start speed the tower reaches the hero in about a hundred frames, and a run that has not met it in 1000 never will.
int runFramesToCollision(Scene& scene, int spaceFrame)
{
    int f = 0;
    ScriptedKeys::hold(sf::Keyboard::Enter);
    return framesUntil(
        scene,
        "collision with the tower",
        [&]
        {
            return scene.game.state == GameState::GameOver;
        },
        1000,
        [&]
        {
            if (++f == spaceFrame)
                ScriptedKeys::hold(sf::Keyboard::Space);
            scene.frame();
            ScriptedKeys::releaseAll();
        });
}

// A run against a tower, whose collision frame a first run without jumping has found
class HeroCollision : public testing::Test
{
protected:
    HeroCollision() : assets(towerObstacles())
    {
    }

    void SetUp() override
    {
        Scene dryRun;
        collisionFrame = runFramesToCollision(dryRun, 0);
        ASSERT_EQ(dryRun.game.state, GameState::GameOver);
    }

    AssetFolder assets;
    int         collisionFrame{};
};
} // namespace

TEST_F(HeroCollision, AHitInMidJumpFreezesTheHeroOneStepFurtherInTheAir)
{
    Scene scene;
    float yBeforeCollisionFrame = 0.f;
    ScriptedKeys::hold(sf::Keyboard::Enter);
    for (int f = 1; f < collisionFrame; ++f)
    {
        if (f == collisionFrame - 12)
            ScriptedKeys::hold(sf::Keyboard::Space);
        scene.frame();
        ScriptedKeys::releaseAll();
    }
    yBeforeCollisionFrame = scene.hero.y;
    EXPECT_EQ(scene.game.state, GameState::Playing);

    scene.frame();
    ASSERT_EQ(scene.game.state, GameState::GameOver);
    EXPECT_FLOAT_EQ(scene.hero.y, yBeforeCollisionFrame - 10.f);
    EXPECT_FLOAT_EQ(scene.hero.y, 350.f - 130.f);
    EXPECT_EQ(scene.hero.pose, Hero::Cursed);

    ScriptedKeys::hold(sf::Keyboard::Space);
    for (int f = 0; f < 30; ++f)
    {
        scene.frame();
        EXPECT_FLOAT_EQ(scene.hero.y, 220.f);
        EXPECT_EQ(scene.hero.pose, Hero::Cursed);
        EXPECT_TRUE(scene.hero.rising);
        EXPECT_EQ(scene.hero.sprites[Hero::Cursed].getPosition(), sf::Vector2f(150.f, 220.f));
    }

    ScriptedKeys::releaseAll();
    ScriptedKeys::hold(sf::Keyboard::R);
    scene.frame();
    EXPECT_TRUE(restarted(scene, 0));

    // Able to jump again from the next frame on
    ScriptedKeys::releaseAll();
    ScriptedKeys::hold(sf::Keyboard::Space);
    scene.frame();
    EXPECT_FLOAT_EQ(scene.hero.y, 340.f);
}

TEST_F(HeroCollision, SpaceInTheCollisionFrameFreezesTheHeroJustOffTheGround)
{
    Scene scene;
    EXPECT_EQ(runFramesToCollision(scene, collisionFrame), collisionFrame);
    EXPECT_FLOAT_EQ(scene.hero.y, 340.f);
    EXPECT_TRUE(scene.hero.rising);
    EXPECT_FALSE(scene.hero.canJump);
    scene.frames(10);
    EXPECT_FLOAT_EQ(scene.hero.y, 340.f);
    EXPECT_EQ(scene.hero.pose, Hero::Cursed);
}

TEST(HeroGameOverPose, AngryOnlyAfterARunThatBeatTheBestStrictly)
{
    struct Case
    {
        int  highscoreBefore;
        int  score;
        bool angry;
    };
    const Case cases[] = {{0, 0, false}, {3, 3, false}, {3, 2, false}, {3, 4, true}, {0, 1, true}};

    AssetFolder assets(towerObstacles());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.highscoreBefore << " then " << c.score);
        Scene scene;
        scene.press(sf::Keyboard::Enter);
        // As if this run had passed c.score obstacles over a best of c.highscoreBefore
        scene.game.highscore = c.highscoreBefore;
        scene.game.speed     = Game::startSpeed + c.score;
        framesUntilStateChanges(scene);
        ASSERT_EQ(scene.game.state, GameState::GameOver);
        const int expected = c.angry ? Hero::Angry : Hero::Cursed;
        for (int f = 0; f < 3; ++f)
        {
            EXPECT_EQ(scene.hero.pose, expected);
            scene.frame();
        }
    }
}
