#include "Hero.hpp"

#include <iostream>
#include <string>

namespace
{
const std::array<const char*, Hero::PoseCount> poseFiles = {"Kovi.png",
                                                            "Kovi_Jump1.png",
                                                            "Kovi_Jump2.png",
                                                            "Kovi_Jump3.png",
                                                            "Kovi_Jump4.png",
                                                            "Kovi_Cursed.png",
                                                            "Kovi_Angry.png"};
} // namespace

Hero::Hero(float x, float y) : x(x), y(y)
{
    for (std::size_t i = 0; i < textures.size(); ++i)
    {
        if (!textures[i].loadFromFile(std::string("./Assets/") + poseFiles[i]))
            std::cerr << "Error loading texture '" << poseFiles[i] << "'";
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
