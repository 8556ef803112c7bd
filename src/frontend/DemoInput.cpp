/*
 * Turns the demo pilot's decisions into clicks on the shown game: think() lets the pilot work
 * until a wall-clock deadline, and playNext() takes its decision and clicks that button at the
 * pilot's millisecond.
 */
#include "frontend/DemoInput.h"

#include "frontend/FrameDriver.h"

#include <algorithm>

namespace ostravel::frontend {

DemoInput::DemoInput(screens::Game& game, std::uint64_t seed, int firstLevel, runtime::Millis chooseAt)
    : game_(game), pilot_(seed, firstLevel, chooseAt)
{
}

void DemoInput::playNext(FrameDriver& driver)
{
    const runtime::Millis at = pilot_.nextAt();
    if (!ready_ && !pilot_.think(0))
        ++lateLooks_;
    const auto made = pilot_.decide();
    // Cleared so that wantsToThink() is true again and the next look needs thinking anew.
    ready_ = false;
    if (!made)
        return;
    runtime::Program& program = game_.program();
    runtime::Window* window = program.find(made->window);
    runtime::Button* button = window != nullptr ? window->findButton(made->button) : nullptr;
    // A decision naming a window or button that cannot be found is dropped with no click.
    if (button == nullptr)
        return;
    program.advanceUpTo(at);
    driver.scriptedClickComing(*window, *button);
    program.click(*window, *button);
}

void DemoInput::think(FrameDriver& driver, runtime::Millis until)
{
    const runtime::Millis began = driver.wallNow();
    // The pilot thinks one unit at a time, so the deadline is checked between units.
    while (!ready_ && driver.wallNow() < until)
        ready_ = pilot_.think(1);
    longestThought_ = std::max(longestThought_, driver.wallNow() - began);
}

}  // namespace ostravel::frontend
