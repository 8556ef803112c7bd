#pragma once

#include "frontend/session/DriverPorts.h"
#include "frontend/session/FrameDriver.h"
#include "frontend/session/FreshWindowGuard.h"
#include "frontend/session/RecordKeeper.h"
#include "frontend/session/SessionObserver.h"
#include "frontend/session/SessionView.h"
#include "frontend/session/TimedInput.h"
#include "runtime/Program.h"
#include "screens/Game.h"
#include "sim/Script.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ostravel::frontend {

// A program played in real time on a toolkit's view: what every front end
// does, whatever shows it. It drives the virtual clock at the display's
// frames (FrameDriver) and syncs the view once at the end of every step; it
// lets a window just shown ignore clicks for a moment (FreshWindowGuard); it
// shows the buttons a timed input clicks pressed and prints what its lines
// print; it chooses who clicks (the player, or a timed input) and may keep a
// record of every click (RecordKeeper). Those who follow its play without
// driving it (the theatre) observe it (SessionObserver.h); it knows nothing
// of them. The program and the view must outlive it.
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
    // What the timed input's lines print on `game`, the session's game
    // (dumps, "<t> ended"), goes to `print`.
    void printLines(const screens::Game& game, Printer print);
    // Hands text that lines printed, worked out elsewhere (the lines a seek
    // passes over), to the printer, or to `printPassedLines`' when given.
    void print(const std::string& text);
    // What print() is handed goes to `print` instead: what a seek passes over
    // comes at once and may be long, and a printer may keep it apart from
    // what plays as the game runs (not to be dropped for want of room, say).
    void printPassedLines(Printer print) { passedPrint_ = std::move(print); }
    // Whether the printer has room for more of what a seek passes over now,
    // as `room` says; true when not given. A seek's printing may wait for it.
    void setPrintRoom(std::function<bool()> room) { printRoom_ = std::move(room); }
    bool hasPrintRoom() const { return !printRoom_ || printRoom_(); }

    // The record of every click that reaches the game, if one is kept.
    RecordKeeper& records() { return records_; }

    // Told of every click just before it reaches the program, the clock at
    // its millisecond: the player's, or a timed input's (`scripted`).
    using ClickWatcher = std::function<void(runtime::Window&, runtime::Button&, bool scripted)>;
    void watchClicks(ClickWatcher watcher) { clickWatcher_ = std::move(watcher); }

    // Keeps `observer` for the session's lifetime and returns it.
    template <class Observer>
    Observer& attach(std::unique_ptr<Observer> observer)
    {
        Observer& kept = *observer;
        observers_.push_back(std::move(observer));
        return kept;
    }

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

    runtime::Program& program() { return program_; }
    FrameDriver& driver() { return driver_; }
    const FrameDriver& driver() const { return driver_; }

private:
    struct Adopted {
        runtime::Window* window;
        bool created;  // at the last sync
    };

    // FrameDriver::Listener
    void clickComing(runtime::Window& window, runtime::Button& button, bool scripted) override;
    void linePlayed(const sim::ScriptEvent& line, bool again) override;
    void endLine() override { endFromOutside(); }
    void stepped(bool restored) override;
    void thought() override;

    void withdrawUncreated();

    runtime::Program& program_;
    SessionView& view_;
    FrameDriver driver_;
    FreshWindowGuard freshWindows_;
    std::vector<Adopted> adopted_;  // windows handed to the view, in the order they were
    std::vector<std::pair<const runtime::Window*, const runtime::Button*>> pendingPresses_;
    RecordKeeper records_;
    ClickWatcher clickWatcher_;
    std::vector<runtime::Program::ListenerId> endedListeners_;
    const screens::Game* printedGame_ = nullptr;
    Printer print_;
    Printer passedPrint_;
    std::function<bool()> printRoom_;
    // Last, so that they go first: they hold on to the session's parts.
    std::vector<std::unique_ptr<SessionObserver>> observers_;
};

}  // namespace ostravel::frontend
