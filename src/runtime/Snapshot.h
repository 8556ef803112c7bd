#pragma once

#include "runtime/Program.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ostravel::runtime {

// The mutable state of a running program: the clock, the random generator and,
// for every window created so far, its visibility, its controls' fields and its
// timers' countdowns. What a window's build() sets once and nothing changes
// afterwards (captions of buttons, colours, pictures, handlers) is not kept.
//
// Restoring puts the program back exactly as it was when saved. Windows
// created after the save are emptied and forgotten, so showing one builds it
// afresh. A snapshot belongs to the program that saved it.
class Program::Snapshot {
private:
    friend class Program;

    struct ControlState {
        Twips left = 0;
        Twips top = 0;
        Twips width = 0;
        Twips height = 0;
        bool visible = true;
        bool enabled = true;  // buttons only
        std::string caption;  // labels only
    };

    struct TimerState {
        Millis interval = 0;
        Millis due = 0;
        int phase = 0;  // Timer::Phase
        bool enabledAtStart = false;
    };

    struct WindowState {
        bool visible = false;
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
    std::vector<TimerState> timers;
};

}  // namespace ostravel::runtime
