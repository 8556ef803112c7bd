#pragma once

namespace ostravel::desktop {

// Qt settings the game's way of painting wants, applied before the
// application object exists. A setting the user made in the environment wins.
void prepareToolkit();

}  // namespace ostravel::desktop
