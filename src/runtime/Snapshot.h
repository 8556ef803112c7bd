#pragma once

#include "runtime/Program.h"

#include <cstddef>
#include <variant>
#include <vector>

namespace ostravel::runtime {

// The mutable state of a running program: the clock, the random generator and,
// for every window created so far, the whole state of the window, of each of
// its controls and of each of its timers (their `State` values), so that a
// field added to one of those is saved and restored with the rest.
//
// Restoring puts the program back exactly as it was when saved (Program::
// restore). Windows are known by their place among the declared ones, so a
// snapshot also restores on another program built the same way: a game's
// state worked out on a copy of it can be put on the game on the screen.
// Two snapshots are equal when the programs were in the same state.
class Program::Snapshot {
public:
    using ControlState = std::variant<Box::State, Button::State, Label::State>;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;

private:
    friend class Program;

    // A control's whole state as the variant of its kind, and back: a control
    // of a window built the same way has the same kind in the same place.
    static ControlState stateOf(const Control& control);
    static void setStateOf(Control& control, const ControlState& state);

    struct WindowState {
        std::size_t declared = 0;  // its place in Program::declaredWindows()
        Window::State own;
        std::size_t firstControl = 0;  // into controls
        std::size_t firstTimer = 0;    // into timers

        friend bool operator==(const WindowState&, const WindowState&) = default;
    };

    Millis now = 0;
    Millis nextDue = 0;
    bool stopped = false;
    Millis deliveredThrough = -1;
    std::size_t clockTimerCount = 0;
    Random random;
    std::vector<WindowState> windows;  // one per created window, in creation order
    std::vector<ControlState> controls;
    std::vector<Timer::State> timers;
};

// One window's state as its first showing built it, timers not yet started:
// what a window taken back to never shown returns to.
struct Program::Layout {
    Window::State own;
    std::vector<Snapshot::ControlState> controls;
    std::vector<Timer::State> timers;
};

}  // namespace ostravel::runtime
