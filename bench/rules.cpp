// The rules alone: Game::update in each state and Game::draw into an off-screen target, with the heap
// allocations each makes. Every benchmark arranges the scene it needs, so they may run in any order.

#include "Scene.hpp"
#include "SourceTree.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

namespace
{
std::atomic<long> allocations{0};

void* allocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Every new in the process goes through here, the C++ library's and SFML's included
void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t& /* tag */) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& /* tag */) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t /* size */) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t /* size */) noexcept
{
    std::free(p);
}

namespace
{
Scene& newScene()
{
    findAssets();
    // Lives until the process ends, as the game's objects do; the looks as a player gets them, by the calendar
    return *new Scene(&calendarSeconds);
}

// One scene that never leaves the welcome screen, so that its texts stay the welcome screen's
Scene& welcomeScene()
{
    static Scene& instance = newScene();
    return instance;
}

Scene& playScene()
{
    static Scene& instance = newScene();
    return instance;
}

// Heap allocations per iteration, from the count when the timed loop began
class AllocationCount
{
public:
    AllocationCount() : m_start(allocations.load())
    {
    }

    void report(benchmark::State& state, const char* name = "allocs") const
    {
        const double count   = static_cast<double>(allocations.load() - m_start);
        state.counters[name] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
    }

private:
    long m_start;
};

// Out of the hero's reach, so that the run goes on for as long as the benchmark wants
void keepObstacleAway(Scene& s)
{
    s.placeObstacle(static_cast<float>(s.game.width));
}

// Drawn on the hero in the last frame, which is what a collision is judged on
void putObstacleOnHero(Scene& s)
{
    s.placeObstacle(s.hero.x);
}

// One frame as the program shows it
void frame(Scene& s)
{
    s.frame();
    s.present();
}

// The game over screen is reached the way a player reaches it, so that it shows its own texts
void arrange(Scene& s, GameState state)
{
    ScriptedKeys::releaseAll();
    s.standHeroOnGround();
    keepObstacleAway(s);
    s.game.state = state == GameState::Start ? GameState::Start : GameState::Playing;
    frame(s);
    if (state == GameState::GameOver)
    {
        putObstacleOnHero(s);
        frame(s);
    }
}

void updateStart(benchmark::State& state)
{
    Scene& s = welcomeScene();
    arrange(s, GameState::Start);
    const AllocationCount count;
    for ([[maybe_unused]] auto _ : state)
        s.game.update(s.obstacle, s.hero, s.background);
    count.report(state);
}

void updatePlayingOnGround(benchmark::State& state)
{
    Scene& s = playScene();
    arrange(s, GameState::Playing);
    const AllocationCount count;
    for ([[maybe_unused]] auto _ : state)
    {
        keepObstacleAway(s);
        s.game.update(s.obstacle, s.hero, s.background);
    }
    count.report(state);
}

void updatePlayingMidJump(benchmark::State& state)
{
    Scene& s = playScene();
    arrange(s, GameState::Playing);
    const float           midway = static_cast<float>(s.game.groundY + s.game.apexY) * 0.5f;
    const AllocationCount count;
    for ([[maybe_unused]] auto _ : state)
    {
        keepObstacleAway(s);
        s.hero.y       = midway;
        s.hero.rising  = true;
        s.hero.canJump = false;
        s.game.update(s.obstacle, s.hero, s.background);
    }
    count.report(state);
}

void updateGameOver(benchmark::State& state)
{
    Scene& s = playScene();
    arrange(s, GameState::GameOver);
    const AllocationCount count;
    for ([[maybe_unused]] auto _ : state)
        s.game.update(s.obstacle, s.hero, s.background);
    count.report(state);
}

// The frames that change the state are set up anew each time; only the update itself is timed. The first of
// them may be dearer than the rest (a text's glyphs are rendered once), the average is over all.
template<typename Setup>
void timeOneUpdate(benchmark::State& state, Scene& s, Setup setup)
{
    long allocationsInUpdates = 0;
    for ([[maybe_unused]] auto _ : state)
    {
        setup();
        const long                                  before = allocations.load();
        const std::chrono::steady_clock::time_point start  = std::chrono::steady_clock::now();
        s.game.update(s.obstacle, s.hero, s.background);
        const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now();
        allocationsInUpdates += allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocationsInUpdates), benchmark::Counter::kAvgIterations);
}

// Only fields are set between these updates: a frame drawn in between would take a million times longer
void updateEnteringPlay(benchmark::State& state)
{
    Scene& s = welcomeScene();
    arrange(s, GameState::Start);
    ScriptedKeys::hold(sf::Keyboard::Enter);
    timeOneUpdate(state,
                  s,
                  [&]
                  {
                      s.game.state = GameState::Start;
                      keepObstacleAway(s);
                  });
}

void updateCollision(benchmark::State& state)
{
    Scene& s = playScene();
    arrange(s, GameState::GameOver);
    timeOneUpdate(state,
                  s,
                  [&]
                  {
                      s.game.state = GameState::Playing;
                      s.standHeroOnGround();
                      putObstacleOnHero(s);
                  });
}

// The first game over of a program sets its texts for the first time and renders their new glyphs
void updateFirstCollision(benchmark::State& state)
{
    findAssets();
    const auto s = std::make_unique<Scene>(&calendarSeconds);
    arrange(*s, GameState::Playing);
    timeOneUpdate(state,
                  *s,
                  [&]
                  {
                      putObstacleOnHero(*s);
                  });
}

void updateRestart(benchmark::State& state)
{
    Scene& s = playScene();
    arrange(s, GameState::GameOver);
    ScriptedKeys::hold(sf::Keyboard::R);
    timeOneUpdate(state,
                  s,
                  [&]
                  {
                      s.game.state = GameState::GameOver;
                  });
}

// A whole off-screen frame's drawing: clear, the state's drawables, display
void draw(benchmark::State& state, GameState gameState)
{
    Scene& s = gameState == GameState::Start ? welcomeScene() : playScene();
    arrange(s, gameState);
    const AllocationCount count;
    for ([[maybe_unused]] auto _ : state)
    {
        s.target.clear(sf::Color::White);
        s.game.draw(s.target, s.background, s.obstacle, s.hero);
        s.present();
    }
    count.report(state);
}

// The same frame drawn straight from SFML: what Game::draw cannot go below
void drawFloor(benchmark::State& state)
{
    Scene& s = playScene();
    arrange(s, GameState::Playing);
    const AllocationCount count;
    for ([[maybe_unused]] auto _ : state)
    {
        s.target.clear(sf::Color::White);
        s.target.draw(s.background.sprite);
        s.target.draw(s.obstacle.sprites[static_cast<std::size_t>(s.obstacle.variant)]);
        s.target.draw(s.hero.sprites[static_cast<std::size_t>(s.hero.pose)]);
        s.target.draw(s.game.scoreText);
        s.present();
    }
    count.report(state);
}
} // namespace

BENCHMARK(updateStart)->Name("update/Start");
BENCHMARK(updatePlayingOnGround)->Name("update/PlayingOnGround");
BENCHMARK(updatePlayingMidJump)->Name("update/PlayingMidJump");
BENCHMARK(updateGameOver)->Name("update/GameOver");
BENCHMARK(updateEnteringPlay)->Name("update/StartToPlaying")->UseManualTime();
BENCHMARK(updateCollision)->Name("update/PlayingToGameOver")->UseManualTime();
BENCHMARK(updateFirstCollision)->Name("update/FirstPlayingToGameOver")->UseManualTime()->Iterations(1);
BENCHMARK(updateRestart)->Name("update/GameOverToPlaying")->UseManualTime();
// The GL driver draws on threads of its own, so the CPU figure is the whole process's
BENCHMARK_CAPTURE(draw, Start, GameState::Start)->Name("draw/Start")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(draw, Playing, GameState::Playing)->Name("draw/Playing")->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(draw, GameOver, GameState::GameOver)->Name("draw/GameOver")->MeasureProcessCPUTime();
BENCHMARK(drawFloor)->Name("draw/PlayingFloor")->MeasureProcessCPUTime();

BENCHMARK_MAIN();
