#pragma once

#include <SFML/Graphics.hpp>

#include <array>
#include <cstdint>

////////////////////////////////////////////////////////////
/// The player's character: seven pose images on one spot at
/// the left, and the state of its jump. Game moves it.
////////////////////////////////////////////////////////////
class Hero
{
public:
    enum Pose : std::int32_t
    {
        Standing,
        Jump1, // rising, low
        Jump2, // rising, high
        Jump3, // falling, high
        Jump4, // falling, low
        Cursed,
        Angry,
        PoseCount
    };

    static constexpr float hitboxInset = 15.f; // cut off the hitbox's right and bottom edges

    static constexpr std::array<const char*, PoseCount> imageFiles = {"Kovi.png",
                                                                      "Kovi_Jump1.png",
                                                                      "Kovi_Jump2.png",
                                                                      "Kovi_Jump3.png",
                                                                      "Kovi_Jump4.png",
                                                                      "Kovi_Cursed.png",
                                                                      "Kovi_Angry.png"};

    /// Loads the pose images and stands the hero with its feet's left end at (x, y)
    Hero(float x, float y);

    // The sprites point at this hero's own textures, so a copy would draw from the original's
    Hero(const Hero&)            = delete;
    Hero& operator=(const Hero&) = delete;

    std::array<sf::Texture, PoseCount> textures;
    std::int32_t                       pose{Standing};
    std::array<sf::Sprite, PoseCount>  sprites;
    float                              x{}; // left edge of the drawn pose
    float                              y{}; // bottom edge of the drawn pose: the feet
    sf::FloatRect                      hitbox;
    bool                               rising{};
    bool                               falling{};
    bool                               canJump{true};
};
