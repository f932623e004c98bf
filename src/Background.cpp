#include "Background.hpp"

#include <iostream>

Background::Background()
{
    if (!texture.loadFromFile("./Assets/background.png"))
        std::cerr << "Error loading texture 'background.png'";

    // The rectangle is set by the first scroll, which always comes before the first draw
    sprite.setTexture(texture, false);
}
