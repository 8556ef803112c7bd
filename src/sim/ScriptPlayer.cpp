#include "sim/ScriptPlayer.h"

#include "sim/Dump.h"
#include "sim/GameVocabulary.h"

namespace ostravel::sim {

void ScriptPlayer::click(const ScriptEvent& event)
{
    const ScriptVocabulary& names = gameVocabulary();
    runtime::Window* window = game_.program().find(names.windowName(event.window));
    if (window == nullptr || !window->created())
        return;
    if (runtime::Button* button = window->findButton(names.buttonName(event.window, event.control))) {
        if (beforeClick)
            beforeClick(*window, *button);
        game_.program().click(*window, *button);
    }
}

bool ScriptPlayer::play(const ScriptEvent& event, std::string& printed)
{
    runtime::Program& program = game_.program();
    if (program.ended())
        return false;
    if (program.now() < event.time)
        program.advanceUpTo(event.time);
    switch (event.kind) {
    case ScriptEvent::Kind::Click:
        click(event);
        if (program.ended()) {
            printed += std::to_string(event.time) + " ended\n";
            return false;
        }
        return true;
    case ScriptEvent::Kind::Dump:
        program.advanceTo(event.time);
        printed += dumpText(game_);
        return true;
    case ScriptEvent::Kind::End:
        return false;
    }
    return false;
}

}  // namespace ostravel::sim
