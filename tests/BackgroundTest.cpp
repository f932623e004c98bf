/*
 * Checks how the scenery scrolls, wraps, stops and is drawn, by running whole frames of the game
 * against image files made for each test. The asset folder is built before the scene in each case,
 * since the constructors load their images at once. Most tests then compare the background's
 * offset, its texture rectangle or single pixels with values worked out by hand.
 */
#include "Fixture.hpp"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

// Its sprite points at its own texture: a copy would draw from the original's, gone or not
static_assert(!std::is_copy_constructible_v<Background>);
static_assert(!std::is_copy_assignable_v<Background>);

namespace
{
// No obstacle images, so nothing ends a run while the scenery scrolls
ImageSizes withBackgroundWidth(unsigned int width)
{
    ImageSizes images = withoutObstacleLooks();
    // Width 0 stands for no image file at all; otherwise the image is as high as the window.
    if (width == 0)
        images.erase("background.png");
    else
        images["background.png"] = {width, 400};
    return images;
}

std::vector<std::uint32_t> offsetsShown(Scene& scene, int speed, int frames)
{
    // Set directly rather than through ENTER, because starting a run would put the speed back to
    // 10.
    scene.game.state = GameState::Playing;
    scene.game.speed = speed;
    std::vector<std::uint32_t> offsets;
    for (int f = 0; f < frames; ++f)
    {
        scene.frame();
        offsets.push_back(scene.background.offset);
        // Checked in every frame, so the rectangle must follow the offset through each jump back
        // as well.
        EXPECT_EQ(scene.background.sprite.getTextureRect(),
                  sf::IntRect(static_cast<int>(scene.background.offset), 0, 1200, 400));
    }
    return offsets;
}

// The end value is included when a step lands on it: from 11 in steps of 11, the 73rd value is
// 803.
std::vector<std::uint32_t> countUp(std::uint32_t from, std::uint32_t step, std::uint32_t to)
{
    std::vector<std::uint32_t> values;
    for (std::uint32_t v = from; v <= to; v += step)
        values.push_back(v);
    return values;
}
} // namespace

TEST(BackgroundScroll, FirstRunShowsTheImageFromColumnTen)
{
    AssetFolder assets(withBackgroundWidth(2000));
    Scene       scene;
    scene.press(sf::Keyboard::Enter);
    // The frame that starts the run also scrolls, so the offset is already 0 + 10, and window
    // column 1199 shows image column 1209.
    EXPECT_EQ(scene.background.sprite.getTextureRect(), sf::IntRect(10, 0, 1200, 400));
    const sf::Image frame = scene.picture();
    EXPECT_EQ(pixel(frame, 0, 10), backgroundColour(10));
    EXPECT_EQ(pixel(frame, 1199, 390), backgroundColour(1209));
}

TEST(BackgroundScroll, OffsetsRunThroughTheImageAndJumpBackByMultiplesOfTheRepeat)
{
    struct Case
    {
        const char*                name;
        unsigned int               imageWidth;
        int                        speed;
        std::vector<std::uint32_t> offsets;
    };

    // The limit is 1200 - 1200 = 0, so every frame takes the remainder by 800. That changes
    // nothing until the offset is 800, which becomes 0 and then 10.
    std::vector<std::uint32_t> exactly1200 = countUp(10, 10, 800);
    exactly1200.push_back(10);
    exactly1200.push_back(20);
    std::vector<std::uint32_t> limit800Speed10 = countUp(10, 10, 800);
    limit800Speed10.push_back(10);
    // 792 is still below the limit and grows to 803; the next frame gives 803 % 800 + 11 = 14.
    std::vector<std::uint32_t> limit800Speed11 = countUp(11, 11, 803);
    limit800Speed11.push_back(14);
    limit800Speed11.push_back(25);
    // 130 frames bring the obstacle from 1200 to exactly -100. One more would respawn it and raise
    // the speed, and the steps would no longer be 10.
    const std::vector<std::uint32_t> missing = countUp(10, 10, 1300);
    const std::vector<std::uint32_t> narrow  = countUp(10, 10, 1300);

    const Case cases[] = {{"an image exactly as wide as the window", 1200, 10, exactly1200},
                          {"a limit of 800 at speed 10", 2000, 10, limit800Speed10},
                          {"a limit of 800 at speed 11", 2000, 11, limit800Speed11},
                          {"a missing image", 0, 10, missing},
                          {"an image narrower than the window", 700, 10, narrow}};

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AssetFolder assets(withBackgroundWidth(c.imageWidth));
        Scene       scene;
        EXPECT_EQ(offsetsShown(scene, c.speed, static_cast<int>(c.offsets.size())), c.offsets);
    }
}

TEST(BackgroundScroll, AMissingImageWrapsTheLimitToTheTopOfTheRange)
{
    // The limit is 0 - 1200 as an unsigned number: only an offset that has reached it is reduced
    AssetFolder assets(withBackgroundWidth(0));
    Scene       scene;
    // Six below the wrapped limit of 4294966096: the first frame only adds 10, and the second
    // reduces 4294966100 to 500 before adding 10.
    scene.background.offset = 4294966090u;
    EXPECT_EQ(offsetsShown(scene, 10, 2), (std::vector<std::uint32_t>{4294966100u, 4294966100u % 800u + 10u}));
}

TEST(BackgroundScroll, RespawnFrameScrollsAtTheRaisedSpeedWhileTheObstacleWaitsAtTheRightEdge)
{
    AssetFolder assets(withBackgroundWidth(2000));
    Scene       scene;
    // At -100 the obstacle is due to respawn. It moves before the scenery does, so the raised
    // speed of 11 already applies to this frame's scroll.
    scene.playAt(10, -100.f);
    scene.frame();
    EXPECT_FLOAT_EQ(scene.obstacle.x, 1200.f);
    EXPECT_EQ(scene.game.speed, 11);
    EXPECT_EQ(scene.background.offset, 11u);
}

TEST(BackgroundScroll, StandsStillOnTheGameOverScreen)
{
    AssetFolder assets(withBackgroundWidth(2000));
    Scene       scene;
    offsetsShown(scene, 17, 20);
    // 20 frames at 17 pixels, well short of the limit of 800, so no jump back is involved.
    EXPECT_EQ(scene.background.offset, 340u);

    scene.game.state = GameState::GameOver;
    scene.frames(10);
    EXPECT_EQ(scene.background.offset, 340u);
    EXPECT_EQ(scene.background.sprite.getTextureRect(), sf::IntRect(340, 0, 1200, 400));
}

TEST(BackgroundDraw, UnderTheSceneInARunAndNotAtAllOnTheWelcomeScreen)
{
    AssetFolder assets(withBackgroundWidth(2000));
    Scene       scene;
    scene.frame();
    sf::Image frame = scene.picture();
    EXPECT_EQ(pixel(frame, 5, 5), sf::Color::White);
    EXPECT_EQ(pixel(frame, 1195, 395), sf::Color::White);

    scene.press(sf::Keyboard::Enter);
    frame = scene.picture();
    // The run's first frame has scrolled by 10, so window column 5 shows image column 15.
    EXPECT_EQ(pixel(frame, 5, 5), backgroundColour(15));
    // This point is 20 right of the hero's left edge and 50 above its feet, where the hero must
    // cover the scenery.
    EXPECT_EQ(pixel(frame, 170, 300), heroColour);
}

TEST(BackgroundSetUp, MissingImageIsReported)
{
    AssetFolder assets({}, false);
    testing::internal::CaptureStderr();
    Background background;
    // Only the background is built, so its single message, which ends without a line break, is the
    // whole output.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error loading texture 'background.png'");
    // The sprite is tied to the texture even when loading fails, so later frames can still scroll
    // and draw it.
    EXPECT_EQ(background.sprite.getTexture(), &background.texture);
}
