#pragma once

#include <SFML/Graphics.hpp>

////////////////////////////////////////////////////////////
/// The game's art and fonts, read once at start-up from the
/// folder Assets/ of the working directory. A file that does
/// not load is reported on the error stream, without a line
/// break, and leaves its texture or font empty.
////////////////////////////////////////////////////////////

/// Loads texture from the image file
void loadTexture(sf::Texture& texture, const char* file);

/// Loads font from the TrueType file name.ttf
void loadFont(sf::Font& font, const char* name);

/// Makes sprite show all of texture at a fifth of its size, bottom-left corner at position
void setUpSceneSprite(sf::Sprite& sprite, const sf::Texture& texture, sf::Vector2f position);
