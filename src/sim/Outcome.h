#pragma once

#include "screens/Game.h"

namespace ostravel::sim {

enum class Outcome { Undecided, Won, Lost };

const char* outcomeName(Outcome outcome);

// Won once the level's next screen has been shown; lost once "GAME OVER"
// shows or the hero is hidden; undecided until then.
Outcome judge(screens::Game& game, int level);

// Hits taken so far on a level: the energy gone from the bar over a hit's cost.
int hitsTaken(screens::Game& game, int level);

}  // namespace ostravel::sim
