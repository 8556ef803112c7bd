#pragma once

#include "runtime/Program.h"
#include "runtime/Units.h"
#include "screens/Game.h"
#include "sim/Outcome.h"

#include <memory>
#include <tuple>
#include <vector>

namespace ostravel::sim {

// How often a pilot looks at the screen and how it plans: it may click once
// a look; a plan is a click now and maybe one more after one of
// `secondClickAfter`, followed for `followFor` before the next plan is made.
struct Pace {
    runtime::Millis lookEvery = 0;
    runtime::Millis followFor = 0;
    std::vector<runtime::Millis> secondClickAfter;
};

// ostravel-sim --autoplay: as fast as a quick player, twenty looks a second.
inline const Pace kHeadlessPace{50, 500, {50, 150, 300, 600, 1000}};
// The demo, whose clicks a person watching can follow: four looks a second.
inline const Pace kDemoPace{250, 500, {250, 500, 750, 1000}};

namespace pilot {

enum class Move { None, Left, Right, Stop, Jump };

struct TimedMove {
    runtime::Millis time = 0;
    Move move = Move::None;
};

struct Plan {
    TimedMove first;
    TimedMove second;
};

// How a tried plan came out, compared field by field, the larger the better:
// a win beats anything undecided, which beats a loss; then fewer hits; then
// a hero still over the floor (beyond its end he falls, maybe after the
// look-ahead); then the sooner win, the later loss, or the further the robot
// has been driven.
struct Score {
    int outcome = 0;  // 0 lost, 1 undecided, 2 won
    int hitsAvoided = 0;
    int heroOverFloor = 0;
    double merit = 0;

    auto key() const { return std::tie(outcome, hitsAvoided, heroOverFloor, merit); }
    bool operator>(const Score& other) const { return key() > other.key(); }
};

}  // namespace pilot

// Plays one level as a person could, by trying things out on the game itself:
// at a look that needs a new plan it saves the game, plays each of about a
// hundred short click plans ahead on it, puts the game back and follows the
// plan that came out best. The search can be done in slices (think) while
// the game stands still at the look's time, or all at once (choose).
class LevelPilot {
public:
    LevelPilot(screens::Game& game, int level, const Pace& pace);
    ~LevelPilot();
    LevelPilot(LevelPilot&&) noexcept;
    LevelPilot& operator=(LevelPilot&&) = delete;

    int level() const { return level_; }

    // Some of the work for the look at `now`, the game standing at `now`
    // (every tick before it delivered, none at it): at most `tries` plans
    // tried, all of them when negative. True once the choice is ready.
    bool think(runtime::Millis now, int tries);

    // The button to click at the look at `now`, if any, thinking first as
    // much as it still has to.
    runtime::Button* choose(runtime::Millis now);

private:
    struct Search;

    void startSearch(runtime::Millis now);
    pilot::Score tryOut(const pilot::Plan& plan, runtime::Millis now);
    pilot::Score decided(Outcome outcome, runtime::Millis t) const;
    pilot::Score undecided() const;

    screens::Game& game_;
    int level_;
    level::LevelScreen& screen_;
    Pace pace_;
    pilot::Plan plan_;
    runtime::Millis followUntil_ = 0;
    std::unique_ptr<Search> search_;
};

}  // namespace ostravel::sim
