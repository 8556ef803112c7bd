#pragma once

#include "runtime/Colour.h"
#include "runtime/Controls.h"

#include <QColor>
#include <QFont>

namespace ostravel::desktop {

// Fonts the game names that a Linux desktop does not have are replaced by a
// close sans font that it does (frontend/Fonts.h). Safe to call more than once.
void installFontSubstitutes();

// A fixed colour as it is; a desktop colour from the application's palette.
QColor toQColor(const runtime::Colour& colour);

// `base` with the family and size the game asks for, where it asks; sizes in
// points are taken at 96 pixels an inch, the resolution of the layout.
QFont toQFont(const runtime::Font& font, const QFont& base);

// Text sits at the top of a label, as the game lays its labels out.
Qt::Alignment toQtAlignment(runtime::Alignment alignment);

}  // namespace ostravel::desktop
