#pragma once

#include "frontend/session/DriverPorts.h"
#include "frontend/session/Session.h"
#include "frontend/session/SessionView.h"
#include "frontend/theatre/Theatre.h"
#include "runtime/Program.h"
#include "runtime/Window.h"
#include "screens/Game.h"
#include "support/FakeWakeTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ostravel::frontend::tests {

// A view that notes what the session asks of it. Like a toolkit, it has a
// widget for a window's buttons only once it has synced that window: a press
// shown before then is lost.
class FakeView final : public SessionView {
public:
    void adoptWindow(runtime::Window& window) override
    {
        log.push_back("adopt " + window.name());
        adopted.push_back(window.name());
        adoptedWindows_.push_back(&window);
    }
    void windowWithdrawn(runtime::Window& window) override { withdrawn.push_back(window.name()); }
    void syncWindows() override
    {
        ++syncs;
        synced_.insert(adoptedWindows_.begin(), adoptedWindows_.end());
        ++depth_;
        deepest = std::max(deepest, depth_);
        if (onSync)
            onSync();
        --depth_;
    }
    void showPress(const runtime::Window& window, const runtime::Button& button, runtime::Millis duration) override
    {
        const bool hasWidget = synced_.count(&window) != 0;
        log.push_back((hasWidget ? "press " : "lost press ") + window.name() + "." + button.name() + " for " +
                      std::to_string(duration));
    }
    void thinkAfterPaint() override
    {
        thinkAsked = true;
        ++thinkRequests;
    }

    std::vector<std::string> log;        // adoptions and presses, in order
    std::vector<std::string> adopted;    // window names
    std::vector<std::string> withdrawn;  // window names
    int syncs = 0;
    int deepest = 0;  // syncs inside syncs: more than 1 is a step re-entered
    bool thinkAsked = false;
    int thinkRequests = 0;
    std::function<void()> onSync;  // what the view does as it syncs

private:
    int depth_ = 0;
    std::vector<const runtime::Window*> adoptedWindows_;
    std::set<const runtime::Window*> synced_;
};

// The one rig of the front-end tests: a game in a session on the fake view,
// on a wall clock the test moves, its frames whenever the session asks to be
// woken and its thinking after them as the view asks. Virtual time 0 is wall
// time 0.
struct SessionRig {
    explicit SessionRig(std::uint64_t seed = 1, runtime::Millis freshWindowInterval = 0)
        : game(seed), session(game.program(), clock, timer, view, freshWindowInterval)
    {
        game.start();
    }

    runtime::Program& program() { return game.program(); }
    // The session's theatre, attached on first use.
    Theatre& theatre()
    {
        if (theatre_ == nullptr)
            theatre_ = &Theatre::attachTo(session);
        return *theatre_;
    }

    // Wakes the session whenever it asked to be woken, up to `until`, and
    // lets it think after each frame as the view asked; paused, it still
    // thinks after the frame a seek showed.
    void runUntil(runtime::Millis until)
    {
        while (timer.pending && *timer.pending <= until && !program().ended()) {
            wall = std::max(wall, *timer.pending);
            session.wake();
            thinkWhileAsked();
        }
        wall = std::max(wall, until);
        thinkWhileAsked();
    }

    // The player clicks at wall time `at`; whether the click went anywhere.
    bool clickAt(runtime::Millis at, const std::string& window, const std::string& button)
    {
        runUntil(at);
        runtime::Window* shown = program().find(window);
        runtime::Button* target = shown != nullptr ? shown->findButton(button) : nullptr;
        EXPECT_NE(target, nullptr) << window << '.' << button;
        return target != nullptr && session.click(*shown, *target);
    }

    runtime::Millis wall = 0;
    // How far the wall clock moves each time it is read: above 0, every
    // slice of work is short, as on a slow machine.
    runtime::Millis wallStepPerRead = 0;
    FunctionWallClock clock{[this] { return wall += wallStepPerRead; }};
    support::FakeWakeTimer timer;
    FakeView view;
    screens::Game game;
    Session session;

private:
    void thinkWhileAsked()
    {
        while (view.thinkAsked) {
            view.thinkAsked = false;
            session.think();
        }
    }

    Theatre* theatre_ = nullptr;
};

}  // namespace ostravel::frontend::tests
