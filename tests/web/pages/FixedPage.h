#pragma once

#include "screens/Game.h"
#include "web/WebFrontEnd.h"

#include <cstdint>

namespace ostravel::web::tests {

// The game on a page made to show one state, for the test and benchmark
// pages: started with `seed`, the title screen's `titleButton` clicked at
// once, and nobody clicking after that. The game and its front end live as
// long as the page: the runtime stays after main returns.
struct FixedPage {
    screens::Game& game;
    WebFrontEnd& frontEnd;
};

// Opens the one fixed page of a program; call it once. The click goes to the
// frame driver itself, past the session's guard against a click on a window
// just shown, which it would fail, and past the record, which such a page
// does not keep.
FixedPage openFixedPage(std::uint64_t seed, const char* titleButton);

}  // namespace ostravel::web::tests
