/*
 * Builds the shown game from a play request and wires it onto a session. The seed is the one
 * sim::chosenSeed fixes from the request or its replay, else one drawn; the replay's events and
 * the record are held until play hands them over.
 */
#include "frontend/ShownGame.h"

#include "sim/SeedChoice.h"

namespace ostravel::frontend {

namespace {

std::uint64_t seedFor(const PlayRequest& request, const std::function<std::uint64_t()>& drawSeed)
{
    // The replay's script is passed only when the request has one.
    if (const auto fixed = sim::chosenSeed(request.seed, request.replay ? &*request.replay : nullptr))
        return *fixed;
    return drawSeed();
}

}  // namespace

ShownGame::ShownGame(PlayRequest request, const std::function<std::uint64_t()>& drawSeed)
    : seed_(seedFor(request, drawSeed)), game_(seed_), demoLevel_(request.demoLevel)
{
    if (request.replay)
        replay_ = std::move(request.replay->events);
    if (request.record)
        record_.emplace(game_, seed_);
}

void ShownGame::play(Session& session, Session::Printer print)
{
    if (record_)
        session.record(*record_);
    // A replay takes precedence over the demo; with neither, the player clicks alone.
    if (replay_)
        session.playReplay(game_, std::move(*replay_), std::move(print));
    else if (demoLevel_ != 0)
        session.playDemo(game_, seed_, demoLevel_);
    session.start();
}

}  // namespace ostravel::frontend
