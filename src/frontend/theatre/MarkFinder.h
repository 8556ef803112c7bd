#pragma once

#include "runtime/Units.h"
#include "screens/Game.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostravel::frontend {

// A moment worth finding on a replay's timeline.
struct Mark {
    enum class Kind : std::uint8_t {
        Opened,    // a level's screen came up
        Won,       // the screen after it came up
        GameOver,  // "GAME OVER" shows, or the hero is gone
        End,       // the end of the script
    };

    Kind kind = Kind::End;
    runtime::Millis at = 0;
    int level = 0;  // 1 to 7; 0 for the end

    friend bool operator==(const Mark&, const Mark&) = default;
};

// Watches a game played forward, a millisecond at a time, for the marks:
// each level's opening, then its win or its GAME OVER, as sim::judge decides
// them. Cheap enough to ask every millisecond.
class MarkFinder {
public:
    explicit MarkFinder(screens::Game& game);

    // The game has played every tick through `t`.
    void check(runtime::Millis t);
    // The script ends at `t`: the one end mark, replacing any found before
    // (a script that ran out, and then a click that ends the program).
    void setEnd(runtime::Millis t);

    // In time order.
    const std::vector<Mark>& marks() const { return marks_; }

private:
    void add(const Mark& mark);

    screens::Game& game_;
    std::size_t windowsSeen_ = 0;
    std::array<bool, level::kLevelCount + 1> open_{};  // opened and not yet decided, by level number
    std::vector<Mark> marks_;
};

}  // namespace ostravel::frontend
