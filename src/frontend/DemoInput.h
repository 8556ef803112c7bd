#pragma once

#include "frontend/TimedInput.h"
#include "screens/Game.h"
#include "sim/DemoPilot.h"

#include <cstdint>

namespace ostravel::frontend {

// The demo player's clicks on the shown game. The pilot thinks on a game of
// its own in the frames' spare time; should a look come before it is done,
// it finishes then (counted, for the benchmarks).
class DemoInput final : public TimedInput {
public:
    // The pilot's game starts with `seed`, which must be the shown game's.
    DemoInput(screens::Game& game, std::uint64_t seed, int firstLevel, runtime::Millis chooseAt);

    runtime::Millis nextAt() override { return pilot_.nextAt(); }
    void playNext(FrameDriver& driver) override;
    void think(FrameDriver& driver, runtime::Millis until) override;
    bool wantsToThink() const override { return !ready_; }

    // Looks whose thinking was not done in spare time.
    std::uint64_t lateLooks() const { return lateLooks_; }
    // The longest stretch of thinking, in wall milliseconds.
    runtime::Millis longestThought() const { return longestThought_; }

private:
    screens::Game& game_;
    sim::DemoPilot pilot_;
    bool ready_ = false;
    std::uint64_t lateLooks_ = 0;
    runtime::Millis longestThought_ = 0;
};

}  // namespace ostravel::frontend
