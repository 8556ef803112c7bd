#include "sim/GameVocabulary.h"

#include "screens/Game.h"

#include <vector>

namespace ostravel::sim {

const ScriptVocabulary& gameVocabulary()
{
    // A game of its own with every window built: the names come from the
    // windows themselves.
    static const ScriptVocabulary names = [] {
        screens::Game game;
        std::vector<ScriptVocabulary::Window> windows;
        for (runtime::Window* window : game.program().declaredWindows()) {
            game.program().show(*window);
            ScriptVocabulary::Window& entry = windows.emplace_back();
            entry.name = window->name();
            for (const auto& control : window->controls()) {
                if (control->kind() == runtime::Control::Kind::Button)
                    entry.buttons.push_back(control->name());
            }
        }
        return ScriptVocabulary(std::move(windows));
    }();
    return names;
}

}  // namespace ostravel::sim
