#pragma once

#include "frontend/session/TimedInput.h"
#include "sim/Script.h"

namespace ostravel::frontend {

// A script read beforehand, played on the shown game as the simulator plays
// it: its lines in order, each at its own millisecond. Played lines are let
// go, so the script is held once however it is played.
class ReplayInput final : public TimedInput {
public:
    explicit ReplayInput(sim::ScriptEvents events) : events_(std::move(events)) {}

    NextLine next() override { return events_.empty() ? NextLine::over() : NextLine::of(events_.front()); }
    void pop() override { events_.pop_front(); }

private:
    sim::ScriptEvents events_;
};

}  // namespace ostravel::frontend
