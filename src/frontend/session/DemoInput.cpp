/*
 * Turns the demo pilot's looks into clicks for the frame driver, holding one chosen click at a
 * time. next() offers the held click until pop() clears it; with none held, it gives the pilot's
 * next look time, or the end once that is never. think() steps the pilot until a click is held or
 * the wall deadline passes, and settle() finishes a look at once, counting it late.
 */
#include "frontend/session/DemoInput.h"

#include "sim/GameVocabulary.h"

#include <algorithm>

namespace ostravel::frontend {

DemoInput::DemoInput(std::uint64_t seed, int firstLevel, runtime::Millis chooseAt) : pilot_(seed, firstLevel, chooseAt)
{
}

NextLine DemoInput::next()
{
    if (click_)
        return NextLine::of(*click_);
    if (pilot_.nextAt() == runtime::Clock::kNever)
        return NextLine::over();
    return NextLine::notYet(pilot_.nextAt());
}

// The pilot's look at its next millisecond: a click, or none and on to the next look.
void DemoInput::decide()
{
    // The click is stamped with the millisecond read before the pilot decides.
    const runtime::Millis at = pilot_.nextAt();
    const auto made = pilot_.decide();
    if (made)
        click_ = sim::clickEvent(sim::gameVocabulary(), at, made->window, made->button);
}

bool DemoInput::settle()
{
    if (click_ || pilot_.nextAt() == runtime::Clock::kNever)
        return true;
    if (!pilot_.think(0))
        ++lateLooks_;
    decide();
    return true;
}

void DemoInput::think(const WallClock& clock, runtime::Millis until)
{
    const runtime::Millis began = clock.now();
    while (wantsToThink() && clock.now() < until) {
        if (pilot_.think(1))
            decide();
    }
    longestThought_ = std::max(longestThought_, clock.now() - began);
}

bool DemoInput::wantsToThink() const
{
    return !click_ && pilot_.nextAt() != runtime::Clock::kNever;
}

}  // namespace ostravel::frontend
