#pragma once

#include "runtime/Picture.h"

namespace ostravel::web {

// Has the page draw `picture` (or none, for nullptr) at the element's
// top-left at its natural size, at the density the screen needs.
void showPicture(int element, const runtime::Picture* picture);

}  // namespace ostravel::web
