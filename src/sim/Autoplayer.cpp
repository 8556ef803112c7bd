// The autoplayer: plays a level with a LevelPilot at the headless pace and
// reports how it went.

#include "sim/Autoplayer.h"

#include "sim/LevelPilot.h"
#include "sim/Simulator.h"

namespace ostravel::sim {

using runtime::Millis;

namespace {

// Game-time spacing of dump lines: at t = 1000, 2000 and so on.
constexpr Millis kDumpEvery = 1000;

}  // namespace

LevelResult playLevel(screens::Game& game, int level, runtime::Millis limit, std::ostream* dumps)
{
    runtime::Program& program = game.program();
    level::LevelScreen& screen = game.level(level);
    LevelPilot pilot(game, level, kHeadlessPace);
    LevelResult result;
    const Millis start = program.now();
    // The level was just shown, so the first look comes one look later.
    for (Millis t = start; t <= start + limit; ++t) {
        // Ticks before t run, then at most one click, then advanceTo runs the ticks at t, just as
        // a click lands inside a millisecond in the real-time driver.
        program.advanceUpTo(t);
        // Looks happen only at whole multiples of lookEvery after start, never at start itself.
        if (t > start && (t - start) % kHeadlessPace.lookEvery == 0) {
            if (runtime::Button* button = pilot.choose(t)) {
                program.click(screen, *button);
                result.clicks.push_back({t, screen.name(), button->name()});
            }
        }
        program.advanceTo(t);
        // Dumps follow absolute game time, not time since the level began; t > 0 skips a dump at
        // time zero.
        if (dumps != nullptr && t > 0 && t % kDumpEvery == 0)
            writeDump(game, *dumps);
        // Judged after every millisecond, so result.time is the first millisecond at which the
        // outcome was decided, or start + limit if it never was.
        result.outcome = judge(game, level);
        result.time = t;
        if (result.outcome != Outcome::Undecided)
            break;
    }
    result.hits = hitsTaken(game, level);
    return result;
}

AutoplayResult autoplay(const AutoplayOptions& options, std::ostream& out)
{
    screens::Game game(options.seed);
    game.start();
    screens::TitleScreen& title = game.title();
    const std::string choice = "Command" + std::to_string(options.level);
    // findButton's result is dereferenced unchecked, so options.level must name an existing level
    // button, 1 to 7.
    game.program().click(title, *title.findButton(choice));

    AutoplayResult result = playLevel(game, options.level, options.limit, &out);
    // The level choice is recorded at time 0 and placed ahead of the clicks that playLevel made.
    result.clicks.insert(result.clicks.begin(), {0, title.name(), choice});
    out << result.time << " result " << game.level(options.level).name() << ' ' << outcomeName(result.outcome)
        << " hits=" << result.hits << '\n';
    return result;
}

}  // namespace ostravel::sim
