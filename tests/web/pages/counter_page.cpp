// The game's page on LEVEL7 with its tick counter set a little short of a
// million. LEVEL7's referee counts every millisecond, so within two seconds
// the counter has more digits than fit across its label at the label's own
// font size. Seed 1; nobody clicks.

#include "FixedPage.h"

int main()
{
    using namespace ostravel;
    const web::tests::FixedPage page = web::tests::openFixedPage(1, "Command7");
    page.game.level(7).tickCounter->setNumber(998'500);
    page.frontEnd.session().sync();
    return 0;
}
