#pragma once

#include <SFML/Graphics.hpp>

#include <cstdint>

////////////////////////////////////////////////////////////
/// The scenery: a window-sized part of one wide image, which
/// slides through the image while a run goes on. Game moves it.
////////////////////////////////////////////////////////////
class Background
{
public:
    static constexpr std::uint32_t period    = 800; // the image repeats every this many columns
    static constexpr const char*   imageFile = "background.png";

    /// Loads the scenery image
    Background();

    // The sprite points at this background's own texture, so a copy would draw from the original's
    Background(const Background&)            = delete;
    Background& operator=(const Background&) = delete;

    sf::Texture   texture;
    sf::Sprite    sprite;   // drawn at (0, 0) and never moved
    std::uint32_t offset{}; // left edge, in the image, of the part shown
};
