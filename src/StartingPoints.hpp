#pragma once

#include "Game.hpp"
#include "Hero.hpp"
#include "Obstacle.hpp"

////////////////////////////////////////////////////////////
/// The hero and the obstacle where the program builds them,
/// from the controller's constants. The program and its tests
/// both build them here, so that the points are written once.
/// Returned in place (C++17): neither is ever copied or moved.
////////////////////////////////////////////////////////////

/// The hero with its left edge at heroX and its feet on the ground line
Hero heroAtStart(const Game& game);

/// The first obstacle, at the window's right edge on the ground line
Obstacle obstacleAtStart(const Game& game);
