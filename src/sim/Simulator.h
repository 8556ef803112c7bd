#pragma once

#include "screens/Game.h"
#include "sim/Dump.h"
#include "sim/GameVocabulary.h"
#include "sim/Script.h"
#include "sim/ScriptPlayer.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace ostravel::sim {

// The game driven by a script instead of a person.
class Simulator {
public:
    explicit Simulator(std::uint64_t seed = 0);

    // The windows and buttons of the game, for reading a script.
    static const ScriptVocabulary& vocabulary() { return gameVocabulary(); }

    // Plays one script line at its time (ScriptPlayer). Returns false when the
    // run stops: at an end, or once the program has ended.
    bool play(const ScriptEvent& event, std::ostream& out);

    // Plays the events in order until one stops the run.
    void run(const ScriptEvents& events, std::ostream& out);

    screens::Game& game() { return game_; }

private:
    screens::Game game_;
    ScriptPlayer player_;
};

// The dump lines for the game as it stands: which windows are shown, then one
// line per created level screen.
void writeDump(screens::Game& game, std::ostream& out);

}  // namespace ostravel::sim
