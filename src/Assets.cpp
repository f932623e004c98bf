#include "Assets.hpp"

#include <iostream>
#include <string>

namespace
{
constexpr const char* folder     = "./Assets/";
constexpr float       sceneScale = 0.2f; // every scene image is drawn at a fifth of its size
} // namespace

void loadTexture(sf::Texture& texture, const char* file)
{
    if (!texture.loadFromFile(std::string(folder) + file))
        std::cerr << "Error loading texture '" << file << "'";
}

void loadFont(sf::Font& font, const char* name)
{
    if (!font.loadFromFile(std::string(folder) + name + ".ttf"))
        std::cerr << "Error loading font '" << name << "'";
}

void setUpSceneSprite(sf::Sprite& sprite, const sf::Texture& texture, sf::Vector2f position)
{
    // The sprite takes its texture rectangle from the size of the texture as loaded
    sprite = sf::Sprite(texture);
    // The origin is in unscaled image pixels, so the height is read before the scale is set
    const float imageHeight = sprite.getGlobalBounds().height;
    sprite.setScale({sceneScale, sceneScale});
    sprite.setOrigin({0.f, imageHeight});
    sprite.setPosition(position);
}
