#pragma once

#include "screens/Game.h"
#include "sim/Script.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace ostravel::sim {

// The game driven by a script instead of a person.
class Simulator {
public:
    explicit Simulator(std::uint64_t seed = 0);

    // The windows and buttons of the game, for reading a script.
    static const ScriptVocabulary& vocabulary();

    // Plays one script line at its time t, lines taking effect in file order.
    // Every line first delivers the ticks due before t. Then a click is
    // delivered (so a click at t comes before the ticks due at t, unless a
    // dump at t came before it); a dump delivers the ticks due at t and prints
    // the state; an end stops. A click that ends the program prints
    // "<t> ended". Returns false when the run stops: at an end, or once the
    // program has ended.
    bool play(const ScriptEvent& event, std::ostream& out);

    // Plays the events in order until one stops the run.
    void run(const ScriptEvents& events, std::ostream& out);

    screens::Game& game() { return game_; }

private:
    void click(const ScriptEvent& event);

    screens::Game game_;
};

// The dump lines for the game as it stands: which windows are shown, then one
// line per created level screen.
void writeDump(screens::Game& game, std::ostream& out);
// The same lines as text, for a program that carries no streams (the web page).
std::string dumpText(const screens::Game& game);

}  // namespace ostravel::sim
