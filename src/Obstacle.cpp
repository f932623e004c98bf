#include "Obstacle.hpp"

#include "Assets.hpp"

#include <cstdlib>

Obstacle::Obstacle(float x, float y) : x(x), y(y)
{
    for (std::size_t i = 0; i < textures.size(); ++i)
        loadTexture(textures[i], imageFiles[i]);

    for (std::size_t i = 0; i < sprites.size(); ++i)
        setUpSceneSprite(sprites[i], textures[i], {x, y});

    variant = randomVariant(calendarSeconds());
}

std::time_t calendarSeconds()
{
    return std::time(nullptr);
}

std::int32_t randomVariant(std::time_t seconds)
{
    // Reseeding before every pick makes all picks within one second alike, which the game accepts
    std::srand(static_cast<unsigned int>(seconds));
    return std::rand() % Obstacle::variantCount;
}
