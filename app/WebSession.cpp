#include "WebSession.h"

#include "sim/ByteSource.h"
#include "sim/Dump.h"
#include "sim/GameVocabulary.h"
#include "sim/ReplayLink.h"

namespace ostravel::app {

WebSession::WebSession(screens::Game& game, const web::WebFrontEnd& frontEnd, std::uint64_t seed)
    : game_(game), frontEnd_(frontEnd), record_(game, seed)
{
}

std::string WebSession::dump() const
{
    if (!frontEnd_.settled())
        return {};
    return sim::dumpText(game_);
}

std::string WebSession::replayCode()
{
    const std::string script = record_.script();
    sim::StringSource source(script);
    const sim::ParsedScript parsed = sim::readScript(source, sim::gameVocabulary());
    return parsed.error ? std::string() : sim::encodeReplayLink(parsed.events, parsed.seed);
}

}  // namespace ostravel::app
