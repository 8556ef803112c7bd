#pragma once

#include "runtime/Picture.h"

#include <QPixmap>

namespace ostravel::desktop {

// The pixels of one of the game's pictures, from the resources built into the
// program (:/pictures/<name>.png). A null pixmap if there is no such picture.
// Loaded once and shared after that. Needs a QGuiApplication.
QPixmap pixmapFor(const runtime::Picture& picture);

}  // namespace ostravel::desktop
