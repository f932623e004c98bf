// The least any program can spend on a Playing frame of Kovi Jump: the same window, the same textures
// and the same four drawables per frame, and nothing else. The game is measured against it.

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <array>
#include <cstdlib>
#include <iostream>
#include <string>

namespace
{
constexpr unsigned int width   = 1200;
constexpr unsigned int height  = 400;
constexpr float        scale   = 0.2f;
constexpr float        groundY = 350.f;

// The images the build installs, in the order the game loads them
const std::array textureFiles{KOVI_IMAGE_FILES};

std::size_t indexOf(const char* file)
{
    for (std::size_t i = 0; i < textureFiles.size(); ++i)
        if (std::string(textureFiles[i]) == file)
            return i;
    std::cerr << "kovi-floor: the build's images have no " << file << '\n';
    std::exit(1);
}

void standOnGround(sf::Sprite& sprite, const sf::Texture& texture, float x)
{
    sprite.setTexture(texture, true);
    sprite.setOrigin(0.f, static_cast<float>(texture.getSize().y));
    sprite.setScale(scale, scale);
    sprite.setPosition(x, groundY);
}

void printRenderer()
{
    using GetString      = const GLubyte* (*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(sf::Context::getFunction("glGetString"));
    if (getString == nullptr)
        return;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION})
        std::cout << reinterpret_cast<const char*>(getString(name)) << '\n';
}

// A frame budget from the command line (--frames N), so that a test can run it; 0 runs until the window closes
long frameBudget(int argc, char* argv[])
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--frames")
            return std::atol(argv[i + 1]);
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    const bool infoOnly = argc > 1 && std::string(argv[1]) == "--info";
    const long budget   = frameBudget(argc, argv);

    // As the game does: SFML's diagnostics stay out of the output
    sf::err().rdbuf(nullptr);

    // The game loads its fonts before it opens the window; the floor keeps that order
    sf::Font font;
    if (!font.loadFromFile("./Assets/Roboto-Regular.ttf"))
    {
        std::cerr << "kovi-floor: cannot load ./Assets/Roboto-Regular.ttf\n";
        return 1;
    }

    sf::RenderWindow window(sf::VideoMode(width, height, 32), "Kovi Jump", sf::Style::Close);
    window.setFramerateLimit(60);
    if (infoOnly)
    {
        printRenderer();
        return 0;
    }

    std::array<sf::Texture, textureFiles.size()> textures;
    for (std::size_t i = 0; i < textures.size(); ++i)
    {
        if (!textures[i].loadFromFile(std::string("./Assets/") + textureFiles[i]))
        {
            std::cerr << "kovi-floor: cannot load ./Assets/" << textureFiles[i] << '\n';
            return 1;
        }
    }

    const sf::Texture& scenery = textures[indexOf("background.png")];
    sf::Sprite         hero;
    standOnGround(hero, textures[indexOf("Kovi.png")], 150.f);
    sf::Sprite obstacle;
    standOnGround(obstacle, textures[indexOf("Pemo1.png")], static_cast<float>(width));
    sf::Sprite background(scenery);

    sf::Text score("Score: 0 Highscore: 0", font, 16);
    score.setFillColor(sf::Color::Black);
    const sf::FloatRect bounds = score.getLocalBounds();
    score.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
    score.setPosition(width * 0.5f, height * 0.5f - height / 3.f);

    const int imageWidth = static_cast<int>(scenery.getSize().x);
    int       offset     = 0;
    float     obstacleX  = static_cast<float>(width);
    long      frames     = 0;

    sf::Event event;
    while (window.isOpen())
    {
        while (window.pollEvent(event))
        {
            if (event.type == sf::Event::Closed)
                window.close();
        }

        // Something must move, or the driver could skip work a real frame does
        offset = (offset + 10) % (imageWidth - static_cast<int>(width) + 1);
        background.setTextureRect({offset, 0, static_cast<int>(width), static_cast<int>(height)});
        obstacleX = obstacleX <= -100.f ? static_cast<float>(width) : obstacleX - 10.f;
        obstacle.setPosition(obstacleX, groundY);

        window.clear(sf::Color::White);
        window.draw(background);
        window.draw(obstacle);
        window.draw(hero);
        window.draw(score);
        window.display();

        if (++frames == budget)
            window.close();
    }

    std::cout << "frames " << frames << '\n';
    return 0;
}
