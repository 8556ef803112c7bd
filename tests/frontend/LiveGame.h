#pragma once

#include "frontend/DriverPorts.h"
#include "frontend/FrameDriver.h"
#include "screens/Game.h"
#include "support/FakeWakeTimer.h"

#include <gtest/gtest.h>

#include <string>

namespace ostravel::frontend::tests {

// The whole game behind a frame driver, on a wall clock the test moves: what
// a front end does, without a toolkit. Virtual time 0 is wall time 0.
struct LiveGame {
    explicit LiveGame(std::uint64_t seed) : game(seed), driver(game.program(), clock, timer, {})
    {
        game.start();
        driver.start();
    }

    // Frames every `period` ms of wall time up to `until`, each when asked for.
    void runUntil(runtime::Millis until, runtime::Millis period = FrameDriver::kDefaultFramePeriod)
    {
        while (timer.pending && *timer.pending <= until && !game.program().ended()) {
            wall = std::max(wall, *timer.pending);
            driver.wake();
            if (driver.wantsToThink())
                driver.think(period);
        }
        wall = std::max(wall, until);
    }

    // The player clicks at wall time `at`.
    void clickAt(runtime::Millis at, const std::string& window, const std::string& button)
    {
        runUntil(at);
        runtime::Window* shown = game.program().find(window);
        ASSERT_NE(shown, nullptr) << window;
        runtime::Button* pressed = shown->findButton(button);
        ASSERT_NE(pressed, nullptr) << window << ' ' << button;
        driver.click(*shown, *pressed);
    }

    runtime::Millis wall = 0;
    FunctionWallClock clock{[this] { return wall; }};
    support::FakeWakeTimer timer;
    screens::Game game;
    FrameDriver driver;
};

}  // namespace ostravel::frontend::tests
