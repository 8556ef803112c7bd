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
// Restoring puts the program back exactly as it was when saved. Windows
// created after the save are emptied and forgotten, so showing one builds it
// afresh. A snapshot belongs to the program that saved it.
class Program::Snapshot {
public:
    using ControlState = std::variant<Box::State, Button::State, Label::State>;

private:
    friend class Program;

    struct WindowState {
        Window::State own;
        std::size_t firstControl = 0;  // into controls
        std::size_t firstTimer = 0;    // into timers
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

}  // namespace ostravel::runtime
