#include "PageAddress.h"

#include "level/LevelProfile.h"
#include "sim/ByteSource.h"
#include "sim/GameVocabulary.h"
#include "sim/ReplayLink.h"
#include "sim/Text.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" {
// page.js: the value of the address's one parameter `name`, copied into
// `buffer` with its length returned (a length of `size` or more: cut short);
// -1 when there is none, -2 when there are several.
int ostravel_page_parameter(const char* name, char* buffer, int size);
// The code of a #replay= fragment, in memory from malloc, or nullptr.
char* ostravel_page_replay_code();
// 32 bits from the browser's cryptographic random numbers.
std::uint32_t ostravel_page_random_word();
void ostravel_page_warn(const char* text, int length);
}

namespace ostravel::app {

namespace {

void warn(const std::string& text)
{
    ostravel_page_warn(text.data(), static_cast<int>(text.size()));
}

// A parameter's one value, if it has exactly one that fits `buffer`; warns
// with `what` otherwise, unless it has none.
template <std::size_t Size>
std::optional<std::string_view> parameter(const char* name, char (&buffer)[Size], const std::string& what)
{
    const int length = ostravel_page_parameter(name, buffer, static_cast<int>(Size));
    if (length >= 0 && length < static_cast<int>(Size))
        return std::string_view(buffer, static_cast<std::size_t>(length));
    if (length == -2)
        warn("Ostravel: more than one " + std::string(name) + " in the address; " + what);
    else if (length != -1)
        warn("Ostravel: the " + std::string(name) + " in the address is too long; " + what);
    return std::nullopt;
}

}  // namespace

static_assert(level::kLevelCount == 7, "the demo's warning names it");

std::optional<std::uint64_t> pageSeedParameter()
{
    // Long enough for any seed, leading zeros and all; a longer value is no
    // seed anyone meant.
    char buffer[64];
    const std::string instead = "playing with a random seed";
    const auto text = parameter("seed", buffer, instead);
    if (!text)
        return std::nullopt;
    std::uint64_t seed = 0;
    if (!sim::parseNumber(*text, seed)) {
        warn("Ostravel: the seed in the address is not a whole number from 0 to 18446744073709551615; " + instead);
        return std::nullopt;
    }
    return seed;
}

std::uint64_t randomPageSeed()
{
    return (static_cast<std::uint64_t>(ostravel_page_random_word()) << 32) | ostravel_page_random_word();
}

int pageDemoLevel()
{
    char buffer[8];
    const std::string instead = "no demo";
    const auto text = parameter("demo", buffer, instead);
    if (!text)
        return 0;
    int level = 0;
    if (!sim::parseNumber(*text, level) || level < 1 || level > level::kLevelCount) {
        warn("Ostravel: the demo in the address is not a level from 1 to 7; " + instead);
        return 0;
    }
    return level;
}

std::optional<sim::ParsedScript> pageReplay()
{
    char* code = ostravel_page_replay_code();
    if (code == nullptr)
        return std::nullopt;
    const sim::DecodedReplayLink decoded = sim::decodeReplayLink(code, sim::gameVocabulary());
    std::free(code);
    const std::string instead = "; playing a new game instead";
    if (!decoded.error.empty()) {
        warn("Ostravel: the replay in the address cannot be read: " + decoded.error + instead);
        return std::nullopt;
    }
    sim::StringSource source(decoded.script);
    // As ostravel-sim and ostravel --replay: a link reaches no further than a day.
    sim::ParsedScript parsed = sim::readScript(source, sim::gameVocabulary(), sim::kDefaultScriptLimit);
    if (parsed.error) {
        warn("Ostravel: the replay in the address is no script: line " + std::to_string(parsed.error->line) + ": " +
             parsed.error->message + instead);
        return std::nullopt;
    }
    return parsed;
}

}  // namespace ostravel::app
