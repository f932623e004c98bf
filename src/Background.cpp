#include "Background.hpp"

#include "Assets.hpp"

Background::Background()
{
    loadTexture(texture, imageFile);

    // The rectangle is set by the first scroll, which always comes before the first draw
    sprite.setTexture(texture, false);
}
