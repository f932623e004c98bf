// Cost as play goes on: a scripted run, off screen, measured at score 0 and again once the score has passed
// 100, round after round so that a drifting machine load weighs on both alike. The hero jumps all the time;
// the script keeps the obstacle out of reach while it measures, and in between sends it past the respawn line
// at once, so that the rules count it as passed. A round ends with a collision and R, back to score 0.
//
//   kovi-play [FRAMES [ROUNDS]]   frames measured at each score, 300 unless given; 3 rounds unless given
//
// Prints one line per measure: CPU time of all the process's threads per frame, and the resident size.

#include "Platform.hpp"
#include "Scene.hpp"
#include "SourceTree.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace
{
double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void holdOnly(sf::Keyboard::Key key)
{
    ScriptedKeys::releaseAll();
    ScriptedKeys::hold(key);
}

// One frame as the program shows it
void frame(Scene& s)
{
    s.frame();
    s.present();
}

void keepObstacleAway(Scene& s, long frames)
{
    for (long i = 0; i < frames; ++i)
    {
        s.placeObstacle(static_cast<float>(s.game.width));
        frame(s);
    }
}

bool measure(Scene& s, long frames)
{
    const double start = cpuSeconds();
    keepObstacleAway(s, frames);
    const double perFrame = (cpuSeconds() - start) / static_cast<double>(frames);
    std::printf("score=%d frames=%ld cpu_us_per_frame=%.1f rss_kb=%ld\n",
                s.game.score,
                frames,
                perFrame * 1e6,
                residentInUseKiB());
    return s.game.state == GameState::Playing;
}

// Passes obstacles until the score is past 100, one a frame, each sent past the respawn line at once; what went
// wrong, if anything
const char* passOneHundred(Scene& s)
{
    for (int f = 0; s.game.score <= 100; ++f)
    {
        if (f == 1000)
            return "the score did not pass 100 in 1000 frames: an obstacle at x = -100 never came back";
        s.obstacle.x = Obstacle::respawnX;
        frame(s);
        if (s.game.state != GameState::Playing)
            return "the run ended while obstacles were sent past the hero";
    }
    return nullptr;
}

// Back on the ground, the obstacle drawn on the hero, which is what the next frame judges, then R; what went wrong,
// if anything
const char* collideAndRestart(Scene& s)
{
    ScriptedKeys::releaseAll();
    for (int f = 0; !s.hero.canJump; ++f)
    {
        if (f == 100)
            return "the hero did not land in 100 frames";
        keepObstacleAway(s, 1);
    }
    s.placeObstacle(s.hero.x);
    frame(s);
    if (s.game.state != GameState::GameOver)
        return "the obstacle drawn on the hero ended no run";
    holdOnly(sf::Keyboard::R);
    frame(s);
    holdOnly(sf::Keyboard::Space);
    return s.game.state == GameState::Playing ? nullptr : "R started no run";
}

// A round, measured at score 0 and past 100; what went wrong, if anything
const char* playRound(Scene& s, long frames)
{
    if (!measure(s, frames))
        return "the run ended while the obstacle was kept away";
    if (const char* problem = passOneHundred(s))
        return problem;
    if (!measure(s, frames))
        return "the run ended while the obstacle was kept away";
    return collideAndRestart(s);
}
} // namespace

int main(int argc, char* argv[])
{
    const long frames = argc > 1 ? std::atol(argv[1]) : 300;
    const long rounds = argc > 2 ? std::atol(argv[2]) : 3;
    if (frames <= 0 || rounds <= 0)
        return 2;

    findAssets();
    // The looks as a player gets them, by the calendar
    Scene s(&calendarSeconds);

    holdOnly(sf::Keyboard::Enter);
    frame(s);
    if (s.game.state != GameState::Playing)
    {
        std::fprintf(stderr, "kovi-play: ENTER started no run\n");
        return 1;
    }
    holdOnly(sf::Keyboard::Space);
    // The GL driver compiles its shaders on the first frames
    keepObstacleAway(s, 60);

    for (long r = 0; r < rounds; ++r)
    {
        if (const char* problem = playRound(s, frames))
        {
            std::fprintf(stderr, "kovi-play: round %ld: %s\n", r + 1, problem);
            return 1;
        }
    }
    return 0;
}
