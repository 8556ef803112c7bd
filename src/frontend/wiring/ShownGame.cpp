#include "frontend/wiring/ShownGame.h"

#include "frontend/theatre/Theatre.h"
#include "sim/SeedChoice.h"

namespace ostravel::frontend {

namespace {

std::uint64_t seedFor(const PlayRequest& request, const std::function<std::uint64_t()>& drawSeed)
{
    if (const auto fixed = sim::chosenSeed(request.seed, request.replay ? &*request.replay : nullptr))
        return *fixed;
    return drawSeed();
}

}  // namespace

ShownGame::ShownGame(PlayRequest request, const std::function<std::uint64_t()>& drawSeed)
    : seed_(seedFor(request, drawSeed)),
      game_(seed_),
      demoLevel_(request.replay ? 0 : request.demoLevel),
      inTheatre_(request.theatre && (request.replay || request.demoLevel != 0)),
      speed_(request.speed),
      at_(request.replay && inTheatre_ ? request.at : std::nullopt),
      paused_(request.paused && inTheatre_),
      theatreShown_(inTheatre_ || (request.speed && *request.speed != Speed::normal()))
{
    if (request.replay)
        replay_ = std::move(request.replay->events);
    if (request.record) {
        record_.emplace(game_, seed_);
        if (replay_)
            record_->makeRoomFor(*replay_);
    }
}

void ShownGame::play(Session& session, Session::Printer print)
{
    if (record_)
        session.records().keep(*record_);
    Theatre& theatre = Theatre::attachTo(session);
    theatre_ = &theatre;
    // Without the theatre's controls (--no-theatre) the replay or the demo
    // plays in a theatre all the same, whose window is not shown.
    if (replay_)
        theatre.openReplay(game_, std::move(*replay_), std::move(print));
    else if (demoLevel_ != 0)
        theatre.openDemo(game_, seed_, demoLevel_);
    if (speed_)
        theatre.setSpeed(*speed_);
    // Paused, then sought, before the first sync, so that the first windows
    // shown are those of that moment; in that order, as a pause would set
    // aside a seek still being worked out.
    if (paused_)
        theatre.pause();
    if (at_)
        theatre.seek(*at_);
    session.start();
}

}  // namespace ostravel::frontend
