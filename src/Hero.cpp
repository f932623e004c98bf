/*
 * Textures load before any sprite is set up, because each sprite takes its rectangle and
 * bottom-left origin from the loaded image.
 */
#include "Hero.hpp"

#include "Assets.hpp"

Hero::Hero(float x, float y) : x(x), y(y)
{
    for (std::size_t i = 0; i < textures.size(); ++i)
        loadTexture(textures[i], imageFiles[i]);

    for (std::size_t i = 0; i < sprites.size(); ++i)
        setUpSceneSprite(sprites[i], textures[i], {x, y});
}
