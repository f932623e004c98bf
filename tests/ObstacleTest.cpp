/*
 * Covers the obstacle's looks, its crossing of the screen, its hitbox and the touches that end a
 * run. The tests set a speed and a position with playAt, step the scene frame by frame and read
 * the public fields back. Keys and clock are scripted, so image sizes, start position and frame
 * count decide each result. The order within a frame matters throughout: the hitbox is measured
 * before the obstacle steps, and a respawn takes the place of a step. Tests about motion alone
 * leave the obstacle's images out, so no collision can cut a cycle short.
 */
#include "Fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <type_traits>
#include <vector>

// Its sprites point at its own textures: a copy would draw from the original's, gone or not
static_assert(!std::is_copy_constructible_v<Obstacle>);
static_assert(!std::is_copy_assignable_v<Obstacle>);

TEST(ObstacleSetUp, ThreeLooksStandAtTheRightEdgeAndOneIsPicked)
{
    ImageSizes images   = standardImages();
    images["Pemo1.png"] = {100, 200};
    images["Pemo2.png"] = {300, 250};
    images["Pemo3.png"] = {500, 150};
    AssetFolder assets(images);
    Obstacle    obstacle(1200.f, 350.f);

    // A fifth of each image: 100 by 200 pixels become 20 by 40. The bottom edge stands at y 350
    // for all three, so a taller look starts higher up.
    const sf::Vector2f sizes[] = {{20.f, 40.f}, {60.f, 50.f}, {100.f, 30.f}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(obstacle.sprites[i].getGlobalBounds(),
                  sf::FloatRect(1200.f, 350.f - sizes[i].y, sizes[i].x, sizes[i].y));
        // Compares addresses: each sprite must draw from the texture held by this same obstacle,
        // not from one that merely looks equal.
        EXPECT_EQ(obstacle.sprites[i].getTexture(), &obstacle.textures[i]);
    }
    // The pick depends on the second at which the test runs, so only its range can be checked
    // here.
    EXPECT_GE(obstacle.variant, 0);
    EXPECT_LT(obstacle.variant, 3);
}

TEST(ObstacleSetUp, MissingLooksAreReportedInOrderAndNeverTouchTheHero)
{
    AssetFolder assets(withoutObstacleLooks());
    // Capturing has to begin before the scene exists, since the messages are written while it is
    // being constructed.
    testing::internal::CaptureStderr();
    Scene scene;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error loading texture 'Pemo1.png'Error loading texture 'Pemo2.png'Error loading texture 'Pemo3.png'");

    // An unseen obstacle still crosses the screen, passes the hero and scores
    ScriptedKeys::hold(sf::Keyboard::Enter);
    // At start speed 10 the respawns fall in frames 131, 251 and 361, as the cycles last 131, 120
    // and 110 frames. The fourth would need 101 more, so 400 frames score exactly 3.
    scene.frames(400);
    EXPECT_EQ(scene.game.state, GameState::Playing);
    EXPECT_EQ(scene.obstacle.hitbox.height, 0.f);
    // The hitbox is 10 narrower than the picture, and a missing picture has width 0. The zero
    // height is what keeps this inverted box from overlapping the hero.
    EXPECT_EQ(scene.obstacle.hitbox.width, -10.f);
    EXPECT_EQ(scene.game.score, 3);
}

namespace
{
// The look that a respawn picks with the clock at this second
int lookOfRespawnAt(Scene& scene, std::time_t second)
{
    // The clock is set before the frame because the respawn reads it during that frame. At -100
    // the obstacle is already due back, so one frame is enough.
    ScriptedClock::now = second;
    scene.playAt(10, -100.f);
    scene.frame();
    return scene.obstacle.variant;
}
} // namespace

TEST(ObstacleLook, EveryRespawnPicksTheLookOfTheClocksSecond)
{
    AssetFolder      assets(withoutObstacleLooks());
    Scene            scene;
    std::vector<int> looks; // by second
    for (std::time_t second = 0; second < 60; ++second)
    {
        SCOPED_TRACE(second);
        looks.push_back(lookOfRespawnAt(scene, second));
        // Other respawns within the same second pick the same look
        EXPECT_EQ(lookOfRespawnAt(scene, second), looks.back());
        EXPECT_EQ(lookOfRespawnAt(scene, second), looks.back());
    }
    // The look is the second's, whatever came before: back through the minute, and the same seconds 2^32 later,
    // since the generator is seeded with the time's low 32 bits
    for (std::time_t second = 59; second >= 0; --second)
    {
        // Counting down ends when second reaches -1, which relies on time_t being signed.
        SCOPED_TRACE(second);
        EXPECT_EQ(lookOfRespawnAt(scene, second), looks[static_cast<std::size_t>(second)]);
        EXPECT_EQ(lookOfRespawnAt(scene, (std::time_t{1} << 32) + second), looks[static_cast<std::size_t>(second)]);
    }
    for (int look = 0; look < Obstacle::variantCount; ++look)
        EXPECT_NE(std::count(looks.begin(), looks.end(), look), 0)
            << "look " << look << " (Pemo" << look + 1 << ".png) never came up in a minute's respawns";
}

TEST(ObstacleLook, TheFirstLookIsThatOfTheCalendarSecondAtConstruction)
{
    AssetFolder assets;
    const Game  game;
    Scene       scene;
    // The second may change in the middle of an attempt, which is kept short; then the attempt is made again
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        // The second is read before and after everything that depends on it. If both readings
        // agree, both constructions and both clock calls fell within that second. A changed second
        // discards the attempt before any expectation is checked, so it cannot cause a false
        // failure.
        const std::time_t before = std::time(nullptr);
        const Obstacle    first(1200.f, 350.f);
        const Obstacle    second(1200.f, 350.f);
        const std::time_t calendar  = calendarSeconds();
        const std::time_t gameClock = game.calendarClock();
        if (std::time(nullptr) != before)
            continue;
        EXPECT_EQ(calendar, before);
        EXPECT_EQ(gameClock, before);
        EXPECT_EQ(first.variant, second.variant);
        // Replays the constructor's second through the scripted clock: construction and respawn
        // must pick by the same rule.
        EXPECT_EQ(lookOfRespawnAt(scene, before), first.variant);
        return;
    }
    FAIL() << "the calendar second changed during every attempt";
}

namespace
{
// Frames until the obstacle comes back at the right, which raises the speed: at most 1000, more than any speed
// takes, with a failure that names what came before if it never does
int framesUntilItComesBack(Scene& scene, const char* after)
{
    const int speed = scene.game.speed;
    return framesUntil(
        scene,
        std::string("return of the obstacle after ") + after,
        [&]
        {
            return scene.game.speed != speed;
        },
        1000);
}
} // namespace

TEST(ObstacleMotion, CycleLengthsFollowTheSpeed)
{
    // From 1200 to -100 are 1300 pixels, so advances is 1300 / speed rounded up, and frames is one
    // more for the respawn. At speed 11, 119 advances cover 1309 pixels and end at -109, and the
    // obstacle returns in frame 120.
    struct Cycle
    {
        int   speed;
        int   advances;
        float lastX;
        int   frames;
    };
    const Cycle table[] = {{10, 130, -100.f, 131},
                           {11, 119, -109.f, 120},
                           {12, 109, -108.f, 110},
                           {13, 100, -100.f, 101},
                           {14, 93, -102.f, 94},
                           {15, 87, -105.f, 88},
                           {20, 65, -100.f, 66},
                           {22, 60, -120.f, 61},
                           {23, 57, -111.f, 58},
                           {30, 44, -120.f, 45}};

    AssetFolder assets(withoutObstacleLooks());
    Scene       scene;
    for (const Cycle& c : table)
    {
        SCOPED_TRACE(c.speed);
        scene.playAt(c.speed, 1200.f);
        float     lastX  = 0.f;
        const int frames = framesUntil(
            scene,
            "return of the obstacle",
            [&]
            {
                return scene.game.speed != c.speed;
            },
            1000,
            [&]
            {
                // Read ahead of the frame: when the loop ends, this still holds the last position
                // on the left, while obstacle.x is already back at 1200.
                lastX = scene.obstacle.x;
                scene.frame();
            });
        ASSERT_EQ(scene.game.speed, c.speed + 1);
        EXPECT_EQ(frames - 1, c.advances);
        EXPECT_FLOAT_EQ(lastX, c.lastX);
        EXPECT_FLOAT_EQ(scene.obstacle.x, 1200.f);
        EXPECT_EQ(frames, c.frames);
    }

    // Every speed in between, one cycle each
    for (int s = 10; s <= 30; ++s)
    {
        SCOPED_TRACE(s);
        scene.playAt(s, 1200.f);
        // The division is done in floating point so that it can be rounded up. At speed 11, 118.18
        // becomes 119, plus the respawn frame 120; whole-number division would give 119 in all.
        EXPECT_EQ(framesUntilItComesBack(scene, "a start at the right edge"),
                  static_cast<int>(std::ceil(1300.0 / s)) + 1);
    }
}

TEST(ObstacleMotion, RespawnsAtExactlyMinusOneHundredAndAdvancesOnceMoreAtMinusNinetyNine)
{
    struct Case
    {
        float x;
        float after;
        int   speedAfter;
    };
    // The position is tested before the step. From -90 the obstacle lands on exactly -100 and
    // keeps its speed, as the respawn waits for the next frame. The -100.5 row shows that the
    // limit is a threshold, not an exact match.
    const Case cases[] = {{-100.f, 1200.f, 11}, {-99.f, -109.f, 10}, {-100.5f, 1200.f, 11}, {-90.f, -100.f, 10}};

    AssetFolder assets(withoutObstacleLooks());
    Scene       scene;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        scene.playAt(10, c.x);
        scene.frame();
        EXPECT_FLOAT_EQ(scene.obstacle.x, c.after);
        EXPECT_EQ(scene.game.speed, c.speedAfter);
        // After a respawn the variant may have changed, so this looks up the sprite of the current
        // look, which must have been moved in the same frame.
        EXPECT_EQ(scene.obstacle.sprites[static_cast<std::size_t>(scene.obstacle.variant)].getPosition(),
                  sf::Vector2f(c.after, 350.f));
    }
}

TEST(ObstacleMotion, FirstRespawnComesOneFrameSoonerAfterEnterThanAfterR)
{
    AssetFolder assets(withoutObstacleLooks());
    Scene       scene;

    scene.press(sf::Keyboard::Enter);
    EXPECT_FLOAT_EQ(scene.obstacle.x, 1190.f);
    // The ENTER frame has already moved it to 1190, leaving 129 advances and the respawn. The R
    // frame only puts it back at 1200, so the full 131 frames follow.
    EXPECT_EQ(framesUntilItComesBack(scene, "ENTER"), 130);

    // End the run by hand, then restart with R
    scene.game.state = GameState::GameOver;
    // Away from the edge on purpose: the count after R holds only if the restart moved the
    // obstacle back to 1200.
    scene.obstacle.x = 300.f;
    const int best   = scene.game.highscore;
    scene.press(sf::Keyboard::R);
    EXPECT_TRUE(restarted(scene, best));
    EXPECT_EQ(framesUntilItComesBack(scene, "R"), 131);
}

TEST(ObstacleMotion, StandsStillOnTheGameOverScreenWhereTheCollisionFrameLeftIt)
{
    AssetFolder assets;
    Scene       scene;
    scene.press(sf::Keyboard::Enter);
    // Counted after the ENTER frame. The hero's hitbox ends at 185, so the obstacle measured at
    // 190 still misses, and the next frame measures 180 and hits.
    ASSERT_EQ(framesUntilStateChanges(scene), 102);
    ASSERT_EQ(scene.game.state, GameState::GameOver);
    // Measured at 180, the hit still lets it take its step
    EXPECT_FLOAT_EQ(scene.obstacle.x, 170.f);
    scene.frames(20);
    EXPECT_FLOAT_EQ(scene.obstacle.x, 170.f);
    EXPECT_EQ(scene.obstacle.sprites[static_cast<std::size_t>(scene.obstacle.variant)].getPosition(),
              sf::Vector2f(170.f, 350.f));
}

namespace
{
// Two kinds of row turn a hitbox inside out. A 25 pixel wide image is 5 on screen, less 10 gives
// -5, so at x 188 it covers 183 to 188 and reaches the hero's edge at 185. Missing hero images
// give -15 by -15, covering x 135 to 150 and the 15 pixels above heroY.
struct Touch
{
    const char*  name;
    sf::Vector2u obstacleImage; // the same for all three looks
    bool         heroImages;    // false: every pose image missing
    float        heroY;
    float        obstacleX;
    bool         collides;
};

// Hero hitbox with the standard images: x 150 to 185, y (heroY - 100) to (heroY - 15).
// Obstacle of 300 by 250: picture 60 by 50, hitbox x to x + 50, y 300 to 350.
const Touch touches[] = {
    {"right edge on left edge", {300, 250}, true, 350.f, 185.f, false},
    {"overlap of one pixel at the hero's right", {300, 250}, true, 350.f, 184.f, true},
    {"left edge on right edge", {300, 250}, true, 350.f, 100.f, false},
    {"overlap of one pixel at the hero's left", {300, 250}, true, 350.f, 101.f, true},
    {"bottom on top", {300, 250}, true, 315.f, 150.f, false},
    {"overlap of one pixel at the hero's bottom", {300, 250}, true, 316.f, 150.f, true},
    {"corner on corner", {300, 250}, true, 315.f, 185.f, false},
    {"deep overlap", {300, 250}, true, 350.f, 140.f, true},
    {"far apart", {300, 250}, true, 350.f, 600.f, false},
    {"narrow image turned over onto the hero", {25, 250}, true, 350.f, 188.f, true},
    {"narrow image turned over short of the hero", {25, 250}, true, 350.f, 195.f, false},
    {"missing hero images: a square left of the feet", {300, 250}, false, 350.f, 101.f, true},
    {"missing hero images: edge to edge", {300, 250}, false, 350.f, 150.f, false},
    {"missing hero images: above the obstacle", {300, 250}, false, 300.f, 101.f, false},
    {"obstacle of zero height", {300, 0}, true, 350.f, 150.f, false},
};

// GoogleTest finds this through the type's namespace and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const Touch& touch, std::ostream* os)
{
    *os << touch.name;
}
} // namespace

class ObstacleTouch : public testing::TestWithParam<Touch>
{
};

TEST_P(ObstacleTouch, HitboxesCollideOnlyWithAPositiveOverlapOnBothAxes)
{
    const Touch& c      = GetParam();
    // A height of zero selects missing images, whose sprites have no size at all; the width in
    // that row is not used.
    ImageSizes   images = c.obstacleImage.y == 0 ? withoutObstacleLooks() : withObstacleLooks(c.obstacleImage);
    if (!c.heroImages)
        for (const char* pose : Hero::imageFiles)
            images.erase(pose);
    AssetFolder assets(images);
    Scene       scene;

    scene.playAt(10, c.obstacleX);
    scene.hero.y = c.heroY;
    // The hitbox is measured from the sprite, so moving y alone would leave the hero measured at
    // its old height in the one frame this test runs.
    scene.hero.sprites[Hero::Standing].setPosition(scene.hero.x, c.heroY);
    scene.frame();
    EXPECT_EQ(scene.game.state == GameState::GameOver, c.collides)
        << "hero " << scene.hero.hitbox.left << "," << scene.hero.hitbox.top << " " << scene.hero.hitbox.width << "x"
        << scene.hero.hitbox.height << ", obstacle " << scene.obstacle.hitbox.left << "," << scene.obstacle.hitbox.top
        << " " << scene.obstacle.hitbox.width << "x" << scene.obstacle.hitbox.height;
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ObstacleTouch,
                         testing::ValuesIn(touches),
                         [](const testing::TestParamInfo<Touch>& info)
                         {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must stay distinct after the replacement. The cast
                             // matters because isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ObstacleMotion, HitboxMeasuresWhereTheObstacleWasLastDrawnNotWhereItMovesTo)
{
    AssetFolder assets;
    Scene       scene;
    scene.playAt(10, 500.f);
    scene.frame();
    // The first frame measures at 500 and then steps to 490; the second frame's hitbox catches up
    // with that step. The picture is 60 wide, less 10.
    EXPECT_EQ(scene.obstacle.hitbox, sf::FloatRect(500.f, 300.f, 50.f, 50.f));
    EXPECT_FLOAT_EQ(scene.obstacle.x, 490.f);
    scene.frame();
    EXPECT_EQ(scene.obstacle.hitbox, sf::FloatRect(490.f, 300.f, 50.f, 50.f));
}
