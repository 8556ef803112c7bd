/*
 * Turns script events into effects on a running program. clickTarget resolves a click's indices
 * through the game vocabulary to live objects, playLine moves the clock and delivers the click or
 * the dump's ticks, and printedBy renders what the line printed. ScriptPlayer::play runs playLine
 * before printedBy, so the printed text always reflects the state after the line took effect.
 */
#include "sim/ScriptPlayer.h"

#include "sim/Dump.h"
#include "sim/GameVocabulary.h"

namespace ostravel::sim {

std::optional<ClickTarget> clickTarget(const runtime::Program& program, const ScriptEvent& line)
{
    if (line.kind != ScriptEvent::Kind::Click)
        return std::nullopt;
    const ScriptVocabulary& names = gameVocabulary();
    // A window found but not yet created counts as absent, so the click is dropped rather than
    // delivered.
    runtime::Window* window = program.find(names.windowName(line.window));
    if (window == nullptr || !window->created())
        return std::nullopt;
    runtime::Button* button = window->findButton(names.buttonName(line.window, line.control));
    if (button == nullptr)
        return std::nullopt;
    return ClickTarget{window, button};
}

LineOutcome playLine(runtime::Program& program, const ScriptEvent& line, const BeforeClick& beforeClick)
{
    // Only ticks due before the line's time run here; a line at the current time skips this step.
    if (program.now() < line.time)
        program.advanceUpTo(line.time);
    LineOutcome outcome;
    switch (line.kind) {
    case ScriptEvent::Kind::Click:
        if (const std::optional<ClickTarget> target = clickTarget(program, line)) {
            if (beforeClick)
                beforeClick(*target->window, *target->button);
            program.click(*target->window, *target->button);
            outcome.clicked = true;
        }
        break;
    case ScriptEvent::Kind::Dump:
        // Unlike a click, a dump also runs the ticks due at its own time before anything is
        // printed.
        program.advanceTo(line.time);
        break;
    case ScriptEvent::Kind::End:
        outcome.end = true;
        break;
    }
    return outcome;
}

std::string printedBy(const screens::Game& game, const ScriptEvent& line)
{
    switch (line.kind) {
    case ScriptEvent::Kind::Dump:
        return dumpText(game);
    case ScriptEvent::Kind::Click:
        if (game.program().ended())
            return std::to_string(line.time) + " ended\n";
        break;
    case ScriptEvent::Kind::End:
        break;
    }
    return {};
}

bool ScriptPlayer::play(const ScriptEvent& event, std::string& printed)
{
    runtime::Program& program = game_.program();
    // An already ended program plays nothing, and an end line stops the run before anything is
    // printed.
    if (program.ended() || playLine(program, event).end)
        return false;
    printed += printedBy(game_, event);
    // A click that ended the program has printed its ended line and stops the run here.
    return !program.ended();
}

}  // namespace ostravel::sim
