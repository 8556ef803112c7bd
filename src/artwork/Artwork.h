#pragma once

#include "runtime/Picture.h"

namespace ostravel::artwork {

// The game's five pictures. The front end finds each one's pixels by name;
// the sizes here are the ones the layout is built around (15 twips a pixel).
inline constexpr runtime::Picture kTitleArt{"title-art", 607, 392};
inline constexpr runtime::Picture kWinArt{"win-art", 607, 332};
inline constexpr runtime::Picture kHeroPicture{"hero", 64, 64};
inline constexpr runtime::Picture kBigRobotPicture{"big-robot", 93, 182};
inline constexpr runtime::Picture kSmallRobotPicture{"small-robot", 64, 64};

inline constexpr const runtime::Picture* kAllPictures[] = {&kTitleArt, &kWinArt, &kHeroPicture, &kBigRobotPicture,
                                                           &kSmallRobotPicture};

// Each picture also exists at 2, 3 and 4 times its pixels across and down,
// rendered from the same scene for denser screens: the same size on the
// screen, finer detail.
inline constexpr int kLargestDensity = 4;

// How many device pixels a density may fall short of the screen's: a
// picture a quarter of a device pixel coarser than the screen looks as sharp
// (a toolkit's 1.25, a phone's 1.17) and is far fewer bytes.
inline constexpr double kDensitySlack = 0.25;

// The density to draw a picture at where one of its pixels covers
// `devicePixels` device pixels across: the least one that has a pixel for
// every device pixel but kDensitySlack, the largest there is beyond that.
// The page's loader has the same rule, with these numbers written in by the
// build (src/web/site_numbers.cpp).
constexpr int densityFor(double devicePixels)
{
    int density = 1;
    while (density < kLargestDensity && density + kDensitySlack < devicePixels)
        ++density;
    return density;
}

}  // namespace ostravel::artwork
