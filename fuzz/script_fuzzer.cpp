// Feeds arbitrary bytes to the simulator as a script: the parser must reject
// what it cannot read with a message, and whatever it accepts must run without
// a crash or undefined behaviour and leave the game in a sane state.

#include "sim/Script.h"
#include "sim/Simulator.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// A script may ask for any time; past this one input would take too long to run.
constexpr ostravel::runtime::Millis kLongestRun = 20000;

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ostravel;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const sim::ParsedScript parsed = sim::parseScript(in, sim::Simulator::vocabulary());
    if (parsed.error) {
        check(parsed.events.empty());
        check(!parsed.error->message.empty());
        check(parsed.error->message.find('\n') == std::string::npos);
        return 0;
    }
    if (!parsed.events.empty() && parsed.events.back().time > kLongestRun)
        return 0;

    sim::Simulator simulator(size);
    std::ostringstream out;
    simulator.run(parsed.events, out);

    for (int n = 1; n <= level::kLevelCount; ++n) {
        const level::LevelScreen& screen = simulator.game().level(n);
        if (!screen.created())
            continue;
        check(screen.energyBar->width >= 0);
        check(screen.tickCounter->number() >= 1);
        if (screen.gameOver->visible)
            check(!screen.hero->visible && !screen.leftButton->enabled && !screen.jumpButton->enabled);
    }
    return 0;
}
