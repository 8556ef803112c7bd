#pragma once

#include "frontend/session/TimedInput.h"
#include "sim/DemoPilot.h"

#include <cstdint>
#include <optional>

namespace ostravel::frontend {

// The demo player's clicks. The pilot thinks on a game of its own, in the
// frames' spare time, one look ahead of its next click; should that click
// be due before the thinking is done, it finishes then (counted, for the
// benchmarks).
class DemoInput final : public TimedInput {
public:
    // The pilot's game starts with `seed`, which must be the shown game's.
    DemoInput(std::uint64_t seed, int firstLevel, runtime::Millis chooseAt);

    NextLine next() override;
    void pop() override { click_.reset(); }
    bool settle() override;
    void think(const WallClock& clock, runtime::Millis until) override;
    bool wantsToThink() const override;

    // Looks whose thinking was not done in spare time.
    std::uint64_t lateLooks() const { return lateLooks_; }
    // The longest stretch of thinking, in wall milliseconds.
    runtime::Millis longestThought() const { return longestThought_; }

private:
    void decide();

    sim::DemoPilot pilot_;
    std::optional<sim::ScriptEvent> click_;  // the next click, once chosen
    std::uint64_t lateLooks_ = 0;
    runtime::Millis longestThought_ = 0;
};

}  // namespace ostravel::frontend
