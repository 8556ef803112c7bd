#include "frontend/session/Session.h"

#include "sim/ScriptPlayer.h"

#include <algorithm>

namespace ostravel::frontend {

Session::Session(runtime::Program& program, const WallClock& clock, WakeTimer& timer, SessionView& view,
                 runtime::Millis freshWindowInterval)
    : program_(program), view_(view), driver_(program, clock, timer, this), freshWindows_(freshWindowInterval)
{
}

Session::~Session()
{
    for (const runtime::Program::ListenerId id : endedListeners_)
        program_.removeEndedListener(id);
}

void Session::setInput(std::unique_ptr<TimedInput> input)
{
    driver_.setInput(std::move(input));
}

void Session::printLines(const screens::Game& game, Printer print)
{
    printedGame_ = &game;
    print_ = std::move(print);
}

void Session::print(const std::string& text)
{
    if (print_ && !text.empty())
        (passedPrint_ ? passedPrint_ : print_)(text);
}

void Session::addEndedListener(std::function<void()> listener)
{
    endedListeners_.push_back(program_.addEndedListener(std::move(listener)));
}

void Session::start()
{
    sync();
    driver_.start();
}

void Session::sync()
{
    if (!view_.showsModel())
        return;
    for (runtime::Window* window : program_.createdWindows()) {
        const auto seen = std::find_if(adopted_.begin(), adopted_.end(),
                                       [window](const Adopted& adopted) { return adopted.window == window; });
        if (seen == adopted_.end()) {
            view_.adoptWindow(*window);
            adopted_.push_back({window, true});
        } else {
            seen->created = true;
        }
    }
    const runtime::Millis wallNow = driver_.wallNow();
    view_.syncWindows();
    for (const runtime::Window* window : program_.createdWindows()) {
        if (window->visible())
            freshWindows_.noteShown(*window, wallNow);
    }
    // A button clicked in the step that brought its window up has a widget
    // only since this sync.
    for (const auto& [window, button] : pendingPresses_)
        view_.showPress(*window, *button, kPressDuration);
    pendingPresses_.clear();
    if (driver_.wantsToThink())
        view_.thinkAfterPaint();
}

void Session::stepped(bool restored)
{
    if (restored)
        withdrawUncreated();
    sync();
    for (const auto& observer : observers_)
        observer->stepped();
}

void Session::thought()
{
    for (const auto& observer : observers_)
        observer->thought();
}

// The model was set from outside: windows it took back to never shown are
// withdrawn from the view, the last shown first, and a press still to show
// may be on one of them.
void Session::withdrawUncreated()
{
    pendingPresses_.clear();
    for (auto it = adopted_.rbegin(); it != adopted_.rend(); ++it) {
        Adopted& adopted = *it;
        if (adopted.created && !adopted.window->created()) {
            adopted.created = false;
            freshWindows_.forget(*adopted.window);
            if (view_.showsModel())
                view_.windowWithdrawn(*adopted.window);
        }
    }
}

bool Session::click(runtime::Window& window, runtime::Button& button)
{
    if (program_.ended() || !freshWindows_.allowsClickOn(window, driver_.wallNow()))
        return false;
    driver_.click(window, button);
    return true;
}

void Session::clickComing(runtime::Window& window, runtime::Button& button, bool scripted)
{
    // Observers first: one may note where a replay's part of the record ends.
    for (const auto& observer : observers_)
        observer->clickComing(scripted);
    records_.clickComing(window, button);
    if (clickWatcher_)
        clickWatcher_(window, button, scripted);
    // No mouse pressed it: show it pressed as if one had, once a frame
    // however often a replay clicks it.
    const std::pair<const runtime::Window*, const runtime::Button*> press(&window, &button);
    if (scripted && std::find(pendingPresses_.begin(), pendingPresses_.end(), press) == pendingPresses_.end())
        pendingPresses_.push_back(press);
}

void Session::linePlayed(const sim::ScriptEvent& line, bool again)
{
    if (again || printedGame_ == nullptr || !print_)
        return;
    if (std::string text = sim::printedBy(*printedGame_, line); !text.empty())
        print_(text);
}

void Session::endFromOutside()
{
    if (program_.ended())
        return;
    records_.endingNow();
    program_.end();
}

void Session::think()
{
    if (driver_.think())
        view_.thinkAfterPaint();
}

}  // namespace ostravel::frontend
