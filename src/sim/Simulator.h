#pragma once

#include "screens/Game.h"
#include "sim/Script.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ostravel::sim {

// The game driven by a script instead of a person.
class Simulator {
public:
    explicit Simulator(std::uint64_t seed = 0);

    // The windows and buttons of the game, for checking a script.
    static const ScriptVocabulary& vocabulary();

    // Runs the events in order. At each millisecond the clicks come first,
    // then the ticks due then, then the dumps. Stops after the last event, at
    // an `end`, or when the program ends (printing "<ms> ended").
    void run(const std::vector<ScriptEvent>& events, std::ostream& out);

    screens::Game& game() { return game_; }

private:
    void click(const ScriptEvent& event);

    screens::Game game_;
};

// The dump lines for the game as it stands: which windows are shown, then one
// line per created level screen.
void writeDump(screens::Game& game, std::ostream& out);

}  // namespace ostravel::sim
