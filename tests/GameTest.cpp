/*
 * Checks the game's rules from outside, by running scenes with scripted keys and comparing fields,
 * text strings and rendered pixels with worked-out values. Most tests build an AssetFolder first,
 * then a Scene, start a run with ENTER and either step a known number of frames or wait for the
 * state to change. Several write speed, best or obstacle position directly to reach a rare moment
 * without playing up to it. Much of the checking concerns order within a frame: what is laid out,
 * scored or placed in one frame and takes effect in the next.
 */
#include "Fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace
{
// Where a text of this font and size with this string would have its centre
sf::Vector2f centreOf(const sf::Font& font, unsigned int size, const std::string& string)
{
    // Local bounds need not begin at zero, because glyphs sit some way below and beside the text's
    // origin. Half the width alone would miss the centre, so left and top are added.
    const sf::Text      text(string, font, size);
    const sf::FloatRect b = text.getLocalBounds();
    return {b.left + b.width * 0.5f, b.top + b.height * 0.5f};
}

void expectCentredOn(const sf::Text& text, sf::Vector2f anchor)
{
    // With the origin at the centre of the bounds, the position is where that centre lands. This
    // holds for a string that has not changed since it was laid out, so the score line, which is
    // centred a frame late, is compared through centreOf instead.
    const sf::FloatRect b = text.getLocalBounds();
    EXPECT_FLOAT_EQ(text.getOrigin().x, b.left + b.width * 0.5f) << stringOf(text);
    EXPECT_FLOAT_EQ(text.getOrigin().y, b.top + b.height * 0.5f) << stringOf(text);
    EXPECT_FLOAT_EQ(text.getPosition().x, anchor.x) << stringOf(text);
    EXPECT_FLOAT_EQ(text.getPosition().y, anchor.y) << stringOf(text);
}

bool showsColour(const sf::Image& image, sf::Color colour)
{
    // Looking at one pixel in three each way is enough: the hero covers 50 by 100 pixels and a
    // standard obstacle 60 by 50, so neither can slip between the samples.
    for (unsigned int x = 0; x < image.getSize().x; x += 3)
        for (unsigned int y = 0; y < image.getSize().y; y += 3)
            if (image.getPixel(x, y) == colour)
                return true;
    return false;
}

// A player who jumps over the first `skill` obstacles of each run and then stops jumping
void playFrame(Scene& scene, int skill)
{
    // With skill 2 the player jumps at scores 0 and 1, and the third obstacle hits at score 2. A
    // run therefore ends with its score equal to the skill.
    if (scene.obstacleComing() && scene.game.score < skill)
        ScriptedKeys::hold(sf::Keyboard::Space);
    scene.frame();
    // Released after one frame, so that the hero does not jump again on landing.
    ScriptedKeys::release(sf::Keyboard::Space);
}

const sf::Vector2f titleAnchor(600.f, 200.f);
const sf::Vector2f promptAnchor(600.f, 250.f);
// A third of the window's height above the middle: 200 - 133.33 gives 66.67.
const sf::Vector2f scoreAnchor(600.f, 200.f - 400.f / 3.f);
} // namespace

// The constants and counters show in what the rules do with them: the jump's course, the hitboxes, the obstacle's
// start and speed, the anchors of the texts and the first score line
TEST(GameSetUp, StartsOnTheWelcomeScreenWithItsTextsAndFonts)
{
    AssetFolder assets;
    // Capturing starts before the Game is built, because loading errors are written during
    // construction. An empty capture means both fonts were found.
    testing::internal::CaptureStderr();
    Game game;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(stringOf(game.titleText), "Welcome to Kovi Jump!");
    EXPECT_EQ(stringOf(game.promptText), "Press ENTER to start and SPACE to jump");
    EXPECT_EQ(stringOf(game.scoreText), "");
    // A text keeps a pointer to its font, so comparing addresses shows that it uses the game's own
    // member and not a copy that could go away.
    EXPECT_EQ(game.titleText.getFont(), &game.titleFont);
    EXPECT_EQ(game.promptText.getFont(), &game.bodyFont);
    EXPECT_EQ(game.scoreText.getFont(), &game.bodyFont);
    EXPECT_EQ(game.titleText.getCharacterSize(), 50u);
    EXPECT_EQ(game.promptText.getCharacterSize(), 16u);
    EXPECT_EQ(game.scoreText.getCharacterSize(), 16u);
    for (const sf::Text* text : {&game.titleText, &game.promptText, &game.scoreText})
        EXPECT_EQ(text->getFillColor(), sf::Color::Black);
    EXPECT_EQ(game.titleFont.getInfo().family, "Honk");
    EXPECT_EQ(game.bodyFont.getInfo().family, "Roboto");
}

TEST(GameSetUp, MissingFontsAreBothReportedAndTheGameStillRuns)
{
    struct Case
    {
        bool        honk;
        bool        roboto;
        std::string messages;
    };
    const Case cases[] = {
        {false, false, "Error loading font 'Honk-Regular'Error loading font 'Roboto-Regular'"},
        {false, true, "Error loading font 'Honk-Regular'"},
        {true, false, "Error loading font 'Roboto-Regular'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.messages);
        // A new folder for each case, since the case deletes fonts from it. The relative paths
        // below work because the folder is the working directory.
        AssetFolder assets;
        if (!c.honk)
            std::filesystem::remove("Assets/Honk-Regular.ttf");
        if (!c.roboto)
            std::filesystem::remove("Assets/Roboto-Regular.ttf");
        testing::internal::CaptureStderr();
        Scene scene;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.messages);

        // A whole cycle of start, collision and restart has to work with a font missing, not just
        // the loading.
        scene.press(sf::Keyboard::Enter);
        framesUntilStateChanges(scene);
        EXPECT_EQ(scene.game.state, GameState::GameOver);
        scene.press(sf::Keyboard::R);
        EXPECT_EQ(scene.game.state, GameState::Playing);
    }
}

TEST(GameSetUp, EveryAssetMissingGivesThirteenMessagesInLoadingOrderAndTheGameRuns)
{
    // The Assets folder exists but stays empty: no images from the empty table and no fonts.
    AssetFolder assets({}, false);
    testing::internal::CaptureStderr();
    Scene scene;
    // Two fonts, seven hero poses, three obstacle looks and one background make thirteen. The
    // messages follow each other without a line break, so the order of loading is compared too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error loading font 'Honk-Regular'Error loading font 'Roboto-Regular'"
              "Error loading texture 'Kovi.png'Error loading texture 'Kovi_Jump1.png'"
              "Error loading texture 'Kovi_Jump2.png'Error loading texture 'Kovi_Jump3.png'"
              "Error loading texture 'Kovi_Jump4.png'Error loading texture 'Kovi_Cursed.png'"
              "Error loading texture 'Kovi_Angry.png'"
              "Error loading texture 'Pemo1.png'Error loading texture 'Pemo2.png'Error loading texture 'Pemo3.png'"
              "Error loading texture 'background.png'");

    testing::internal::CaptureStderr();
    scene.press(sf::Keyboard::Enter);
    // Without a texture the obstacle has no size to hit with, so the run goes on. Its way of 1300
    // pixels takes about 130 frames at speed 10 and 118 at speed 11, which makes two passes in 300
    // frames, with the third still under way.
    scene.frames(300);
    EXPECT_EQ(scene.game.state, GameState::Playing);
    EXPECT_EQ(scene.game.score, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Nothing shows but white, bar the dot that SFML draws for a line in an empty font
    const sf::Image frame = scene.picture();
    // The two boxes leave out rows 60 to 74, around the score line's anchor at 66.67.
    EXPECT_FALSE(hasDarkPixels(frame, {0, 0, 1200, 60}));
    EXPECT_FALSE(hasDarkPixels(frame, {0, 75, 1200, 325}));
}

TEST(GameStates, OnlyEnterLeavesTheWelcomeScreenAndOnlyRLeavesTheGameOverScreen)
{
    struct Case
    {
        GameState         from;
        sf::Keyboard::Key key;
        GameState         to;
    };
    const Case cases[] = {
        {GameState::Start, sf::Keyboard::Space, GameState::Start},
        {GameState::Start, sf::Keyboard::R, GameState::Start},
        {GameState::Start, sf::Keyboard::Escape, GameState::Start},
        {GameState::Start, sf::Keyboard::Enter, GameState::Playing},
        {GameState::Playing, sf::Keyboard::Enter, GameState::Playing},
        {GameState::Playing, sf::Keyboard::R, GameState::Playing},
        {GameState::GameOver, sf::Keyboard::Enter, GameState::GameOver},
        {GameState::GameOver, sf::Keyboard::Space, GameState::GameOver},
        {GameState::GameOver, sf::Keyboard::Escape, GameState::GameOver},
        {GameState::GameOver, sf::Keyboard::R, GameState::Playing},
    };

    AssetFolder assets;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << " key " << c.key);
        Scene scene;
        // Each state is reached as a player would reach it: ENTER starts the run, and standing
        // still until the first hit ends it.
        if (c.from != GameState::Start)
            scene.press(sf::Keyboard::Enter);
        if (c.from == GameState::GameOver)
            framesUntilStateChanges(scene);
        ASSERT_EQ(scene.game.state, c.from);
        // Twenty frames show that a held key does not act later either. They are also few enough
        // for a run to survive: at 10 pixels a frame the obstacle is still about 1000 pixels from
        // the left.
        scene.press(c.key, 20);
        EXPECT_EQ(scene.game.state, c.to);
    }
}

TEST(GameStates, EnterRunsTheFirstFrameOfTheRunAtOnce)
{
    AssetFolder assets;
    Scene       scene;
    // Frames on the welcome screen must not move the obstacle, or the run would start with it part
    // of the way in.
    scene.frames(5);
    EXPECT_FLOAT_EQ(scene.obstacle.x, 1200.f);

    scene.press(sf::Keyboard::Enter);
    EXPECT_EQ(scene.game.state, GameState::Playing);
    // The same frame that sees ENTER also moves the scene by the start speed, the obstacle to the
    // left by 10 and the scenery by 10.
    EXPECT_FLOAT_EQ(scene.obstacle.x, 1190.f);
    EXPECT_EQ(scene.background.offset, 10u);
    EXPECT_EQ(scene.game.score, 0);
    EXPECT_EQ(scene.game.highscore, 0);
    EXPECT_EQ(stringOf(scene.game.scoreText), "Score: 0 Highscore: 0");

    // Held on, ENTER starts nothing more
    scene.press(sf::Keyboard::Enter, 10);
    EXPECT_FLOAT_EQ(scene.obstacle.x, 1090.f);
}

TEST(GameTexts, WelcomeAndGameOverLinesAreCentredOnTheirAnchorsFromTheirFirstFrame)
{
    AssetFolder assets;
    Scene       scene;
    scene.frame();
    expectCentredOn(scene.game.titleText, titleAnchor);
    expectCentredOn(scene.game.promptText, promptAnchor);
    sf::Image frame = scene.picture();
    // The boxes lie around the title's and the prompt's anchors, while the two empty strips above
    // and below show that no other text is on the screen, the score line included.
    EXPECT_TRUE(hasDarkPixels(frame, {590, 190, 20, 20}));
    EXPECT_TRUE(hasDarkPixels(frame, {560, 245, 80, 10}));
    EXPECT_FALSE(hasDarkPixels(frame, {0, 0, 1200, 150}));
    EXPECT_FALSE(hasDarkPixels(frame, {0, 270, 1200, 130}));
    // The welcome screen hides hero and obstacle, although both already exist in the scene.
    EXPECT_FALSE(showsColour(frame, heroColour));
    EXPECT_FALSE(showsColour(frame, obstacleColour));

    scene.press(sf::Keyboard::Enter);
    framesUntilStateChanges(scene);
    ASSERT_EQ(scene.game.state, GameState::GameOver);
    EXPECT_EQ(stringOf(scene.game.titleText), "GAME OVER");
    EXPECT_EQ(stringOf(scene.game.promptText), "Press R to try again");
    expectCentredOn(scene.game.titleText, titleAnchor);
    expectCentredOn(scene.game.promptText, promptAnchor);
    frame = scene.picture();
    EXPECT_TRUE(hasDarkPixels(frame, {590, 190, 20, 20}));
    EXPECT_TRUE(hasDarkPixels(frame, {560, 245, 80, 10}));
    // This box surrounds the score line's anchor, as the line stays visible after the run has
    // ended.
    EXPECT_TRUE(hasDarkPixels(frame, {540, 60, 120, 14}));

    // A second game over writes the same lines; the welcome never comes back
    scene.press(sf::Keyboard::R);
    EXPECT_EQ(stringOf(scene.game.titleText), "GAME OVER");
    framesUntilStateChanges(scene);
    EXPECT_EQ(scene.game.state, GameState::GameOver);
    EXPECT_EQ(stringOf(scene.game.titleText), "GAME OVER");
    EXPECT_EQ(stringOf(scene.game.promptText), "Press R to try again");
}

TEST(GameTexts, ScoreLineIsCentredOneFrameLate)
{
    AssetFolder assets;
    Scene       scene;
    const Game& game = scene.game;

    // The first frame of the run lays the line out while it is still empty
    scene.press(sf::Keyboard::Enter);
    // An empty string has empty bounds, so its centre and with it the origin is (0, 0). The string
    // is written later in the same frame.
    EXPECT_EQ(game.scoreText.getOrigin(), sf::Vector2f(0.f, 0.f));
    EXPECT_FLOAT_EQ(game.scoreText.getPosition().x, scoreAnchor.x);
    EXPECT_FLOAT_EQ(game.scoreText.getPosition().y, scoreAnchor.y);
    EXPECT_FLOAT_EQ(game.scoreText.getPosition().y, 66.66667f);

    scene.frame();
    EXPECT_EQ(game.scoreText.getOrigin(), centreOf(game.bodyFont, 16, "Score: 0 Highscore: 0"));

    // A score gaining a digit is drawn once with the old line's centring
    scene.game.speed     = 18;
    scene.game.highscore = 99;
    scene.obstacle.x     = 600.f;
    // Two frames are needed, the first to write the new line and the second to centre it. The
    // obstacle only gets from 600 to 564, well clear of the hero.
    scene.frames(2);
    EXPECT_EQ(stringOf(game.scoreText), "Score: 8 Highscore: 99");
    // An obstacle at -100 comes back in the next frame and raises the speed from 19 to 20. The
    // score goes from 8 to 10, and the line becomes one digit longer.
    scene.obstacle.x = -100.f;
    scene.game.speed = 19;
    scene.frame();
    EXPECT_EQ(stringOf(game.scoreText), "Score: 10 Highscore: 99");
    EXPECT_EQ(game.scoreText.getOrigin(), centreOf(game.bodyFont, 16, "Score: 8 Highscore: 99"));
    scene.frame();
    EXPECT_EQ(game.scoreText.getOrigin(), centreOf(game.bodyFont, 16, "Score: 10 Highscore: 99"));
}

TEST(GameScore, LineShowsScoreAndBestInItsOwnWords)
{
    struct Case
    {
        int         speed;
        int         highscore;
        std::string line;
    };
    // The score is the speed less the start speed of 10, so 1244 gives 1234. Speed 5 gives -5,
    // which shows that the score is not held at zero.
    const Case  cases[] = {{10, 0, "Score: 0 Highscore: 0"},
                           {15, 7, "Score: 5 Highscore: 7"},
                           {1244, 2000, "Score: 1234 Highscore: 2000"},
                           {5, 0, "Score: -5 Highscore: 0"}};
    AssetFolder assets;
    Game        game;
    for (const Case& c : cases)
    {
        game.speed     = c.speed;
        game.highscore = c.highscore;
        // Called directly on a Game without a scene, so nothing but the fields set above decides
        // the line.
        game.refreshScoreText();
        EXPECT_EQ(stringOf(game.scoreText), c.line);
        EXPECT_EQ(game.score, c.speed - 10);
    }
}

TEST(GameScore, NewBestOnlyWhenStrictlyGreaterAndNeverClearedByTheLine)
{
    struct Case
    {
        int  score;
        int  highscore;
        bool before;
        bool after;
    };
    // The second row is a tie, which is no new best. The fifth starts with the flag set and a
    // score below the best: the flag has to stay, as the line only ever raises it.
    const Case  cases[] = {{0, 0, false, false},
                           {5, 5, false, false},
                           {4, 5, false, false},
                           {6, 5, false, true},
                           {4, 5, true, true},
                           {1, 0, false, true}};
    AssetFolder assets;
    Game        game;
    for (const Case& c : cases)
    {
        game.speed        = 10 + c.score;
        game.highscore    = c.highscore;
        game.newHighscore = c.before;
        game.refreshScoreText();
        EXPECT_EQ(game.newHighscore, c.after) << c.score << " over " << c.highscore;
        // Writing the line marks a new best but leaves the stored one alone; a later frame takes
        // it over.
        EXPECT_EQ(game.highscore, c.highscore);
    }
}

TEST(GameScore, BestFollowsTheScoreOneFrameBehind)
{
    AssetFolder assets;
    Scene       scene;
    scene.press(sf::Keyboard::Enter);
    scene.game.highscore = 5;
    scene.game.speed     = 15;
    // The obstacle comes back in the next frame, so speed 15 becomes 16 and the score 6 passes the
    // best of 5. That frame still shows the old best and sets the flag; the frame after it stores
    // and shows 6.
    scene.obstacle.x     = -100.f;
    scene.frame();
    EXPECT_EQ(stringOf(scene.game.scoreText), "Score: 6 Highscore: 5");
    EXPECT_TRUE(scene.game.newHighscore);
    EXPECT_EQ(scene.game.highscore, 5);
    scene.frame();
    EXPECT_EQ(stringOf(scene.game.scoreText), "Score: 6 Highscore: 6");
    EXPECT_EQ(scene.game.highscore, 6);
}

TEST(GameDraw, EachStateDrawsItsLayersInOrder)
{
    AssetFolder assets;
    Scene       scene;
    scene.press(sf::Keyboard::Enter);
    scene.frame();

    // The hero over the obstacle, the score line over the scenery
    scene.obstacle.x = 160.f;
    scene.frame();
    sf::Image frame = scene.picture();
    // The hero spans columns 150 to 199 and the obstacle 150 to 209. Column 175 is covered by both
    // and has to show the hero, while 205 shows the obstacle alone.
    EXPECT_EQ(pixel(frame, 175, 320), heroColour);
    EXPECT_EQ(pixel(frame, 205, 320), obstacleColour);
    // Screen column 205 shows the image column that lies the offset further on. After three frames
    // at speed 10 the offset is 30, so this is column 235 with the colour (75, 41, 200).
    EXPECT_EQ(pixel(frame, 205, 200), backgroundColour(scene.background.offset + 205));
    EXPECT_TRUE(hasDarkPixels(frame, {540, 60, 120, 14}));
    // This box holds both the title and the prompt, neither of which may be drawn during a run.
    EXPECT_FALSE(hasDarkPixels(frame, {400, 150, 400, 120}));

    // The collision: texts over the frozen scene
    scene.frame();
    ASSERT_EQ(scene.game.state, GameState::GameOver);
    frame = scene.picture();
    EXPECT_EQ(pixel(frame, 175, 320), heroColour);
    EXPECT_TRUE(hasDarkPixels(frame, {590, 190, 20, 20}));
    EXPECT_TRUE(hasDarkPixels(frame, {540, 60, 120, 14}));

    // Frozen: the same picture a while later
    ScriptedKeys::hold(sf::Keyboard::Space);
    scene.frames(30);
    const sf::Image later = scene.picture();
    // Compares the raw pixels, four bytes each, so even a one-pixel change in the frozen scene, or
    // a hero who answers to SPACE, would fail.
    EXPECT_TRUE(
        std::equal(frame.getPixelsPtr(), frame.getPixelsPtr() + std::size_t{1200} * 400 * 4, later.getPixelsPtr()));
}

TEST(GameRestart, RHeldAsTheRunEndsRestartsInThatFrameAndTheGameOverScreenIsNeverDrawn)
{
    AssetFolder assets;
    Scene       scene;
    scene.press(sf::Keyboard::Enter);
    scene.game.highscore = 3;
    ScriptedKeys::hold(sf::Keyboard::R);
    // The state is Playing before and after this frame, so waiting for a state change would miss
    // the collision. The title turning into GAME OVER is the trace it leaves.
    const int frames = framesUntil(
        scene,
        "collision",
        [&]
        {
            return stringOf(scene.game.titleText) == "GAME OVER" || scene.game.state != GameState::Playing;
        },
        300);
    ASSERT_EQ(scene.game.state, GameState::Playing) << "after " << frames << " frames with R held";
    ASSERT_EQ(stringOf(scene.game.titleText), "GAME OVER");
    EXPECT_TRUE(restarted(scene, 3));
    const sf::Image frame = scene.picture();
    // The title holds the game-over string, yet the picture must not show it.
    EXPECT_FALSE(hasDarkPixels(frame, {400, 150, 400, 120}));
}

TEST(GameRestart, ROfOneFrameStartsARunThatGoesOnFromTheRightEdge)
{
    struct Case
    {
        const char* name;
        ImageSizes  images;
        bool        corner;        // the run ends at speed 13 as the obstacle comes back at the right
        bool        jumping;       // SPACE held all along, so that the hit comes in mid-air
        int         framesBeforeR; // on the game-over screen
    };
    // Images appear at a fifth of their size: the tower of 300 by 1750 stands 350 pixels high, too
    // tall to jump over, and 1600 wide becomes 320.
    const Case cases[] = {
        {"a hit on the ground, R in the next frame", standardImages(), false, false, 0},
        {"a hit on the ground, R a second later", standardImages(), false, false, 60},
        {"a hit in mid-air against a tower", withObstacleLooks({300, 1750}), false, true, 5},
        {"a hit by an obstacle 320 wide as it comes back", withObstacleLooks({1600, 250}), true, false, 0},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AssetFolder assets(c.images);
        Scene       scene;
        scene.press(sf::Keyboard::Enter);
        if (c.corner)
            scene.playAt(13, -100.f);
        if (c.jumping)
            ScriptedKeys::hold(sf::Keyboard::Space);
        framesUntilStateChanges(scene);
        // SPACE has to be let go before the restart, or the new run would open with a jump instead
        // of a standing hero.
        ScriptedKeys::releaseAll();
        ASSERT_EQ(scene.game.state, GameState::GameOver);
        if (c.jumping)
        {
            // The y axis points down, so a value below 350 means that the hero is above the
            // ground.
            ASSERT_LT(scene.hero.y, 350.f) << "the hit came on the ground";
        }
        scene.frames(c.framesBeforeR);

        // Read just before R, so the check compares with whatever this run left, in each of the
        // four cases.
        const int best = scene.game.highscore;
        scene.press(sf::Keyboard::R);
        ASSERT_TRUE(restarted(scene, best));
        // A sprite left at the place of the old collision would end the new run within its first
        // frames. After 61 frames at speed 10 the obstacle is at 590, still short of the hero, so
        // an end in this stretch is never a fair hit.
        for (int f = 1; f <= 61; ++f)
        {
            scene.frame();
            ASSERT_EQ(scene.game.state, GameState::Playing)
                << "the run that R started ended in frame " << f << " after R";
            ASSERT_FLOAT_EQ(scene.obstacle.x, 1200.f - 10.f * static_cast<float>(f)) << f << " frames after R";
        }
    }
}

TEST(GameRestart, KeepsTheBestTheLookAndTheSceneryThroughAnyNumberOfRestarts)
{
    AssetFolder assets;
    Scene       scene;
    scene.press(sf::Keyboard::Enter);
    // Speed 14 stands for four passed obstacles, so the run ends with 4 as the best. The later
    // runs end at score 0 and cannot change it.
    scene.game.speed = 14;
    framesUntilStateChanges(scene);
    ASSERT_EQ(scene.game.state, GameState::GameOver);
    EXPECT_EQ(scene.game.highscore, 4);

    for (int look = 0; look < Obstacle::variantCount; ++look)
    {
        SCOPED_TRACE(look);
        // Chosen on the game-over screen, so that R can be seen to keep the look rather than pick
        // another.
        scene.obstacle.variant     = look;
        const std::uint32_t offset = scene.background.offset;

        scene.press(sf::Keyboard::R);
        EXPECT_TRUE(restarted(scene, 4));
        EXPECT_EQ(scene.obstacle.variant, look);
        EXPECT_EQ(scene.background.offset, offset);

        // The scenery goes on from where it stood, at the speed of a new run
        scene.frame();
        EXPECT_EQ(scene.background.offset, offset + 10);
        framesUntilStateChanges(scene);
        ASSERT_EQ(scene.game.state, GameState::GameOver);
    }
}

TEST(GameCorner, AnObstacleThatEndsTheRunAsItComesBackShowsItsPointButTheBestNeverTakesIt)
{
    struct Case
    {
        int         highscore; // before the run, which has passed 3 obstacles
        bool        passesTheBest;
        std::string line;
    };
    // The run ends with 4 points in both cases, which passes a best of 3 but not one of 5.
    const Case cases[] = {{3, true, "Score: 4 Highscore: 3"}, {5, false, "Score: 4 Highscore: 5"}};

    // 320 pixels wide on screen: it can still touch the hero with its left edge at -100
    AssetFolder assets(withObstacleLooks({1600, 250}));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Scene scene;
        scene.press(sf::Keyboard::Enter);
        scene.game.highscore = c.highscore;
        // Speed 13 means three points so far. The next frame both finds the hit and brings the
        // obstacle back, the one moment when a run can end and score together.
        scene.playAt(13, -100.f);
        const std::uint32_t offset = scene.background.offset;

        // The run ends, and the obstacle comes back all the same: the speed grows and the scenery takes it
        scene.frame();
        ASSERT_EQ(scene.game.state, GameState::GameOver);
        EXPECT_FLOAT_EQ(scene.obstacle.x, 1200.f);
        EXPECT_EQ(scene.game.speed, 14) << "the obstacle that came back as the run ended did not raise the speed";
        // The scenery moves by 14 and not 13, so the speed is raised before the scenery uses it.
        EXPECT_EQ(scene.background.offset, offset + 14) << "the scenery did not move at the raised speed";
        EXPECT_EQ(stringOf(scene.game.scoreText), c.line) << "the line does not show the point of that obstacle";
        // Cursed in this frame in both cases, even when the point passes the best, since the pose
        // reacts to the flag one frame later.
        EXPECT_EQ(scene.hero.pose, Hero::Cursed);
        EXPECT_EQ(scene.game.newHighscore, c.passesTheBest);

        // From the next frame on the pose tells whether that point passed the best, which never takes it
        for (int f = 0; f < 3; ++f)
        {
            scene.frame();
            EXPECT_EQ(scene.hero.pose, c.passesTheBest ? Hero::Angry : Hero::Cursed);
            EXPECT_EQ(scene.game.highscore, c.highscore);
            EXPECT_EQ(scene.background.offset, offset + 14);
            EXPECT_EQ(stringOf(scene.game.scoreText), c.line);
        }
        scene.press(sf::Keyboard::R);
        EXPECT_TRUE(restarted(scene, c.highscore));
        scene.frame();
        // Fourteen from the frame that ended the run and ten from the first frame after the
        // restart; neither the game-over screen nor the frame of R moves the scenery.
        EXPECT_EQ(scene.background.offset, offset + 24);
        EXPECT_EQ(scene.game.highscore, c.highscore);
    }
}

TEST(GameRun, TwoRunsTheSecondBeatingTheFirst)
{
    AssetFolder              assets;
    Scene                    scene;
    std::vector<std::string> lines;
    const auto               noteLine = [&]
    {
        const std::string line = stringOf(scene.game.scoreText);
        // Keeps a line only when it differs from the last one, so hundreds of frames shrink to the
        // sequence of changes compared at the end.
        if (lines.empty() || lines.back() != line)
            lines.push_back(line);
    };

    int        jumps   = 0;
    const auto playRun = [&](int skill, const char* run)
    {
        // If the run never ends, the text completes the message as: after 3000 frames still no end
        // of the first run: no obstacle touched the hero.
        framesUntil(
            scene,
            std::string("end of the ") + run + " run: no obstacle touched the hero",
            [&]
            {
                return scene.game.state != GameState::Playing;
            },
            3000,
            [&]
            {
                const bool wasOnGround = scene.hero.canJump;
                playFrame(scene, skill);
                // A jump is counted in the frame where the hero passes from the ground to rising,
                // so the rest of its flight adds nothing.
                if (wasOnGround && scene.hero.rising)
                    ++jumps;
                noteLine();
            });
        // A fatal failure leaves only this lambda, which is why the calls below are wrapped in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(scene.game.state, GameState::GameOver);
    };

    scene.frame();
    EXPECT_EQ(scene.game.state, GameState::Start);
    scene.press(sf::Keyboard::Enter);
    ASSERT_NO_FATAL_FAILURE(playRun(2, "first"));
    EXPECT_EQ(jumps, 2);
    EXPECT_EQ(scene.game.score, 2);
    // Two points beat the initial best of 0, so the pose is Angry; the third run only ties and
    // ends Cursed.
    EXPECT_EQ(scene.hero.pose, Hero::Angry);
    scene.frames(5);
    EXPECT_EQ(scene.game.highscore, 2);
    EXPECT_EQ(stringOf(scene.game.scoreText), "Score: 2 Highscore: 2");

    scene.press(sf::Keyboard::R);
    // The frame of R runs outside playRun, so its line is noted here.
    noteLine();
    ASSERT_NO_FATAL_FAILURE(playRun(3, "second"));
    EXPECT_EQ(scene.game.score, 3);
    EXPECT_EQ(scene.hero.pose, Hero::Angry);
    scene.frames(5);
    EXPECT_EQ(scene.game.highscore, 3);

    // A third run that only equals the best is no new best
    scene.press(sf::Keyboard::R);
    ASSERT_NO_FATAL_FAILURE(playRun(3, "third"));
    EXPECT_EQ(scene.game.score, 3);
    EXPECT_EQ(scene.hero.pose, Hero::Cursed);
    EXPECT_EQ(scene.game.highscore, 3);

    // Each point that raises the best gives two lines, such as 1 over 0 and then 1 over 1, because
    // the best follows a frame later. A point that only reaches the best gives one, so the three
    // runs leave five, five and four lines.
    const std::vector<std::string> expected = {"Score: 0 Highscore: 0",
                                               "Score: 1 Highscore: 0",
                                               "Score: 1 Highscore: 1",
                                               "Score: 2 Highscore: 1",
                                               "Score: 2 Highscore: 2",
                                               "Score: 0 Highscore: 2",
                                               "Score: 1 Highscore: 2",
                                               "Score: 2 Highscore: 2",
                                               "Score: 3 Highscore: 2",
                                               "Score: 3 Highscore: 3",
                                               "Score: 0 Highscore: 3",
                                               "Score: 1 Highscore: 3",
                                               "Score: 2 Highscore: 3",
                                               "Score: 3 Highscore: 3"};
    EXPECT_EQ(lines, expected);
}
