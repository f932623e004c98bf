#pragma once

#include <SFML/Graphics.hpp>

#include <array>
#include <cstdint>
#include <ctime>

////////////////////////////////////////////////////////////
/// The one hazard of a run, in one of three looks. It slides
/// in from the right and comes back once it is far enough past
/// the left edge. Game moves it.
////////////////////////////////////////////////////////////
class Obstacle
{
public:
    static constexpr std::int32_t variantCount = 3;
    static constexpr float        hitboxInset  = 10.f;   // cut off the hitbox's right edge
    static constexpr float        respawnX     = -100.f; // at or left of this x it comes back at the right

    static constexpr std::array<const char*, variantCount> imageFiles = {"Pemo1.png", "Pemo2.png", "Pemo3.png"};

    /// Loads the three looks, stands the obstacle at (x, y) and picks a look at random
    Obstacle(float x, float y);

    // The sprites point at this obstacle's own textures, so a copy would draw from the original's
    Obstacle(const Obstacle&)            = delete;
    Obstacle& operator=(const Obstacle&) = delete;

    std::array<sf::Texture, variantCount> textures;
    std::int32_t                          variant{};
    std::array<sf::Sprite, variantCount>  sprites;
    float                                 x{}; // left edge
    float                                 y{}; // bottom edge, on the ground line
    sf::FloatRect                         hitbox;
};

/// The calendar time in whole seconds, from which the looks are picked
std::time_t calendarSeconds();

/// Picks a look at random, the generator seeded anew from the calendar time in whole seconds
std::int32_t randomVariant(std::time_t seconds);
