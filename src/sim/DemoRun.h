#pragma once

#include "runtime/Units.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ostravel::sim {

struct DemoWin {
    int level = 0;
    runtime::Millis shownNextAt = 0;  // when the screen after it came up
};

struct DemoRun {
    std::string script;         // the session, as a script that replays it
    std::vector<DemoWin> wins;  // the levels won, in order
};

// How long a demo without windows plays unless told otherwise: fifteen
// minutes of game time.
inline constexpr runtime::Millis kDemoLimit = 900000;

// The demo played without windows, as `ostravel --demo` plays it with the
// same seed: from choosing `firstLevel` until the win screen shows, a level
// is lost or `limit` ms have passed.
DemoRun runDemo(std::uint64_t seed, int firstLevel, runtime::Millis limit);

}  // namespace ostravel::sim
