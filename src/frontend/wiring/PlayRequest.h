#pragma once

#include "frontend/session/Speed.h"
#include "runtime/Units.h"
#include "sim/Script.h"

#include <cstdint>
#include <optional>

namespace ostravel::frontend {

// What a program that shows the game was asked for, on its command line or
// in its page's address (ShownGame.h).
struct PlayRequest {
    std::optional<std::uint64_t> seed{};        // --seed N, ?seed=N
    std::optional<sim::ParsedScript> replay{};  // a script to replay, read and checked
    int demoLevel = 0;                          // the demo from this level; 0 for none
    bool record = false;                        // keep a record of every click

    // A replay or the demo plays in the theatre (Theatre.h), where it can be
    // paused, stepped and sought; false plays it straight through, as
    // before the theatre (--no-theatre).
    bool theatre = true;
    std::optional<Speed> speed{};         // --speed X, ?speed=X: the pace from the start, live play too
    std::optional<runtime::Millis> at{};  // --at MS, ?at=MS: a replay starts there
    bool paused = false;                  // --paused, &paused: a replay or the demo starts paused
};

}  // namespace ostravel::frontend
