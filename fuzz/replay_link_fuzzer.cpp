// Feeds arbitrary bytes to the replay link's decoder, as a link's fragment
// would: it must refuse what it cannot read with a one-line message, and what
// it decodes must be a script whose events, read back and encoded again,
// decode to the same script.

#include "sim/ByteSource.h"
#include "sim/ReplayLink.h"
#include "sim/Simulator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ostravel;
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const sim::ScriptVocabulary& names = sim::Simulator::vocabulary();
    const sim::DecodedReplayLink decoded = sim::decodeReplayLink(code, names);
    if (!decoded.error.empty()) {
        check(decoded.script.empty());
        check(decoded.error.find('\n') == std::string::npos);
        return 0;
    }
    sim::StringSource source(decoded.script);
    const sim::ParsedScript parsed = sim::readScript(source, names);
    if (parsed.error)
        return 0;  // a time the reader refuses; it said why
    const sim::DecodedReplayLink again = sim::decodeReplayLink(sim::encodeReplayLink(parsed.events, parsed.seed), names);
    check(again.error.empty());
    check(again.script == decoded.script);
    return 0;
}
