// The game's page on LEVEL7 with its tick counter set a little short of a
// million. LEVEL7's referee counts every millisecond, so within two seconds
// the counter has more digits than fit across its label at the label's own
// font size. Seed 1; nobody clicks.

#include "frontend/web/WebFrontEnd.h"
#include "screens/Game.h"

int main()
{
    using namespace ostravel;
    // They live as long as the page: the runtime stays after main returns.
    static screens::Game game(1);
    static web::WebFrontEnd frontEnd(game.program());
    game.start();
    frontEnd.start();
    screens::TitleScreen& title = game.title();
    frontEnd.driver().click(title, *title.findButton("Command7"));
    game.level(7).tickCounter->setNumber(998'500);
    frontEnd.syncNow();
    return 0;
}
