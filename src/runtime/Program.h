#pragma once

#include "runtime/Clock.h"
#include "runtime/Random.h"
#include "runtime/Window.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace ostravel::runtime {

// The running program: its windows, the virtual clock and the random
// generator. Every event reaches the game through here, one at a time.
class Program {
public:
    explicit Program(std::uint64_t seed = 0) : random_(seed) {}

    // Makes a window known by name; it is built on its first showing.
    void declare(Window& window) { declared_.push_back(&window); }
    Window* find(std::string_view name) const;

    // The first showing builds the window and starts its initial timers.
    void show(Window& window);
    void hide(Window& window);

    // Closes every window and stops: no handler runs afterwards.
    void end();
    bool ended() const { return clock_.stopped(); }
    // Each listener is called once when the program ends, in the order they
    // were added. The id takes it off again, for one that goes first.
    using ListenerId = std::uint64_t;
    ListenerId addEndedListener(std::function<void()> listener);
    void removeEndedListener(ListenerId id);

    // A click on an enabled button of a visible window, at the current time.
    void click(Window& window, Button& button);

    void advanceTo(Millis t) { clock_.advanceTo(t); }
    void advanceUpTo(Millis t) { clock_.advanceUpTo(t); }
    Millis now() const { return clock_.now(); }
    Millis nextDue() const { return clock_.nextDue(); }
    Millis deliveredThrough() const { return clock_.deliveredThrough(); }
    void setTickObserver(Clock::TickObserver* observer) { clock_.setTickObserver(observer); }

    float random() { return random_.next(); }

    // Windows that have been created, in creation order.
    const std::vector<Window*>& createdWindows() const { return created_; }
    const std::vector<Window*>& declaredWindows() const { return declared_; }

    // Everything that can change while the program runs, so that a run can be
    // tried ahead and taken back (Snapshot.h).
    class Snapshot;
    Snapshot save() const;
    void restore(const Snapshot& snapshot);

private:
    Clock clock_;
    Random random_;
    std::vector<Window*> declared_;
    std::vector<Window*> created_;
    std::vector<std::pair<ListenerId, std::function<void()>>> endedListeners_;
    ListenerId nextListener_ = 0;
};

}  // namespace ostravel::runtime
