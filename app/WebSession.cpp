/*
 * Wraps a shown game and its record for the page. dump() stays empty until the program has
 * delivered through now, and replayCode() reparses the full script into link code, or gives empty
 * if it fails to parse.
 */
#include "WebSession.h"

#include "sim/ByteSource.h"
#include "sim/Dump.h"
#include "sim/GameVocabulary.h"
#include "sim/ReplayLink.h"

namespace ostravel::app {

WebSession::WebSession(frontend::ShownGame& shown) : game_(shown.game()), record_(*shown.record())
{
}

std::string WebSession::dump() const
{
    const runtime::Program& program = game_.program();
    if (program.deliveredThrough() < program.now())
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
