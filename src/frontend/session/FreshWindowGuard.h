#pragma once

#include "runtime/Units.h"

#include <unordered_map>

namespace ostravel::runtime {
class Window;
}

namespace ostravel::frontend {

// A window that has just come up ignores clicks for a moment (the desktop's
// double-click interval): the second click of a double-click on the title's
// level "1" would otherwise land on LEVEL1's Quit, which lies under it, and
// end the game.
class FreshWindowGuard {
public:
    explicit FreshWindowGuard(runtime::Millis interval) : interval_(interval) {}

    void setInterval(runtime::Millis interval) { interval_ = interval; }

    // Remembers when a window was first seen shown; later showings change nothing.
    void noteShown(const runtime::Window& window, runtime::Millis wallNow) { shownAt_.try_emplace(&window, wallNow); }

    // The window went back to never shown (a seek): its next showing is a first again.
    void forget(const runtime::Window& window) { shownAt_.erase(&window); }

    bool allowsClickOn(const runtime::Window& window, runtime::Millis wallNow) const
    {
        const auto found = shownAt_.find(&window);
        return found == shownAt_.end() || wallNow - found->second >= interval_;
    }

private:
    runtime::Millis interval_;
    std::unordered_map<const runtime::Window*, runtime::Millis> shownAt_;
};

}  // namespace ostravel::frontend
