#pragma once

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

// #replay=CODE: a shared game's script (sim/ReplayLink.h), read and checked.
std::optional<sim::ParsedScript> pageReplay();

}  // namespace ostravel::app
