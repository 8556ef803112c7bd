/*
 * Starts the game and its front end, kept in statics, then clicks one title-screen button through
 * the driver.
 */
#include "web/FixedPage.h"

namespace ostravel::web {

FixedPage openFixedPage(std::uint64_t seed, const char* titleButton)
{
    static screens::Game game(seed);
    static WebFrontEnd frontEnd(game.program());
    game.start();
    frontEnd.start();
    screens::TitleScreen& title = game.title();
    // `titleButton` must name a button on the title screen.
    frontEnd.session().driver().click(title, *title.findButton(titleButton));
    return {game, frontEnd};
}

}  // namespace ostravel::web
