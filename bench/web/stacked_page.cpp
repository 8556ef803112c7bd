// The game's page in its busiest state, for measuring: LEVEL1 chosen on the
// title screen and each level won in turn by showing its successor, so that
// LEVEL7 is on top and LEVEL1 to LEVEL6 run underneath it, as the desktop's
// real-time benchmark stacks them. Seed 1; nobody clicks.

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
    frontEnd.driver().click(title, *title.findButton("Command1"));
    for (int n = 1; n < 7; ++n)
        game.level(n).showNextScreen();
    // Re-arms the driver for the new windows' timers and makes their elements.
    frontEnd.driver().wake();
    frontEnd.syncNow();
    return 0;
}
