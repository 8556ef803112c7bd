#pragma once

#include "runtime/Colour.h"
#include "runtime/Controls.h"

#include <string>

namespace ostravel::web {

// A fixed colour as #rrggbb; a desktop colour as the CSS system colour of the
// same role, so that it follows the browser's colour scheme.
std::string cssColour(const runtime::Colour& colour);

// The font families to ask for: the one the game names, then close sans
// fonts a Linux machine has, then any sans.
std::string cssFontFamily(const runtime::Font& font);

// Points at 96 pixels an inch, the resolution of the layout; the page's
// default size where the game names none.
int cssPixelSize(const runtime::Font& font);

}  // namespace ostravel::web
