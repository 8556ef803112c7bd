/*
 * Game and front end are function statics, so the returned references stay valid after the call,
 * and only the first call's seed takes effect.
 */
#include "FixedPage.h"

namespace ostravel::web::tests {

FixedPage openFixedPage(std::uint64_t seed, const char* titleButton)
{
    static screens::Game game(seed);
    static WebFrontEnd frontEnd(game.program());
    game.start();
    frontEnd.session().start();
    screens::TitleScreen& title = game.title();
    frontEnd.session().driver().click(title, *title.findButton(titleButton));
    return {game, frontEnd};
}

}  // namespace ostravel::web::tests
