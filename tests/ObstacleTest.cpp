#include "Fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
ImageSizes withObstacleLooks(sf::Vector2u size)
{
    ImageSizes images = standardImages();
    for (const char* look : {"Pemo1.png", "Pemo2.png", "Pemo3.png"})
        images[look] = size;
    return images;
}

ImageSizes withoutObstacleImages()
{
    ImageSizes images = standardImages();
    for (const char* look : {"Pemo1.png", "Pemo2.png", "Pemo3.png"})
        images.erase(look);
    return images;
}

// A run in progress at the given speed, with the obstacle just placed at x
void startRunAt(Scene& scene, int speed, float x)
{
    scene.game.state = GameState::Playing;
    scene.game.speed = speed;
    scene.obstacle.x = x;
    scene.obstacle.sprites[static_cast<std::size_t>(scene.obstacle.variant)].setPosition(x, scene.obstacle.y);
}
} // namespace

TEST(ObstacleSetUp, ThreeLooksStandAtTheRightEdgeAndOneIsPicked)
{
    ImageSizes images   = standardImages();
    images["Pemo1.png"] = {100, 200};
    images["Pemo2.png"] = {300, 250};
    images["Pemo3.png"] = {500, 150};
    AssetFolder assets(images);
    Obstacle    obstacle(1200.f, 350.f);

    const sf::Vector2f sizes[] = {{20.f, 40.f}, {60.f, 50.f}, {100.f, 30.f}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(obstacle.sprites[i].getGlobalBounds(),
                  sf::FloatRect(1200.f, 350.f - sizes[i].y, sizes[i].x, sizes[i].y));
        EXPECT_EQ(obstacle.sprites[i].getTexture(), &obstacle.textures[i]);
    }
    EXPECT_GE(obstacle.variant, 0);
    EXPECT_LT(obstacle.variant, 3);
    EXPECT_EQ(obstacle.hitbox, sf::FloatRect(0, 0, 0, 0));
}

TEST(ObstacleSetUp, MissingLooksAreReportedInOrderAndNeverTouchTheHero)
{
    AssetFolder assets(withoutObstacleImages());
    testing::internal::CaptureStderr();
    Scene scene;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error loading texture 'Pemo1.png'Error loading texture 'Pemo2.png'Error loading texture 'Pemo3.png'");

    // An unseen obstacle still crosses the screen, passes the hero and scores
    ScriptedKeys::hold(sf::Keyboard::Enter);
    scene.frames(400);
    EXPECT_EQ(scene.game.state, GameState::Playing);
    EXPECT_EQ(scene.obstacle.hitbox.height, 0.f);
    EXPECT_EQ(scene.obstacle.hitbox.width, -10.f);
    EXPECT_EQ(scene.game.score, 3);
}

TEST(ObstacleMotion, CycleLengthsFollowTheSpeed)
{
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

    AssetFolder assets(withoutObstacleImages());
    Scene       scene;
    for (const Cycle& c : table)
    {
        SCOPED_TRACE(c.speed);
        startRunAt(scene, c.speed, 1200.f);
        int   frames = 0;
        float lastX  = 0.f;
        while (scene.game.speed == c.speed && frames < 1000)
        {
            lastX = scene.obstacle.x;
            scene.frame();
            ++frames;
        }
        EXPECT_EQ(frames - 1, c.advances);
        EXPECT_FLOAT_EQ(lastX, c.lastX);
        EXPECT_FLOAT_EQ(scene.obstacle.x, 1200.f);
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(scene.game.speed, c.speed + 1);
    }

    // Every speed in between, one cycle each
    for (int s = 10; s <= 30; ++s)
    {
        SCOPED_TRACE(s);
        startRunAt(scene, s, 1200.f);
        int frames = 0;
        while (scene.game.speed == s && frames < 1000)
        {
            scene.frame();
            ++frames;
        }
        EXPECT_EQ(frames, static_cast<int>(std::ceil(1300.0 / s)) + 1);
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
    const Case cases[] = {{-100.f, 1200.f, 11}, {-99.f, -109.f, 10}, {-100.5f, 1200.f, 11}, {-90.f, -100.f, 10}};

    AssetFolder assets(withoutObstacleImages());
    Scene       scene;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        startRunAt(scene, 10, c.x);
        scene.frame();
        EXPECT_FLOAT_EQ(scene.obstacle.x, c.after);
        EXPECT_EQ(scene.game.speed, c.speedAfter);
        EXPECT_EQ(scene.obstacle.sprites[static_cast<std::size_t>(scene.obstacle.variant)].getPosition(),
                  sf::Vector2f(c.after, 350.f));
    }
}

TEST(ObstacleMotion, FirstRespawnComesOneFrameSoonerAfterEnterThanAfterR)
{
    AssetFolder assets(withoutObstacleImages());
    Scene       scene;

    ScriptedKeys::hold(sf::Keyboard::Enter);
    scene.frame();
    ScriptedKeys::releaseAll();
    EXPECT_FLOAT_EQ(scene.obstacle.x, 1190.f);
    int frames = 0;
    while (scene.game.speed == 10)
    {
        scene.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 130);

    // End the run by hand, then restart with R
    scene.game.state = GameState::GameOver;
    scene.obstacle.x = 300.f;
    ScriptedKeys::hold(sf::Keyboard::R);
    scene.frame();
    ScriptedKeys::releaseAll();
    EXPECT_EQ(scene.game.state, GameState::Playing);
    EXPECT_FLOAT_EQ(scene.obstacle.x, 1200.f);
    EXPECT_EQ(scene.game.speed, 10);
    frames = 0;
    while (scene.game.speed == 10)
    {
        scene.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 131);
}

TEST(ObstacleMotion, KeepsItsLookAcrossARestartAndStandsStillOnTheGameOverScreen)
{
    AssetFolder assets;
    Scene       scene;
    ScriptedKeys::hold(sf::Keyboard::Enter);
    scene.framesUntilStateChanges();
    ScriptedKeys::releaseAll();
    ASSERT_EQ(scene.framesUntilStateChanges(), 102);
    ASSERT_EQ(scene.game.state, GameState::GameOver);
    // Measured at 180, the hit still lets it take its step
    EXPECT_FLOAT_EQ(scene.obstacle.x, 170.f);

    for (int look = 0; look < 3; ++look)
    {
        scene.obstacle.variant = look;
        scene.frames(20);
        EXPECT_FLOAT_EQ(scene.obstacle.x, 170.f);
        ScriptedKeys::hold(sf::Keyboard::R);
        scene.frame();
        ScriptedKeys::releaseAll();
        EXPECT_EQ(scene.obstacle.variant, look);
        EXPECT_FLOAT_EQ(scene.obstacle.x, 1200.f);
        scene.game.state = GameState::GameOver;
        scene.obstacle.x = 170.f;
    }
}

namespace
{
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
    ImageSizes   images = withObstacleLooks(c.obstacleImage);
    if (c.obstacleImage.y == 0)
        images = withoutObstacleImages();
    if (!c.heroImages)
        for (const char* pose :
             {"Kovi", "Kovi_Jump1", "Kovi_Jump2", "Kovi_Jump3", "Kovi_Jump4", "Kovi_Cursed", "Kovi_Angry"})
            images.erase(std::string(pose) + ".png");
    AssetFolder assets(images);
    Scene       scene;

    startRunAt(scene, 10, c.obstacleX);
    scene.hero.y = c.heroY;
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
    startRunAt(scene, 10, 500.f);
    scene.frame();
    EXPECT_EQ(scene.obstacle.hitbox, sf::FloatRect(500.f, 300.f, 50.f, 50.f));
    EXPECT_FLOAT_EQ(scene.obstacle.x, 490.f);
    scene.frame();
    EXPECT_EQ(scene.obstacle.hitbox, sf::FloatRect(490.f, 300.f, 50.f, 50.f));
}
