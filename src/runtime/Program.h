#pragma once

#include "runtime/Clock.h"
#include "runtime/Random.h"
#include "runtime/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace ostravel::runtime {

// The running program: its windows, the virtual clock and the random
// generator. Every event reaches the game through here, one at a time.
class Program {
public:
    explicit Program(std::uint64_t seed = 0);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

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
    // A whole number from 0 to limit - 1, as random() * limit in double.
    std::int64_t randomBelow(std::int64_t limit) { return random_.below(limit); }

    // Windows that have been created, in creation order.
    const std::vector<Window*>& createdWindows() const { return created_; }
    const std::vector<Window*>& declaredWindows() const { return declared_; }

    // Everything that can change while the program runs, so that a run can be
    // tried ahead and taken back, or jumped to (Snapshot.h).
    class Snapshot;
    Snapshot save() const;
    // Puts the program back as it was when `snapshot` was saved, here or on
    // another program built the same way (the same windows declared in the
    // same order). Windows created since, or in another order, go back to
    // never having been shown: hidden, in the layout their first showing
    // built, their timers off the clock; showing one again starts it as that
    // first showing did. Windows created by then and not here are created
    // first, as showing them would.
    void restore(const Snapshot& snapshot);

private:
    struct Layout;

    // What the first showing of a window does, but making it visible.
    void create(Window& window);
    // Takes back the window created last.
    void uncreateLast();
    const Layout& firstLayoutOf(const Window& window) const;

    Clock clock_;
    Random random_;
    std::vector<Window*> declared_;
    std::vector<Window*> created_;
    // Each window's state as its first showing built it, by window.
    std::vector<std::pair<const Window*, std::unique_ptr<Layout>>> firstLayouts_;
    std::vector<std::pair<ListenerId, std::function<void()>>> endedListeners_;
    ListenerId nextListener_ = 0;
};

}  // namespace ostravel::runtime
