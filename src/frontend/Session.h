#pragma once

#include "frontend/DriverPorts.h"
#include "frontend/FrameDriver.h"
#include "frontend/FreshWindowGuard.h"
#include "frontend/SessionView.h"
#include "frontend/TimedInput.h"
#include "runtime/Program.h"
#include "screens/Game.h"
#include "sim/Script.h"
#include "sim/SessionRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ostravel::frontend {

class Theatre;

// A program played in real time on a toolkit's view: what every front end
// does, whatever shows it. It drives the virtual clock at the display's
// frames (FrameDriver) and syncs the view after every step; it lets a window
// just shown ignore clicks for a moment (FreshWindowGuard); it shows the
// buttons a timed input clicks pressed and prints what its lines print; it
// chooses who clicks (the player, the demo, a replay) and may keep a record
// of every click. Its theatre (Theatre.h) controls the pace of time and plays
// a replay or the demo so that it can be paused, stepped and sought. The
// program and the view must outlive it.
class Session final : private FrameDriver::Listener {
public:
    // About as long as a mouse click holds a button down.
    static constexpr runtime::Millis kPressDuration = 150;

    // Handed what a replay's lines print, as they print it.
    using Printer = std::function<void(const std::string&)>;

    // The wake timer calls wake(). A window just shown ignores clicks for
    // `freshWindowInterval` ms.
    Session(runtime::Program& program, const WallClock& clock, WakeTimer& timer, SessionView& view,
            runtime::Millis freshWindowInterval);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Who clicks: the player alone unless an input is set; the player's first
    // click takes over from it. Set before start(), or at any time after.
    void setInput(std::unique_ptr<TimedInput> input);
    void playDemo(screens::Game& game, std::uint64_t seed, int firstLevel);
    // The lines' output (dumps, "<t> ended") goes to `print`.
    void playReplay(screens::Game& game, sim::ScriptEvents events, Printer print);

    // Time control, and replays and the demo played so that they can be
    // paused, stepped and sought (Theatre::openReplay, openDemo).
    Theatre& theatre();

    // Every click that reaches the game goes into `record`, and an end from
    // outside is noted there first. The record must outlive the session.
    void record(sim::SessionRecord& record) { record_ = &record; }

    // Told when the record's clicks have been rewritten rather than added to:
    // a seek in the theatre went back or forward over clicks, or back from
    // where the player took over. The record's clicksSoFar() is then what a
    // copy of it kept click by click (a journal) must hold instead.
    void watchRecordRewritten(std::function<void()> watcher) { recordRewritten_ = std::move(watcher); }

    // Told of every click just before it reaches the program, the clock at
    // its millisecond: the player's, or a timed input's (`scripted`).
    using ClickWatcher = std::function<void(runtime::Window&, runtime::Button&, bool scripted)>;
    void watchClicks(ClickWatcher watcher) { clickWatcher_ = std::move(watcher); }

    // Called once when the program ends, after the driver has stopped and
    // after the listeners added before.
    void addEndedListener(std::function<void()> listener);

    // Shows what the program shows and starts its clock.
    void start();
    // Brings the view in line with the model right away.
    void sync();

    // The wake timer's call.
    void wake() { driver_.wake(); }
    // The player clicks a button now. False when it went nowhere: the game
    // has ended, or the window has only just come up.
    bool click(runtime::Window& window, runtime::Button& button);
    // Ends the program from outside, as closing a window does.
    void endFromOutside();
    // The view's call once a frame it was asked to think after is painted.
    void think();

    void setFramePeriod(runtime::Millis period) { driver_.setFramePeriod(period); }
    // False while nothing of the game can be seen.
    void setInView(bool inView) { driver_.setInView(inView); }
    void setFreshWindowInterval(runtime::Millis interval) { freshWindows_.setInterval(interval); }

    // For measuring and for tests that step the clock themselves.
    FrameDriver& driver() { return driver_; }
    const FrameDriver& driver() const { return driver_; }

private:
    friend class Theatre;

    struct Adopted {
        runtime::Window* window;
        bool created;  // at the last sync
    };

    // FrameDriver::Listener
    void advanced() override { sync(); }
    void clickComing(runtime::Window& window, runtime::Button& button, bool scripted) override;
    void linePlayed(const sim::ScriptEvent& line, bool again) override;
    void endLine() override { endFromOutside(); }

    // For the theatre.
    void setOutput(screens::Game& game, Printer print);
    void print(const sim::ScriptEvent& line);
    // What a line printed when it was worked out ahead.
    void print(const std::string& text);
    void afterSeek();
    void recordRewritten()
    {
        if (recordRewritten_)
            recordRewritten_();
    }

    runtime::Program& program_;
    SessionView& view_;
    FrameDriver driver_;
    FreshWindowGuard freshWindows_;
    std::vector<Adopted> adopted_;  // windows handed to the view, in the order they were
    std::vector<std::pair<const runtime::Window*, const runtime::Button*>> pendingPresses_;
    sim::SessionRecord* record_ = nullptr;
    ClickWatcher clickWatcher_;
    std::function<void()> recordRewritten_;
    std::vector<runtime::Program::ListenerId> endedListeners_;
    const screens::Game* printedGame_ = nullptr;
    Printer print_;
    std::unique_ptr<Theatre> theatre_;
};

}  // namespace ostravel::frontend
