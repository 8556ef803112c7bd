/*
 * Plays the script's events one at a time by index: nextAt tells the driver when the next is due,
 * and playNext plays it through the script player, printing its output and stopping the script
 * where a line does not go on.
 */
#include "frontend/ReplayInput.h"

#include "frontend/FrameDriver.h"
#include "runtime/Clock.h"

namespace ostravel::frontend {

ReplayInput::ReplayInput(screens::Game& game, sim::ScriptEvents events, Printer print)
    : events_(std::move(events)), print_(std::move(print)), player_(game)
{
}

runtime::Millis ReplayInput::nextAt()
{
    // Once every line has played, kNever leaves the driver nothing to wait for.
    return next_ < events_.size() ? events_[next_].time : runtime::Clock::kNever;
}

void ReplayInput::playNext(FrameDriver& driver)
{
    const sim::ScriptEvent& event = events_[next_++];
    // The line's clicks pass through the driver first, so the session can record them and show
    // them pressed.
    player_.beforeClick = [&driver](runtime::Window& window, runtime::Button& button) {
        driver.scriptedClickComing(window, button);
    };
    std::string printed;
    const bool goesOn = player_.play(event, printed);
    if (!printed.empty() && print_)
        print_(printed);
    // Skipping to the end makes nextAt report kNever; only an End line also ends the program.
    if (!goesOn) {
        next_ = events_.size();
        if (event.kind == sim::ScriptEvent::Kind::End)
            driver.endFromOutside();
    }
}

}  // namespace ostravel::frontend
