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
    for (const ScriptEvent& event : events) {
        if (program.ended())
            break;
        advanceFor(program, event);
        if (event.kind == ScriptEvent::Kind::End)
            break;
        if (const std::optional<ClickTarget> target = clickTarget(program, event)) {
            record.clickComing(*target->window, *target->button);
            program.click(*target->window, *target->button);
        }
    }
    return record.script();
}

}  // namespace ostravel::sim
