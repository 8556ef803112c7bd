#pragma once

#include "runtime/Units.h"
#include "screens/Game.h"
#include "sim/Outcome.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ostravel::sim {

// How long the autoplayer plays a level unless told otherwise: two minutes
// of game time.
inline constexpr runtime::Millis kAutoplayLimit = 120000;

struct AutoplayOptions {
    int level = 1;  // 1 to 7
    std::uint64_t seed = 0;
    runtime::Millis limit = kAutoplayLimit;
};

struct AutoplayClick {
    runtime::Millis time = 0;
    std::string window;
    std::string button;
};

struct LevelResult {
    Outcome outcome = Outcome::Undecided;
    runtime::Millis time = 0;  // when the outcome was decided, or the limit
    int hits = 0;
    std::vector<AutoplayClick> clicks;  // every click made, the level choice first
};
using AutoplayResult = LevelResult;

// Plays a level that has just been shown, from the game's current time until
// it is decided or `limit` ms have passed. Writes the dump lines every second
// of game time to `dumps`, when given.
LevelResult playLevel(screens::Game& game, int level, runtime::Millis limit, std::ostream* dumps);

// Plays one level from the title screen as a person could: it looks at the
// screen every 50 ms at most and clicks at most one button in that time.
// Writes the dump lines every second and a closing result line to `out`.
AutoplayResult autoplay(const AutoplayOptions& options, std::ostream& out);

}  // namespace ostravel::sim
