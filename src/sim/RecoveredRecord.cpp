#include "sim/RecoveredRecord.h"

#include "sim/ScriptPlayer.h"
#include "sim/SessionRecord.h"

namespace ostravel::sim {

std::string recoveredRecord(const ScriptEvents& events, std::uint64_t seed)
{
    screens::Game game(seed);
    game.start();
    SessionRecord record(game, seed);
    ScriptPlayer player(game);
    player.beforeClick = [&record](runtime::Window& window, runtime::Button& button) {
        record.clickComing(window, button);
    };
    std::string printed;  // what the lines print is not the record's
    for (const ScriptEvent& event : events) {
        if (!player.play(event, printed))
            break;
        printed.clear();
    }
    return record.script();
}

}  // namespace ostravel::sim
