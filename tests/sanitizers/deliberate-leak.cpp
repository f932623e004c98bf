// Leaks a block on purpose after the GL driver has been loaded and used: the sanitizer build runs it to show that
// whatever is suppressed of the system's libraries, a leak of the project's own is still reported
#include <SFML/Graphics/Texture.hpp>

namespace
{
[[gnu::noinline]] int* leakOnPurpose()
{
    return new int[10]{};
}
} // namespace

int main()
{
    sf::Texture texture;
    if (!texture.create(4, 4))
        return 2;
    int* leaked = leakOnPurpose();
    return leaked[0];
}
