#pragma once

namespace ostravel::frontend {

// How far the game's layout reaches, in pixels from a window's top-left:
// every screen's controls lie within this at their start, the win screen's
// wide button reaching furthest right and down. A front end that zooms the
// game to fit a screen fits this much of it. (LayoutExtentTest measures it.)
struct Extent {
    int width = 0;
    int height = 0;
};
inline constexpr Extent kLayoutExtent{617, 441};

// The side of the game's smaller buttons, those a player taps most: the
// shortest side of the four that steer the hero and of the level numbers.
inline constexpr int kSmallButtonSide = 33;

}  // namespace ostravel::frontend
