#pragma once

#include "runtime/Picture.h"

#include <QPixmap>

namespace ostravel::desktop {

// The pixels of one of the game's pictures, from the resources built into the
// program (:/pictures/<name>.png). A null pixmap if there is no such picture.
// Loaded once and shared after that. Needs a QGuiApplication.
QPixmap pixmapFor(const runtime::Picture& picture);

// The same picture for a screen of `devicePixelRatio`: at the density that
// ratio needs (artwork::densityFor, :/pictures/<name>@<N>x.png above 1), its
// device pixel ratio set to that density, so that it covers the same logical
// size as the 1x picture. At a ratio of 1, pixmapFor(picture).
QPixmap pixmapFor(const runtime::Picture& picture, qreal devicePixelRatio);

}  // namespace ostravel::desktop
