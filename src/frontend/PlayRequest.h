#pragma once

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
};

}  // namespace ostravel::frontend
