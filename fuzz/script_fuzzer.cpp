// Feeds arbitrary bytes to the simulator as a script: the reader must reject
// what it cannot read with a short one-line message naming the line, read the
// same however the bytes arrive, and whatever it accepts must run without a
// crash or undefined behaviour and leave the game in a sane state.

#include "sim/Script.h"
#include "sim/Simulator.h"
#include "sim/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using ostravel::runtime::Millis;
using ostravel::sim::ScriptEvent;
using ostravel::sim::ScriptReader;

// Only level windows have timers, and a level is shown only by a click: past
// this long after the first click, one input would take too long to run.
constexpr Millis kLongestRun = 20000;
// A message quotes at most two words, each at most kLongestQuote bytes as
// shown, around a few words of its own.
constexpr std::size_t kLongestMessage = 2 * (ostravel::sim::kLongestQuote + 5) + 60;

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Hands out its text a few bytes a read, so that lines straddle reads.
class ChunkedSource final : public ostravel::sim::ByteSource {
public:
    ChunkedSource(std::string_view text, std::size_t chunk) : rest_(text), chunk_(chunk) {}

    std::size_t read(std::span<char> buffer, std::string&) override
    {
        const std::size_t count = std::min({buffer.size(), rest_.size(), chunk_});
        std::copy_n(rest_.data(), count, buffer.data());
        rest_.remove_prefix(count);
        return count;
    }

private:
    std::string_view rest_;
    std::size_t chunk_;
};

bool sameEvent(const ScriptEvent& a, const ScriptEvent& b)
{
    return a.time == b.time && a.kind == b.kind && a.window == b.window && a.control == b.control;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ostravel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sim::ScriptVocabulary& names = sim::Simulator::vocabulary();

    sim::StringSource whole(text);
    const sim::ParsedScript parsed = sim::readScript(whole, names);

    ChunkedSource chunked(text, 1 + size % 7);
    const sim::ParsedScript again = sim::readScript(chunked, names);
    check(again.error.has_value() == parsed.error.has_value());
    check(again.seed == parsed.seed);
    check(std::equal(parsed.events.begin(), parsed.events.end(), again.events.begin(), again.events.end(),
                     sameEvent));

    // A last line cut short is left out alike however the bytes come, said
    // in one short line naming that last line, which has no newline.
    check(again.cutTail.has_value() == parsed.cutTail.has_value());
    if (parsed.cutTail) {
        check(again.cutTail->line == parsed.cutTail->line && again.cutTail->message == parsed.cutTail->message);
        const std::string& message = parsed.cutTail->message;
        check(!message.empty() && message.size() <= kLongestMessage && message.find('\n') == std::string::npos);
        check(!text.ends_with('\n') && parsed.cutTail->line == std::count(text.begin(), text.end(), '\n') + 1);
    }

    if (parsed.error) {
        check(again.error->line == parsed.error->line && again.error->message == parsed.error->message);
        check(parsed.events.empty() && !parsed.seed);
        const std::string& message = parsed.error->message;
        check(!message.empty() && message.size() <= kLongestMessage);
        check(message.find('\n') == std::string::npos);
        // A string can always be read, so the error is on a line of it.
        const auto lines = std::count(text.begin(), text.end(), '\n');
        check(parsed.error->line >= 1 && parsed.error->line <= lines + 1);
        return 0;
    }

    Millis last = 0;
    Millis firstClick = -1;
    for (const ScriptEvent& event : parsed.events) {
        check(event.time >= last && event.time <= ScriptReader::kLatestTime);
        last = event.time;
        if (event.kind == ScriptEvent::Kind::Click) {
            check(event.window < names.windowCount() && event.control < names.buttonCount(event.window));
            if (firstClick < 0)
                firstClick = event.time;
        }
    }
    if (firstClick >= 0 && last - firstClick > kLongestRun)
        return 0;

    sim::Simulator simulator(parsed.seed.value_or(size));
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
