/*
 * Ties a program, its view and a FrameDriver together. The driver calls sync after each step that
 * may change the model, and hands each click to clickComing before it reaches the program. sync
 * gives the view the windows created since the last sync, brings it up to date, tells the
 * fresh-window guard which windows are visible, and shows the presses queued by scripted clicks.
 * The player's clicks go through click, which drops them after the end or on a window just shown.
 */
#include "frontend/Session.h"

#include "frontend/DemoInput.h"
#include "sim/DemoPilot.h"

namespace ostravel::frontend {

Session::Session(runtime::Program& program, const WallClock& clock, WakeTimer& timer, SessionView& view,
                 runtime::Millis freshWindowInterval)
    : program_(program),
      view_(view),
      driver_(program, clock, timer, [this] { sync(); }),
      freshWindows_(freshWindowInterval)
{
    // Every click and every outside end, whoever makes it, comes back through the session, so
    // recording and showing presses work the same for all.
    driver_.beforeClick = [this](runtime::Window& window, runtime::Button& button, bool scripted) {
        clickComing(window, button, scripted);
    };
    driver_.endProgram = [this] { endFromOutside(); };
}

Session::~Session()
{
    // Removing the listeners this session added means the program stops calling them once the
    // session is gone.
    for (const runtime::Program::ListenerId id : endedListeners_)
        program_.removeEndedListener(id);
}

void Session::setInput(std::unique_ptr<TimedInput> input)
{
    driver_.setInput(std::move(input));
}

void Session::playDemo(screens::Game& game, std::uint64_t seed, int firstLevel)
{
    setInput(std::make_unique<DemoInput>(game, seed, firstLevel, sim::kDemoChoosesAt));
}

void Session::playReplay(screens::Game& game, sim::ScriptEvents events, ReplayInput::Printer print)
{
    setInput(std::make_unique<ReplayInput>(game, std::move(events), std::move(print)));
}

void Session::addEndedListener(std::function<void()> listener)
{
    endedListeners_.push_back(program_.addEndedListener(std::move(listener)));
}

void Session::start()
{
    // Syncing first lets the view show the first windows before any tick runs.
    sync();
    driver_.start();
}

void Session::sync()
{
    // Nothing is adopted while the model is not shown; windows created meanwhile are picked up by
    // the next sync that shows it.
    if (!view_.showsModel())
        return;
    const auto& created = program_.createdWindows();
    for (; adopted_ < created.size(); ++adopted_)
        view_.adoptWindow(*created[adopted_]);
    const runtime::Millis wallNow = driver_.wallNow();
    view_.syncWindows();
    // Each visible window is noted at each sync, with the wall time, so the guard can time clicks
    // from when it came up.
    for (const runtime::Window* window : created) {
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

bool Session::click(runtime::Window& window, runtime::Button& button)
{
    // The click is dropped, and false returned, after the end or within a window's fresh interval.
    if (program_.ended() || !freshWindows_.allowsClickOn(window, driver_.wallNow()))
        return false;
    driver_.click(window, button);
    return true;
}

void Session::clickComing(runtime::Window& window, runtime::Button& button, bool scripted)
{
    if (record_ != nullptr)
        record_->clickComing(window, button);
    if (clickWatcher_)
        clickWatcher_(window, button, scripted);
    // No mouse pressed it: show it pressed as if one had.
    if (scripted)
        pendingPresses_.emplace_back(&window, &button);
}

void Session::endFromOutside()
{
    // A second end is ignored, so the record notes the end only once.
    if (program_.ended())
        return;
    if (record_ != nullptr)
        record_->endingNow();
    program_.end();
}

void Session::think()
{
    if (driver_.think())
        view_.thinkAfterPaint();
}

}  // namespace ostravel::frontend
