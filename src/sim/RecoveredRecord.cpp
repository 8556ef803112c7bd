#include "sim/RecoveredRecord.h"

#include "sim/ScriptPlayer.h"
#include "sim/SessionRecord.h"

namespace ostravel::sim {

std::string recoveredRecord(const ScriptEvents& events, std::uint64_t seed)
{
    screens::Game game(seed);
    game.start();
    SessionRecord record(game, seed);
    runtime::Program& program = game.program();
    // The journal's lines played as the simulator plays them, each click
    // told to the record first, as the game told it while recording.
    const BeforeClick noteClick = [&record](runtime::Window& window, runtime::Button& button) {
        record.clickComing(window, button);
    };
    for (const ScriptEvent& event : events) {
        if (program.ended() || playLine(program, event, noteClick).end)
            break;
    }
    return record.script();
}

}  // namespace ostravel::sim
