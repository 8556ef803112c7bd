#include "sim/DemoRun.h"

#include "runtime/Clock.h"
#include "sim/DemoPilot.h"
#include "sim/SessionRecord.h"

namespace ostravel::sim {

DemoRun runDemo(std::uint64_t seed, int firstLevel, runtime::Millis limit)
{
    // The pilot thinks on its own game; its clicks are made again on this
    // one, which is recorded and watched for the levels it opens.
    DemoPilot pilot(seed, firstLevel, kDemoChoosesAt);
    screens::Game game(seed);
    game.start();
    runtime::Program& program = game.program();
    SessionRecord record(game, seed);
    DemoRun run;

    int watching = firstLevel;  // the level whose successor is awaited
    auto nextScreen = [&game](int level) -> runtime::Window& {
        return level < level::kLevelCount ? static_cast<runtime::Window&>(game.level(level + 1)) : game.win();
    };
    // Advances to `until`, a millisecond at a time once a level is being
    // played, noting when each next screen comes up.
    auto advanceTo = [&](runtime::Millis until) {
        while (program.now() < until) {
            program.advanceTo(program.now() + 1);
            while (watching <= level::kLevelCount && game.level(watching).created() && nextScreen(watching).created()) {
                run.wins.push_back({watching, program.now()});
                ++watching;
            }
        }
    };

    while (pilot.nextAt() != runtime::Clock::kNever && pilot.nextAt() <= limit) {
        const runtime::Millis at = pilot.nextAt();
        const auto click = pilot.decide();
        advanceTo(at - 1);
        program.advanceUpTo(at);
        if (!click)
            continue;
        runtime::Window& window = *program.find(click->window);
        runtime::Button& button = *window.findButton(click->button);
        record.clickComing(window, button);
        program.click(window, button);
    }
    advanceTo(std::min(limit, pilot.nextAt() == runtime::Clock::kNever ? program.now() + 1000 : limit));
    record.endingNow();
    program.end();
    run.script = record.script();
    return run;
}

}  // namespace ostravel::sim
