// The game's page in its busiest state, for measuring: LEVEL1 chosen on the
// title screen and each level won in turn by showing its successor, so that
// LEVEL7 is on top and LEVEL1 to LEVEL6 run underneath it, as the desktop's
// real-time benchmark stacks them. Seed 1; nobody clicks.

#include "web/FixedPage.h"

int main()
{
    using namespace ostravel;
    const web::FixedPage page = web::openFixedPage(1, "Command1");
    for (int n = 1; n < 7; ++n)
        page.game.level(n).showNextScreen();
    // Re-arms the driver for the new windows' timers and makes their elements.
    page.frontEnd.session().wake();
    page.frontEnd.syncNow();
    return 0;
}
