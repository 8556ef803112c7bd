#pragma once

#include "frontend/session/DriverPorts.h"
#include "runtime/Clock.h"
#include "runtime/Units.h"
#include "sim/Script.h"

#include <functional>
#include <utility>

namespace ostravel::frontend {

// What a timed input has next: a line, nothing yet, or nothing ever again.
struct NextLine {
    enum class Kind : std::uint8_t { Line, NotYet, Over };

    Kind kind = Kind::Over;
    // A line: the line itself. Nothing yet: `line.time` is the earliest
    // millisecond its next line can fall at.
    sim::ScriptEvent line;
    // A line played before, when a seek went back over it: what it printed
    // is not printed again.
    bool playedBefore = false;

    static NextLine of(const sim::ScriptEvent& line, bool playedBefore = false)
    {
        return {Kind::Line, line, playedBefore};
    }
    static NextLine notYet(runtime::Millis earliest) { return {Kind::NotYet, {.time = earliest}, false}; }
    static NextLine over() { return {}; }
};

// Lines that come at set virtual milliseconds rather than from the player: a
// replayed script, the demo player's clicks. A timed input only says what its
// next line is and when it falls; the frame driver advances the clock to that
// millisecond, however far a frame goes, and plays it there, so that the game
// on the screen runs exactly as the lines say (FrameDriver.h).
class TimedInput {
public:
    virtual ~TimedInput() = default;

    // What comes next. Asked at every wake, so it must be cheap: work that
    // takes time belongs in settle() or think().
    virtual NextLine next() = 0;

    // Moves past the line next() gave, once the driver has played it.
    virtual void pop() = 0;

    // Virtual time is about to pass the millisecond a NotYet named: works out
    // what comes there now, however long that takes. False when it cannot
    // (the bytes have not arrived): the clock then stands just before that
    // millisecond until the input asks for a wake.
    virtual bool settle() { return false; }

    // Spare time after a frame, until the wall time `until`, for thinking ahead.
    virtual void think(const WallClock& clock, runtime::Millis until)
    {
        (void)clock;
        (void)until;
    }
    virtual bool wantsToThink() const { return false; }

    // Whoever plays the input says how to wake it; an input that said NotYet
    // calls askForWake() once it has more (never from inside next()).
    void setWakeRequest(std::function<void()> wake) { wake_ = std::move(wake); }

protected:
    void askForWake()
    {
        if (wake_)
            wake_();
    }

private:
    std::function<void()> wake_;
};

}  // namespace ostravel::frontend
