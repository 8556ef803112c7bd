#pragma once

#include "screens/Game.h"
#include "sim/Script.h"

#include <functional>
#include <string>

namespace ostravel::sim {

// Plays script lines on a game, each at its time, lines taking effect in file
// order. Every line first delivers the ticks due before its time t. Then a
// click is delivered (so a click at t comes before the ticks due at t, unless
// a dump at t came before it); a dump delivers the ticks due at t and prints
// the state; an end stops. A click that ends the program prints "<t> ended".
// The simulator and the desktop's replay play scripts alike through this.
class ScriptPlayer {
public:
    explicit ScriptPlayer(screens::Game& game) : game_(game) {}

    // Told of every click just before it reaches the game, the clock standing
    // at its time.
    std::function<void(runtime::Window&, runtime::Button&)> beforeClick;

    // Appends what the line prints to `printed`. Returns false when the run
    // stops: at an end, or once the program has ended.
    bool play(const ScriptEvent& event, std::string& printed);

private:
    void click(const ScriptEvent& event);

    screens::Game& game_;
};

}  // namespace ostravel::sim
