#pragma once

#include "runtime/Clock.h"
#include "runtime/Units.h"
#include "screens/Game.h"
#include "sim/LevelPilot.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ostravel::sim {

// The demo chooses its level on the title screen after this long, so that
// the title is seen.
inline constexpr runtime::Millis kDemoChoosesAt = 1500;

// The demo's player. From the title screen it chooses a level, then plays it
// and every level after it at the demo's pace, until the win screen shows.
// It thinks on a game of its own, started with the same seed and given the
// same clicks at the same milliseconds as the game on the screen, which
// therefore runs exactly alike: its thinking never touches the shown game,
// can run ahead of it, and can be cut into slices between frames.
class DemoPilot {
public:
    struct Click {
        std::string window;
        std::string button;
    };

    // Chooses `firstLevel` (1 to 7) on the title screen at `chooseAt`.
    DemoPilot(std::uint64_t seed, int firstLevel, runtime::Millis chooseAt);

    // The virtual millisecond of its next look; kNever once it has nothing
    // more to do (the win screen shows, or a level is lost).
    runtime::Millis nextAt() const { return done_ ? runtime::Clock::kNever : nextLook_; }

    // Some of the thinking for the next look, at most `tries` plans tried.
    // True once the choice is ready.
    bool think(int tries);

    // The click to make at nextAt(), if any, thinking first as much as it
    // still has to; then it moves on to the next look.
    std::optional<Click> decide();

    // The level it is playing; 0 before it has chosen one, or when done.
    int level() const { return done_ ? 0 : level_; }

    // The game it thinks on, standing at its last look.
    screens::Game& game() { return game_; }

private:
    void standAtNextLook();

    screens::Game game_;
    int level_;
    runtime::Millis nextLook_;
    bool chosen_ = false;
    bool done_ = false;
    std::optional<LevelPilot> pilot_;
};

}  // namespace ostravel::sim
