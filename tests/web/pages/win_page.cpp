// The game's page as it is when the last level has been won: LEVEL7 chosen
// on the title screen, then won by showing its successor, the win screen, on
// top of it. Seed 1; nobody clicks.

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
    game.level(7).showNextScreen();
    frontEnd.syncNow();
    return 0;
}
