#pragma once

#include "frontend/TimedInput.h"
#include "screens/Game.h"
#include "sim/Script.h"
#include "sim/ScriptPlayer.h"

#include <cstddef>
#include <functional>
#include <string>

namespace ostravel::frontend {

// A script played on the shown game, in real time: each line at its own
// virtual millisecond, with the meaning it has for the simulator, so a
// session replays exactly. Dump lines print what the simulator prints; an end
// line ends the program; a script that runs out leaves the game running.
class ReplayInput final : public TimedInput {
public:
    // `print` is handed what the lines print, as they print it.
    using Printer = std::function<void(const std::string&)>;
    ReplayInput(screens::Game& game, sim::ScriptEvents events, Printer print);

    runtime::Millis nextAt() override;
    void playNext(FrameDriver& driver) override;

private:
    sim::ScriptEvents events_;
    std::size_t next_ = 0;
    Printer print_;
    sim::ScriptPlayer player_;
};

}  // namespace ostravel::frontend
