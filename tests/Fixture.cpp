#include "Fixture.hpp"

#include "Platform.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

std::bitset<sf::Keyboard::KeyCount> ScriptedKeys::down;
std::time_t                         ScriptedClock::now{};

sf::Color backgroundColour(unsigned int column)
{
    return sf::Color(static_cast<sf::Uint8>(40 + column % 200), static_cast<sf::Uint8>(40 + (column / 200) % 200), 200);
}

ImageSizes standardImages()
{
    ImageSizes images;
    for (const char* pose : Hero::imageFiles)
        images[pose] = {250, 500};
    for (const char* look : Obstacle::imageFiles)
        images[look] = {300, 250};
    images[Background::imageFile] = {2000, 400};
    return images;
}

ImageSizes withObstacleLooks(sf::Vector2u size)
{
    ImageSizes images = standardImages();
    for (const char* look : Obstacle::imageFiles)
        images[look] = size;
    return images;
}

ImageSizes withoutObstacleLooks()
{
    ImageSizes images = standardImages();
    for (const char* look : Obstacle::imageFiles)
        images.erase(look);
    return images;
}

AssetFolder::AssetFolder(const ImageSizes& images, bool withFonts) : m_previous(std::filesystem::current_path())
{
    path = makeTemporaryFolder("kovi-test-");
    std::filesystem::create_directory(path / "Assets");

    for (const auto& [file, size] : images)
    {
        sf::Image       image;
        const sf::Color fill = file.rfind("Kovi", 0) == 0 ? heroColour : obstacleColour;
        image.create(size.x, size.y, fill);
        if (file == "background.png")
        {
            for (unsigned int x = 0; x < size.x; ++x)
                for (unsigned int y = 0; y < size.y; ++y)
                    image.setPixel(x, y, backgroundColour(x));
        }
        EXPECT_TRUE(image.saveToFile((path / "Assets" / file).string())) << file;
    }

    if (withFonts)
    {
        for (const char* font : {"Honk-Regular.ttf", "Roboto-Regular.ttf"})
            std::filesystem::copy_file(std::filesystem::path(KOVI_SOURCE_DIR) / "Assets" / font,
                                       path / "Assets" / font);
    }

    std::filesystem::current_path(path);
}

AssetFolder::AssetFolder(Art art) : AssetFolder(art == Art::Fixtures ? standardImages() : ImageSizes(), true)
{
    if (art == Art::Game)
    {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KOVI_SOURCE_DIR) / "Assets"))
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), path / "Assets" / entry.path().filename());
    }
}

AssetFolder::~AssetFolder()
{
    std::filesystem::current_path(m_previous);
    std::filesystem::remove_all(path);
}

bool ScriptedKeys::isPressed(sf::Keyboard::Key key)
{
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

Scene::Scene() :
hero(static_cast<float>(game.heroX), static_cast<float>(game.groundY)),
obstacle(static_cast<float>(game.width), static_cast<float>(game.groundY))
{
    ScriptedKeys::releaseAll();
    game.isKeyPressed  = &ScriptedKeys::isPressed;
    game.calendarClock = &ScriptedClock::read;
    EXPECT_TRUE(target.create(game.width, game.height));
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

void Scene::press(sf::Keyboard::Key key, int count)
{
    ScriptedKeys::hold(key);
    frames(count);
    ScriptedKeys::release(key);
}

void Scene::playAt(int speed, float x)
{
    game.state = GameState::Playing;
    game.speed = speed;
    obstacle.x = x;
    obstacle.sprites[static_cast<std::size_t>(obstacle.variant)].setPosition(x, obstacle.y);
}

bool Scene::obstacleComing() const
{
    const float heroRight = hero.hitbox.left + hero.hitbox.width;
    return obstacle.x > heroRight && obstacle.x - heroRight <= 8.f * static_cast<float>(game.speed);
}

int Scene::framesUntilStateChanges(int limit)
{
    const GameState before = game.state;
    int             count  = 0;
    while (game.state == before && count < limit)
    {
        frame();
        ++count;
    }
    return count;
}

sf::Image Scene::picture()
{
    target.display();
    return target.getTexture().copyToImage();
}

std::string stringOf(const sf::Text& text)
{
    return text.getString().toAnsiString();
}

sf::Color pixel(const sf::Image& image, float x, float y)
{
    return image.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
}

bool hasDarkPixels(const sf::Image& image, sf::FloatRect box)
{
    for (int column = 0; column < static_cast<int>(box.width); ++column)
        for (int row = 0; row < static_cast<int>(box.height); ++row)
        {
            const sf::Color c = pixel(image, box.left + static_cast<float>(column), box.top + static_cast<float>(row));
            if (c.r < 80 && c.g < 80 && c.b < 80)
                return true;
        }
    return false;
}

void silenceSfml()
{
    sf::err().rdbuf(nullptr);
}
