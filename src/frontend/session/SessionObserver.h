#pragma once

namespace ostravel::frontend {

// What a session tells those who follow its play without driving it (the
// theatre): a narrow view of each step, in the step's own order.
class SessionObserver {
public:
    virtual ~SessionObserver() = default;

    // A click is about to reach the program, the clock at its millisecond:
    // the player's, or a timed input's (`scripted`).
    virtual void clickComing(bool scripted) { (void)scripted; }
    // A step is over and the view shows it.
    virtual void stepped() {}
    // Spare-time thinking is over; nothing shown changed.
    virtual void thought() {}
};

}  // namespace ostravel::frontend
