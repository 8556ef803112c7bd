/*
 * Turns what a played game's windows show into marks kept in time order. check() walks the windows
 * created since its last call: a window named as an open level's next marks that level won, and a
 * level's own window marks it opened. It then marks GAME OVER for any open level whose gameOver
 * shows or whose hero is hidden. A decided level is closed in open_, which is indexed by level
 * number with slot 0 unused, so each of its outcomes is marked once per opening.
 */
#include "frontend/theatre/MarkFinder.h"

#include <algorithm>

namespace ostravel::frontend {

MarkFinder::MarkFinder(screens::Game& game) : game_(game)
{
}

void MarkFinder::add(const Mark& mark)
{
    // Upper bound keeps marks of the same millisecond in the order added, for example Won for one
    // level before Opened for the next.
    const auto after = std::upper_bound(marks_.begin(), marks_.end(), mark.at,
                                        [](runtime::Millis at, const Mark& other) { return at < other.at; });
    marks_.insert(after, mark);
}

void MarkFinder::setEnd(runtime::Millis t)
{
    // Only one end mark is ever kept: a later end replaces the earlier.
    std::erase_if(marks_, [](const Mark& mark) { return mark.kind == Mark::Kind::End; });
    add({Mark::Kind::End, t, 0});
}

void MarkFinder::check(runtime::Millis t)
{
    const auto& created = game_.program().createdWindows();
    // A window comes up: a level opened, or the one before it won.
    for (; windowsSeen_ < created.size(); ++windowsSeen_) {
        const runtime::Window* window = created[windowsSeen_];
        // Wins are checked before openings, so a window that both wins one level and opens another
        // gets Won first.
        for (int n = 1; n <= level::kLevelCount; ++n) {
            if (open_[n] && window->name() == game_.level(n).profile().next) {
                open_[n] = false;
                add({Mark::Kind::Won, t, n});
            }
        }
        for (int n = 1; n <= level::kLevelCount; ++n) {
            if (window == &game_.level(n)) {
                open_[n] = true;
                add({Mark::Kind::Opened, t, n});
            }
        }
    }
    for (int n = 1; n <= level::kLevelCount; ++n) {
        if (!open_[n])
            continue;
        const level::LevelScreen& screen = game_.level(n);
        if (screen.gameOver->visible || !screen.hero->visible) {
            open_[n] = false;
            add({Mark::Kind::GameOver, t, n});
        }
    }
}

}  // namespace ostravel::frontend
