/*
 * Parses a script held in a string by reading it through a string byte source with the simulator's
 * vocabulary.
 */
#include "support/ScriptText.h"

#include "sim/ByteSource.h"
#include "sim/Simulator.h"

namespace ostravel::support {

sim::ParsedScript readScriptText(const std::string& script)
{
    sim::StringSource source(script);
    return sim::readScript(source, sim::Simulator::vocabulary());
}

}  // namespace ostravel::support
