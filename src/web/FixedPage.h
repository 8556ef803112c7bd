#pragma once

#include "screens/Game.h"
#include "web/WebFrontEnd.h"

#include <cstdint>

namespace ostravel::web {

// The game on a page made to show one state, for the test and benchmark
// pages: started with `seed`, the title screen's `titleButton` clicked, and
// nobody clicking after that. The game and its front end live as long as the
// page: the runtime stays after main returns.
struct FixedPage {
    screens::Game& game;
    WebFrontEnd& frontEnd;
};

// Opens the one fixed page of a program; call it once.
FixedPage openFixedPage(std::uint64_t seed, const char* titleButton);

}  // namespace ostravel::web
