#include "Hero.hpp"

#include <iostream>
#include <string>

Hero::Hero(float x, float y) : x(x), y(y)
{
    for (std::size_t i = 0; i < textures.size(); ++i)
    {
        if (!textures[i].loadFromFile(std::string("./Assets/") + imageFiles[i]))
            std::cerr << "Error loading texture '" << imageFiles[i] << "'";
    }

    for (std::size_t i = 0; i < sprites.size(); ++i)
        setUpSceneSprite(sprites[i], textures[i], {x, y});
}

void setUpSceneSprite(sf::Sprite& sprite, const sf::Texture& texture, sf::Vector2f position)
{
    // The sprite takes its texture rectangle from the size of the texture as loaded
    sprite = sf::Sprite(texture);
    // The origin is in unscaled image pixels, so the height is read before the scale is set
    const float imageHeight = sprite.getGlobalBounds().height;
    sprite.setScale({Hero::spriteScale, Hero::spriteScale});
    sprite.setOrigin({0.f, imageHeight});
    sprite.setPosition(position);
}
