// The game's page in its busiest state, for measuring: LEVEL1 chosen on the
// title screen and each level won in turn by showing its successor, so that
// LEVEL7 is on top and LEVEL1 to LEVEL6 run underneath it, as the desktop's
// real-time benchmark stacks them. Seed 1; nobody clicks.

#include "FixedPage.h"

int main()
{
    using namespace ostravel;
    const web::tests::FixedPage page = web::tests::openFixedPage(1, "Command1");
    for (int n = 1; n < 7; ++n)
        page.game.level(n).showNextScreen();
    // Re-arms the driver for the new windows' timers and makes their elements.
    page.frontEnd.session().wake();
    page.frontEnd.session().sync();
    return 0;
}
