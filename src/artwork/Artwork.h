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

}  // namespace ostravel::artwork
