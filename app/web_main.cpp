// The game in a web page: the title screen, then whatever the player clicks,
// in real time at the display's frames. The page's address may fix the seed
// (?seed=N), start the demo (?demo=N) or replay a shared game (#replay=...).

#include "PageAddress.h"
#include "WebSession.h"

#include "frontend/Session.h"
#include "screens/Game.h"
#include "web/WebFrontEnd.h"

#include <emscripten/emscripten.h>

#include <string>

extern "C" {
// page.js: hands the session to the page's test hook (window.ostravel).
void ostravel_page_expose(void* session);
// page.js: prints a replay's dump lines on the console.
void ostravel_page_log(const char* text, int length);
// page.js: offers the ended game's record for download and as a link.
void ostravel_page_offer_replay(const char* script, int scriptLength, const char* code, int codeLength);

EMSCRIPTEN_KEEPALIVE const char* ostravel_session_script(void* session)
{
    static std::string script;
    script = static_cast<ostravel::app::WebSession*>(session)->script();
    return script.c_str();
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
    const auto seedParameter = app::pageSeedParameter();
    const auto replay = app::pageReplay();
    const int demoLevel = replay ? 0 : app::pageDemoLevel();
    // The address's seed wins over the replay's, as --seed does on the desktop.
    // A replay without one plays with the simulator's seed, 0, so that one link
    // gives one game everywhere; only a fresh game draws a seed.
    const std::uint64_t seed = seedParameter ? *seedParameter
                               : replay      ? replay->seed.value_or(0)
                                             : app::randomPageSeed();

    // They live as long as the page: the runtime stays after main returns.
    static screens::Game game(seed);
    static web::WebFrontEnd frontEnd(game.program());
    static app::WebSession session(game, frontEnd, seed);
    frontend::Session& played = frontEnd.session();
    played.record(session.record());
    played.addEndedListener([] {
        const std::string script = session.replayScript();
        const std::string code = session.replayCode();
        ostravel_page_offer_replay(script.data(), static_cast<int>(script.size()), code.data(),
                                   static_cast<int>(code.size()));
    });

    game.start();
    if (replay) {
        played.playReplay(game, replay->events, [](const std::string& text) {
            ostravel_page_log(text.data(), static_cast<int>(text.size()));
        });
    } else if (demoLevel != 0) {
        played.playDemo(game, seed, demoLevel);
    }
    frontEnd.start();
    ostravel_page_expose(&session);
    return 0;
}
