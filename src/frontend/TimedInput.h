#pragma once

#include "runtime/Units.h"

namespace ostravel::frontend {

class FrameDriver;

// Lines that come at set virtual milliseconds rather than from the player: a
// replayed script, the demo player's clicks. The frame driver plays each at
// its own millisecond, however far a frame advances, so that the game on the
// screen runs exactly as the script says.
class TimedInput {
public:
    virtual ~TimedInput() = default;

    // The virtual millisecond of the next line; Clock::kNever when there is none.
    virtual runtime::Millis nextAt() = 0;

    // Plays the next line. The clock has delivered every tick due before its
    // millisecond and none due at it. A click goes through
    // driver.scriptedClickComing() just before it reaches the program.
    virtual void playNext(FrameDriver& driver) = 0;

    // Spare time after a frame, until the wall time `until`, for thinking ahead.
    virtual void think(FrameDriver& driver, runtime::Millis until)
    {
        (void)driver;
        (void)until;
    }
    virtual bool wantsToThink() const { return false; }
};

}  // namespace ostravel::frontend
