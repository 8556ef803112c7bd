#pragma once

#include "frontend/session/Session.h"
#include "frontend/theatre/Theatre.h"
#include "frontend/wiring/PlayRequest.h"
#include "screens/Game.h"
#include "sim/Script.h"
#include "sim/SessionRecord.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ostravel::frontend {

// The game as both programs that show it wire it up: the seed it plays with
// (sim::chosenSeed, else one drawn), who clicks (the replay, else the demo,
// else the player alone) and the record. The game lives as long as this.
class ShownGame {
public:
    // A game whose seed nothing fixes takes one from `drawSeed`.
    ShownGame(PlayRequest request, const std::function<std::uint64_t()>& drawSeed);
    ShownGame(const ShownGame&) = delete;
    ShownGame& operator=(const ShownGame&) = delete;

    screens::Game& game() { return game_; }
    std::uint64_t seed() const { return seed_; }
    bool replays() const { return replay_.has_value(); }
    // Whether the theatre's controls are shown: a replay or the demo plays
    // in the theatre, or live play was asked for at another speed. Known
    // before play().
    bool showsTheatre() const { return theatreShown_; }
    // The record of every click that reached the game, if one was asked for.
    sim::SessionRecord* record() { return record_ ? &*record_ : nullptr; }
    // The theatre that play() gave the session.
    Theatre& theatre() { return *theatre_; }

    // Plays the game on `session` once its first window is open, with a
    // theatre of the session's own: every click goes into the record; the
    // replay's lines click, printing what they
    // print with `print`, or else the demo's player does, until the player's
    // first click; and the session starts, at the speed asked for, a replay
    // from the millisecond asked for (the lines before it played unseen, the
    // dumps among them printed), paused if asked.
    void play(Session& session, Session::Printer print = {});

private:
    std::uint64_t seed_;
    screens::Game game_;
    std::optional<sim::ScriptEvents> replay_;
    int demoLevel_;
    bool inTheatre_;
    std::optional<Speed> speed_;
    std::optional<runtime::Millis> at_;
    bool paused_;
    bool theatreShown_;
    std::optional<sim::SessionRecord> record_;
    Theatre* theatre_ = nullptr;
};

}  // namespace ostravel::frontend
