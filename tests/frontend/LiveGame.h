#pragma once

#include "frontend/session/DriverPorts.h"
#include "frontend/session/FrameDriver.h"
#include "screens/Game.h"
#include "sim/ScriptPlayer.h"
#include "support/FakeWakeTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ostravel::frontend::tests {

// The whole game behind a frame driver, on a wall clock the test moves: what
// a front end does, without a toolkit. Virtual time 0 is wall time 0. It
// listens to the driver as a session does: it keeps what the lines print and
// ends the program at an end line.
struct LiveGame final : FrameDriver::Listener {
    explicit LiveGame(std::uint64_t seed) : game(seed), driver(game.program(), clock, timer, this)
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

    void stepped(bool) override { ++advances; }
    void clickComing(runtime::Window& window, runtime::Button& button, bool scripted) override
    {
        if (onClick)
            onClick(window, button, scripted);
    }
    void linePlayed(const sim::ScriptEvent& line, bool again) override
    {
        if (!again)
            printed += sim::printedBy(game, line);
    }
    void endLine() override
    {
        ++endLines;
        game.program().end();
    }

    runtime::Millis wall = 0;
    FunctionWallClock clock{[this] { return wall; }};
    support::FakeWakeTimer timer;
    screens::Game game;
    std::function<void(runtime::Window&, runtime::Button&, bool scripted)> onClick;
    std::string printed;
    int endLines = 0;
    int advances = 0;
    FrameDriver driver;
};

}  // namespace ostravel::frontend::tests
