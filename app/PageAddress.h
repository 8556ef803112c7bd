#pragma once

#include "frontend/session/Speed.h"
#include "runtime/Units.h"
#include "sim/Script.h"

#include <cstdint>
#include <optional>

namespace ostravel::app {

// What the page's address asks for. Every value is untrusted: a bad one is
// ignored with a warning on the console, never an error.

// ?seed=N: a whole decimal number from 0 to 2^64-1, nothing else.
std::optional<std::uint64_t> pageSeedParameter();
// A fresh random seed from the browser's cryptographic random numbers.
std::uint64_t randomPageSeed();

// ?demo=N: the level the demo starts from, 1 to 7; 0 for no demo.
int pageDemoLevel();

// ?speed=X: 0.25, 0.5, 1, 2 or 4; nothing when absent or another value.
std::optional<frontend::Speed> pageSpeed();
// ?at=MS: where a replay starts, a whole number of milliseconds.
std::optional<runtime::Millis> pageAt();
// &paused (any value or none): a replay or the demo starts paused.
bool pagePaused();

// #replay=CODE: a shared game's script (sim/ReplayLink.h), read and checked.
std::optional<sim::ParsedScript> pageReplay();

}  // namespace ostravel::app
