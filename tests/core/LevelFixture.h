#pragma once

// A game started on one level, for tests that set up positions by hand and
// watch what the next ticks do with them.

#include "level/LevelScreen.h"
#include "screens/Game.h"

#include <cstdint>
#include <string>

namespace ostravel::level::tests {

class LevelFixture {
public:
    explicit LevelFixture(int level, std::uint64_t seed = 0) : game(seed)
    {
        game.start();
        runtime::Window& title = game.title();
        game.program().click(title, *title.findButton("Command" + std::to_string(level)));
        screen = &game.level(level);
    }

    runtime::Program& program() { return game.program(); }
    void runTo(runtime::Millis t) { program().advanceTo(t); }
    runtime::Millis refereeInterval() const { return screen->profile().timers.referee.interval; }
    // Runs up to and including the referee's next tick.
    void runToNextRefereeTick()
    {
        const runtime::Millis pace = refereeInterval();
        runTo((program().now() / pace + 1) * pace);
    }
    void click(runtime::Button* button) { program().click(*screen, *button); }

    screens::Game game;
    level::LevelScreen* screen = nullptr;
};

}  // namespace ostravel::level::tests
