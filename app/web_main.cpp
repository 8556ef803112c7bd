// The game in a web page: the title screen, then whatever the player clicks,
// in real time at the display's frames. The page's address may fix the seed
// (?seed=N), start the demo (?demo=N) or replay a shared game (#replay=...), and
// set the theatre going: ?speed=X, ?at=MS with a replay, &paused.

#include "PageAddress.h"
#include "WebSession.h"

#include "frontend/wiring/ShownGame.h"
#include "web/WebFrontEnd.h"
#include "web/WebTheatre.h"

#include <emscripten/emscripten.h>

#include <string>
#include <utility>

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
    // What the address says; ShownGame decides what goes with what (a demo
    // only without a replay, a start only with one, a pause only with either).
    frontend::PlayRequest request;
    request.seed = app::pageSeedParameter();
    request.replay = app::pageReplay();
    request.demoLevel = app::pageDemoLevel();
    request.speed = app::pageSpeed();
    request.at = app::pageAt();
    request.paused = app::pagePaused();
    request.record = true;

    // They live as long as the page: the runtime stays after main returns.
    static frontend::ShownGame shown(std::move(request), app::randomPageSeed);
    static web::WebFrontEnd frontEnd(shown.game().program());
    static app::WebSession session(shown);
    frontEnd.session().addEndedListener([] {
        const std::string script = session.replayScript();
        const std::string code = session.replayCode();
        ostravel_page_offer_replay(script.data(), static_cast<int>(script.size()), code.data(),
                                   static_cast<int>(code.size()));
    });

    shown.game().start();
    shown.play(frontEnd.session(),
               [](const std::string& text) { ostravel_page_log(text.data(), static_cast<int>(text.size())); });
    ostravel_page_expose(&session);
    web::exposeTheatre(shown.theatre(), shown.showsTheatre());
    return 0;
}
