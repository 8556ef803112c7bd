#include "frontend/ReplayInput.h"

#include "frontend/FrameDriver.h"
#include "runtime/Clock.h"

namespace ostravel::frontend {

ReplayInput::ReplayInput(screens::Game& game, sim::ScriptEvents events, std::ostream& out)
    : events_(std::move(events)), out_(out), player_(game)
{
}

runtime::Millis ReplayInput::nextAt()
{
    return next_ < events_.size() ? events_[next_].time : runtime::Clock::kNever;
}

void ReplayInput::playNext(FrameDriver& driver)
{
    const sim::ScriptEvent& event = events_[next_++];
    player_.beforeClick = [&driver](runtime::Window& window, runtime::Button& button) {
        driver.scriptedClickComing(window, button);
    };
    const bool goesOn = player_.play(event, out_);
    out_.flush();
    if (!goesOn) {
        next_ = events_.size();
        if (event.kind == sim::ScriptEvent::Kind::End)
            driver.endFromOutside();
    }
}

}  // namespace ostravel::frontend
