#include "sim/ScriptPlayer.h"

#include "sim/Simulator.h"

namespace ostravel::sim {

void ScriptPlayer::click(const ScriptEvent& event)
{
    const ScriptVocabulary& names = Simulator::vocabulary();
    runtime::Window* window = game_.program().find(names.windowName(event.window));
    if (window == nullptr || !window->created())
        return;
    if (runtime::Button* button = window->findButton(names.buttonName(event.window, event.control))) {
        if (beforeClick)
            beforeClick(*window, *button);
        game_.program().click(*window, *button);
    }
}

bool ScriptPlayer::play(const ScriptEvent& event, std::ostream& out)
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
            out << event.time << " ended\n";
            return false;
        }
        return true;
    case ScriptEvent::Kind::Dump:
        program.advanceTo(event.time);
        writeDump(game_, out);
        return true;
    case ScriptEvent::Kind::End:
        return false;
    }
    return false;
}

}  // namespace ostravel::sim
