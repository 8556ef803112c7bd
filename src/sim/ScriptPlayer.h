#pragma once

#include "runtime/Program.h"
#include "screens/Game.h"
#include "sim/Script.h"

#include <functional>
#include <optional>
#include <string>

namespace ostravel::sim {

// What one script line means, in the steps every player of lines takes, so
// that a line means the same in the simulator and on the screen. Every line
// first delivers the ticks due before its time t. Then a click is delivered
// (so a click at t comes before the ticks due at t, unless a dump at t came
// before it); a dump delivers the ticks due at t and prints the state; an end
// stops. A click that ends the program prints "<t> ended".

// The button a click line names, on its window, once that window has been
// created; nothing otherwise, and such a click goes nowhere.
struct ClickTarget {
    runtime::Window* window;
    runtime::Button* button;
};
std::optional<ClickTarget> clickTarget(const runtime::Program& program, const ScriptEvent& line);

// What playing one line did.
struct LineOutcome {
    bool clicked = false;  // a click line that found its button
    bool end = false;      // an end line: the caller stops, or ends the program
};

// Told of a click just before it reaches the program, the clock at its
// millisecond: a record notes it there.
using BeforeClick = std::function<void(runtime::Window&, runtime::Button&)>;

// Plays one line on `program`: the ticks due before it, then the click, the
// dump's ticks or nothing for an end. The one way every player of lines (the
// simulator, the recovery of a record, the frame driver, the timeline) plays
// a line.
LineOutcome playLine(runtime::Program& program, const ScriptEvent& line, const BeforeClick& beforeClick = {});

// What `line` prints once it has taken effect on `game`: a dump's state, or
// "<t> ended" after a click that ended the program; nothing otherwise.
std::string printedBy(const screens::Game& game, const ScriptEvent& line);

// Plays script lines on a game, each at its time, lines taking effect in file
// order: the simulator's way, which owns the game's clock.
class ScriptPlayer {
public:
    explicit ScriptPlayer(screens::Game& game) : game_(game) {}

    // Appends what the line prints to `printed`. Returns false when the run
    // stops: at an end, or once the program has ended.
    bool play(const ScriptEvent& event, std::string& printed);

private:
    screens::Game& game_;
};

}  // namespace ostravel::sim
