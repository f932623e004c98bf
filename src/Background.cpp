#include "Background.hpp"

#include <iostream>
#include <string>

Background::Background()
{
    if (!texture.loadFromFile(std::string("./Assets/") + imageFile))
        std::cerr << "Error loading texture '" << imageFile << "'";

    // The rectangle is set by the first scroll, which always comes before the first draw
    sprite.setTexture(texture, false);
}
