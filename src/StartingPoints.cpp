/*
 * Turns the controller's integer constants into the float positions that the two constructors
 * take.
 */
#include "StartingPoints.hpp"

Hero heroAtStart(const Game& game)
{
    return Hero(static_cast<float>(game.heroX), static_cast<float>(game.groundY));
}

Obstacle obstacleAtStart(const Game& game)
{
    return Obstacle(static_cast<float>(game.width), static_cast<float>(game.groundY));
}
