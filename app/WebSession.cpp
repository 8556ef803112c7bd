#include "WebSession.h"

#include "sim/Simulator.h"


namespace ostravel::app {

WebSession::WebSession(screens::Game& game, const web::WebFrontEnd& frontEnd, std::uint64_t seed)
    : game_(game), frontEnd_(frontEnd), script_("seed " + std::to_string(seed) + '\n')
{
}

void WebSession::clicked(const runtime::Window& window, const runtime::Button& button, runtime::Millis at)
{
    script_ += std::to_string(at) + " click " + window.name() + ' ' + button.name() + '\n';
}

std::string WebSession::dump() const
{
    if (!frontEnd_.settled())
        return {};
    return sim::dumpText(game_);
}

}  // namespace ostravel::app
