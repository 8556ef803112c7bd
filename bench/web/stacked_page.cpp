// The game's page in its busiest state, for measuring: LEVEL1 chosen on the
// title screen and each level won in turn by showing its successor, so that
// LEVEL7 is on top and LEVEL1 to LEVEL6 run underneath it, as the desktop's
// real-time benchmark stacks them. Seed 1; nobody clicks. `?speed=X` runs
// it at one of the theatre's speeds.

#include "FixedPage.h"
#include "frontend/session/Speed.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// NOLINTBEGIN: script run in the page
EM_JS(double, speedAsked, (), { return Number(new URLSearchParams(location.search).get('speed') || 1); });
// Tells the benchmark the speed taken, so that no figure is mislabelled.
EM_JS(void, tellSpeed, (double factor), { document.documentElement.dataset.speed = String(factor); });
// NOLINTEND

int main()
{
    using namespace ostravel;
    const web::tests::FixedPage page = web::tests::openFixedPage(1, "Command1");
    for (int n = 1; n < 7; ++n)
        page.game.level(n).showNextScreen();
    // Re-arms the driver for the new windows' timers and makes their elements.
    const frontend::Speed speed = frontend::Speed::ofFactor(speedAsked()).value_or(frontend::Speed::normal());
    page.frontEnd.session().driver().setSpeed(speed);
    tellSpeed(speed.factor());
    page.frontEnd.session().wake();
    page.frontEnd.session().sync();
    return 0;
}
