#include "Obstacle.hpp"

#include "Hero.hpp"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

Obstacle::Obstacle(float x, float y) : x(x), y(y)
{
    for (std::size_t i = 0; i < textures.size(); ++i)
    {
        if (!textures[i].loadFromFile(std::string("./Assets/") + imageFiles[i]))
            std::cerr << "Error loading texture '" << imageFiles[i] << "'";
    }

    for (std::size_t i = 0; i < sprites.size(); ++i)
        setUpSceneSprite(sprites[i], textures[i], {x, y});

    variant = randomVariant();
}

std::int32_t randomVariant()
{
    // Reseeding before every pick makes all picks within one second alike, which the game accepts
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    return std::rand() % Obstacle::variantCount;
}
