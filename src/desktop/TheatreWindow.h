#pragma once

#include "desktop/TimelineSlider.h"
#include "frontend/session/Speed.h"
#include "frontend/theatre/Theatre.h"
#include "frontend/theatre/TheatreControls.h"

#include <QWidget>

#include <optional>
#include <string>

class QLabel;
class QToolButton;

namespace ostravel::desktop {

// The theatre's controls on the desktop: a small window of its own, beside
// the game's and above them, with play and pause, a step of a frame back and
// on, the speed with a button either side to change it, the timeline with
// its marks (TimelineSlider) and the time as m:ss.mmm. Its keys, in this
// window only, are the theatre's (frontend/TheatreControls.h); none of its
// controls takes the keyboard focus, so that Space never presses the one
// clicked last. Without a timeline (live play at another speed) it shows the
// time and the speed, and seeks nothing. Closing it plays on without it.
class TheatreWindow final : public QWidget {
public:
    explicit TheatreWindow(frontend::Theatre& theatre);
    ~TheatreWindow() override;
    TheatreWindow(const TheatreWindow&) = delete;
    TheatreWindow& operator=(const TheatreWindow&) = delete;

    // Shows it at the bottom right of the screen the game is on.
    void open();
    // Brings what it shows in line with the theatre: once at the end of
    // every step the theatre tells of, the time moving on among them.
    // Touches only what changed.
    void follow();

    // The command a key gives in this window; nothing for any other key.
    static std::optional<frontend::TheatreCommand> commandOf(const QKeyEvent& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* makeButton(const char* name, const QString& tip, frontend::TheatreCommand command);

    frontend::Theatre& theatre_;
    QToolButton* playPause_;
    QToolButton* stepBack_;
    QToolButton* stepForward_;
    QToolButton* slower_;
    QLabel* speed_;
    QToolButton* faster_;
    QLabel* time_;
    TimelineSlider* timeline_;

    std::optional<bool> paused_;
    std::optional<frontend::Speed> speedShown_;
    std::optional<bool> timelineShown_;
    std::string timeText_;
};

}  // namespace ostravel::desktop
