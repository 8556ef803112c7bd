// The game in a web page: the title screen, then whatever the player clicks,
// in real time at the display's frames. The page's address may fix the seed.

#include "PageSeed.h"
#include "WebSession.h"

#include "frontend/web/WebFrontEnd.h"
#include "screens/Game.h"

#include <emscripten/emscripten.h>

#include <string>

extern "C" {
// page.js: hands the session to the page's test hook (window.ostravel).
void ostravel_page_expose(void* session);

EMSCRIPTEN_KEEPALIVE const char* ostravel_session_script(void* session)
{
    return static_cast<ostravel::app::WebSession*>(session)->script().c_str();
}

// The dump, or nullptr while there is none to give.
EMSCRIPTEN_KEEPALIVE const char* ostravel_session_dump(void* session)
{
    static std::string dump;
    dump = static_cast<ostravel::app::WebSession*>(session)->dump();
    return dump.empty() ? nullptr : dump.c_str();
}
}

int main()
{
    using namespace ostravel;
    // They live as long as the page: the runtime stays after main returns.
    const std::uint64_t seed = app::pageSeed();
    static screens::Game game(seed);
    static web::WebFrontEnd frontEnd(game.program());
    static app::WebSession session(game, frontEnd, seed);
    frontEnd.setClickObserver([](const runtime::Window& window, const runtime::Button& button, runtime::Millis at) {
        session.clicked(window, button, at);
    });
    game.start();
    frontEnd.start();
    ostravel_page_expose(&session);
    return 0;
}
