// Cost as play goes on: a scripted run, off screen, measured at score 0 and again once the score has passed
// 100, round after round so that a drifting machine load weighs on both alike. The hero jumps all the time;
// the script keeps the obstacle out of reach while it measures, and in between sends it past the respawn line
// at once, so that the rules count it as passed. A round ends with a collision and R, back to score 0.
//
//   kovi-play [FRAMES [ROUNDS]]   frames measured at each score, 300 unless given; 3 rounds unless given
//
// Prints one line per measure: CPU time of all the process's threads per frame, and the resident size.

#include "Scene.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace
{
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long residentKb()
{
    long          pages    = 0;
    long          resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void hold(sf::Keyboard::Key key)
{
    HeldKeys::down.reset();
    HeldKeys::down.set(static_cast<std::size_t>(key));
}

void keepObstacleAway(Scene& s, long frames)
{
    for (long i = 0; i < frames; ++i)
    {
        s.obstacle.x = static_cast<float>(s.game.width);
        s.frame();
    }
}

bool measure(Scene& s, long frames)
{
    const double start = cpuSeconds();
    keepObstacleAway(s, frames);
    const double perFrame = (cpuSeconds() - start) / static_cast<double>(frames);
    std::printf(
        "score=%d frames=%ld cpu_us_per_frame=%.1f rss_kb=%ld\n", s.game.score, frames, perFrame * 1e6, residentKb());
    return s.game.state == GameState::Playing;
}
} // namespace

int main(int argc, char* argv[])
{
    const long frames = argc > 1 ? std::atol(argv[1]) : 300;
    const long rounds = argc > 2 ? std::atol(argv[2]) : 3;
    if (frames <= 0 || rounds <= 0)
        return 2;

    findAssets();
    Scene s;

    hold(sf::Keyboard::Enter);
    s.frame();
    hold(sf::Keyboard::Space);
    // The GL driver compiles its shaders on the first frames
    keepObstacleAway(s, 60);

    for (long round = 0; round < rounds; ++round)
    {
        if (s.game.state != GameState::Playing || !measure(s, frames))
            return 1;

        while (s.game.score <= 100)
        {
            s.obstacle.x = Obstacle::respawnX;
            s.frame();
            if (s.game.state != GameState::Playing)
                return 1;
        }
        if (!measure(s, frames))
            return 1;

        // Back on the ground, the obstacle drawn on the hero, which is what the next frame judges, then R
        HeldKeys::down.reset();
        while (!s.hero.canJump)
            keepObstacleAway(s, 1);
        s.obstacle.x = s.hero.x;
        s.obstacle.sprites[static_cast<std::size_t>(s.obstacle.variant)].setPosition(s.obstacle.x, s.obstacle.y);
        s.frame();
        hold(sf::Keyboard::R);
        s.frame();
        hold(sf::Keyboard::Space);
    }
    return 0;
}
