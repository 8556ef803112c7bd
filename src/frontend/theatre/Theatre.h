#pragma once

#include "frontend/session/Session.h"
#include "frontend/session/SessionObserver.h"
#include "frontend/session/Speed.h"
#include "frontend/session/TimedInput.h"
#include "frontend/theatre/MarkFinder.h"
#include "frontend/theatre/Timeline.h"
#include "runtime/Units.h"
#include "screens/Game.h"
#include "sim/Script.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ostravel::frontend {

// Time control for a session, which each binding shows: the one owner of the
// pace of virtual time for replays, the demo and live play. It sets the
// speed, pauses and plays, steps while paused, and for a replay or the demo
// opened here (a timeline) seeks to any millisecond, backwards or forwards,
// across level changes, and marks where each level opens and is won or lost
// and where the script ends.
//
// A seek restores the nearest keyframe at or before the target (Timeline.h),
// plays on to the target on the shown game without showing the steps, and
// then has the view show the result once; windows first shown after the
// target are taken back to never shown. Working out what lies ahead never
// holds the thread that shows the game for more than a slice: a seek whose
// target has not been worked out yet is pending, the game standing where it
// was, and goes on in the frames' spare time until it lands; another seek, a
// step, pause, play or the player's click replaces it at once. What the lines print is printed once,
// when play first passes their millisecond: a seek forward prints the lines
// it passes, in order; a seek back prints nothing again. The player's click
// takes over at any moment, paused or playing: a record then holds the
// replay's clicks up to that moment and the player's after. A seek after that
// goes back to the replay.
//
// It follows the session as an observer (SessionObserver.h): every command is
// one step of the frame driver, made at its drain point, and the theatre
// tells its listener once at the end of a step.
class Theatre final : public SessionObserver {
public:
    enum class Step : std::uint8_t { Frame, Millisecond };

    struct State {
        runtime::Millis now = 0;  // the shown game's virtual time
        Speed speed = Speed::normal();
        bool paused = false;
        // The last millisecond a seek can reach; `now` itself without a timeline.
        runtime::Millis length = 0;
        std::vector<Mark> marks;  // in time order, growing as they are found
        bool timeline = false;    // a replay or the demo was opened: seeking works
        bool replaying = false;   // its lines drive the game: the player has not taken over
        // How far the timeline has been worked out ahead, keyframes kept:
        // a seek up to there restores one. -1 before any.
        runtime::Millis workedOut = -1;
        // A seek still being worked out: where it goes. The game stands at
        // `now` meanwhile.
        std::optional<runtime::Millis> seeking;
    };

    // A theatre for `session`, which keeps it (Session::attach).
    static Theatre& attachTo(Session& session);

    explicit Theatre(Session& session);
    ~Theatre() override;
    Theatre(const Theatre&) = delete;
    Theatre& operator=(const Theatre&) = delete;

    // Plays a replay, or the demo, on `game`, the session's game, as a
    // timeline: the one way a timed input plays. Before the session starts,
    // on a game not yet played.
    void openReplay(screens::Game& game, sim::ScriptEvents events, Session::Printer print);
    void openDemo(screens::Game& game, std::uint64_t seed, int firstLevel);
    void open(screens::Game& game, std::unique_ptr<TimedInput> source, Session::Printer print);

    State state() const;

    // To the state playing straight to millisecond `t` reaches, within
    // 0 to the length; nothing without a timeline or once the game has ended.
    void seek(runtime::Millis t);
    void setSpeed(Speed speed);
    void pause();
    void play();
    // Pauses, then moves a display frame's worth of virtual time at the
    // speed, or one millisecond; back is a seek, so it needs a timeline.
    void step(Step unit, bool backwards = false);

    // Told once at the end of every step that changed anything, the passing
    // of time included (a seek, a step, the speed, pause and play, the player
    // taking over, a frame), and after spare-time work that found marks or
    // grew the length. A command given from there is queued and made in a
    // step of its own. Replaces the listener set before.
    void onChange(std::function<void()> listener) { listener_ = std::move(listener); }

    // For measuring; nullptr without a timeline.
    const Timeline* timeline() const { return timeline_.get(); }

private:
    class Cursor;

    // SessionObserver
    void clickComing(bool scripted) override;
    void stepped() override;
    void thought() override;

    // A seek, from the drain point: lands at once when it can within a
    // slice, else is left pending.
    void seekNow(runtime::Millis t);
    // Works on the pending seek until the wall time `until`; true once it
    // is ready to land.
    bool workOnSeek(const WallClock& clock, runtime::Millis until);
    void landSeek();
    void dropPendingSeek();
    void stepNow(Step unit, bool backwards);
    void playerTookOver();

    // The cursor's.
    NextLine nextLine();
    void linePassed();
    bool settleSource();
    void workAhead(const WallClock& clock, runtime::Millis until);
    bool wantsToWork() const;

    runtime::Millis reached() const;
    runtime::Millis length() const;
    void printLine(std::size_t index);
    void rewriteRecord(std::size_t upTo);
    void tell();
    bool grown() const;

    Session& session_;
    runtime::Program& program_;
    std::unique_ptr<Timeline> timeline_;
    std::size_t cursor_ = 0;        // the next line to play
    std::size_t printedLines_ = 0;  // lines played at least once
    bool following_ = false;        // the lines drive the game
    runtime::Millis furthest_ = 0;  // the furthest the lines' play has come
    // The record holds the timeline's clicks before this line, this many.
    std::size_t recordedLines_ = 0;
    std::size_t recordedClicks_ = 0;
    const screens::Game* printedGame_ = nullptr;  // whose lines' output is printed
    std::optional<runtime::Millis> pendingSeek_;
    bool landingAsked_ = false;   // the pending seek is ready: a change to land it is queued
    bool cursorForSeek_ = false;  // the cursor came back for a seek after a takeover
    bool changed_ = false;        // since the listener was told
    runtime::Millis nowTold_ = -1;
    std::size_t marksTold_ = 0;
    runtime::Millis knownTold_ = 0;
    std::function<void()> listener_;
};

}  // namespace ostravel::frontend
