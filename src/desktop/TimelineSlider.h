#pragma once

#include "frontend/theatre/MarkFinder.h"
#include "runtime/Units.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace ostravel::desktop {

// The theatre's timeline: a track from 0 to the last millisecond a seek can
// reach, a handle at the time shown, and the marks as ticks across the track
// (blue where a level opens, green where it is won, red at GAME OVER, black
// at the end), each named in a tip. A press or a drag on it asks to seek to
// the millisecond under the pointer. It takes no keyboard focus: the
// theatre's window handles the keys.
class TimelineSlider final : public QWidget {
public:
    explicit TimelineSlider(QWidget* parent);

    // Repaints only when what it shows changes.
    void setLength(runtime::Millis length);
    void setNow(runtime::Millis now);
    void setMarks(const std::vector<frontend::Mark>& marks);

    runtime::Millis length() const { return length_; }
    runtime::Millis now() const { return now_; }
    const std::vector<frontend::Mark>& marks() const { return marks_; }

    // Where a millisecond lies across the widget, and the other way round;
    // for the paint, the pointer and tests.
    int xOf(runtime::Millis t) const;
    runtime::Millis timeAt(int x) const;

    // Called with the millisecond a press or a drag points at.
    std::function<void(runtime::Millis)> onSeek;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void seekTo(int x);

    runtime::Millis length_ = 0;
    runtime::Millis now_ = 0;
    std::vector<frontend::Mark> marks_;
    bool dragging_ = false;
};

}  // namespace ostravel::desktop
