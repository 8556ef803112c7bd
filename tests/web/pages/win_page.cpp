// The game's page as it is when the last level has been won: LEVEL7 chosen
// on the title screen, then won by showing its successor, the win screen, on
// top of it. Seed 1; nobody clicks.

#include "FixedPage.h"

int main()
{
    using namespace ostravel;
    const web::tests::FixedPage page = web::tests::openFixedPage(1, "Command7");
    page.game.level(7).showNextScreen();
    page.frontEnd.session().sync();
    return 0;
}
