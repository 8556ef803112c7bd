#pragma once

#include "frontend/PlayRequest.h"
#include "frontend/Session.h"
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
    // The record of every click that reached the game, if one was asked for.
    sim::SessionRecord* record() { return record_ ? &*record_ : nullptr; }

    // Plays the game on `session` once its first window is open: every click
    // goes into the record; the replay's lines click, printing what they
    // print with `print`, or else the demo's player does, until the player's
    // first click; and the session starts.
    void play(Session& session, Session::Printer print = {});

private:
    std::uint64_t seed_;
    screens::Game game_;
    std::optional<sim::ScriptEvents> replay_;
    int demoLevel_;
    std::optional<sim::SessionRecord> record_;
};

}  // namespace ostravel::frontend
