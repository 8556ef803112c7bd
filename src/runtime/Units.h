#pragma once

#include <cstdint>

namespace ostravel::runtime {

// Positions and sizes are in twips (15 to a pixel at 96 dpi). They are 64-bit
// because some values grow for as long as the program runs: a dead hero keeps
// falling, a robot driven off the end keeps sinking.
using Twips = std::int64_t;

// Virtual time in whole milliseconds since start-up.
using Millis = std::int64_t;

inline constexpr Twips kTwipsPerPixel = 15;

}  // namespace ostravel::runtime
