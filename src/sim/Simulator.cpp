/*
 * Runs a started game from script events: play hands each one to ScriptPlayer and writes its
 * output, even for the line that stops the run, and run halts at the first line that stops it.
 */
#include "sim/Simulator.h"

#include <string>

namespace ostravel::sim {

void writeDump(screens::Game& game, std::ostream& out)
{
    out << dumpText(game);
}

Simulator::Simulator(std::uint64_t seed) : game_(seed), player_(game_)
{
    game_.start();
}

bool Simulator::play(const ScriptEvent& event, std::ostream& out)
{
    std::string printed;
    const bool goesOn = player_.play(event, printed);
    out << printed;
    return goesOn;
}

void Simulator::run(const ScriptEvents& events, std::ostream& out)
{
    for (const ScriptEvent& event : events) {
        if (!play(event, out))
            return;
    }
}

}  // namespace ostravel::sim
