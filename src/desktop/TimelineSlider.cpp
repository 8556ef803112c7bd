#include "desktop/TimelineSlider.h"

#include "frontend/theatre/TheatreControls.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ostravel::desktop {

namespace {

// The track's ends stay this far from the widget's sides, so that the
// handle at either end is drawn whole and can be grabbed.
constexpr int kInset = 8;
constexpr int kHandleWidth = 8;
// Between the handle and the widget's top and bottom.
constexpr int kHandleMargin = 2;
// The track's thickness, centred on the widget's middle.
constexpr int kTrackThickness = 4;
// A mark's width, and how far it reaches from the middle: up for a level's
// opening, down for its win or GAME OVER, both ways for the end.
constexpr int kMarkWidth = 2;
constexpr int kMarkLength = 9;
// A tip names a mark the pointer is within this many pixels of.
constexpr int kMarkReach = 4;
// The least height that still shows the handle and the marks whole, and the
// size asked for: a track long enough to aim along, as high as a button.
constexpr int kMinimumHeight = 24;
constexpr QSize kPreferredSize{360, 28};

QColor colourOf(frontend::Mark::Kind kind)
{
    switch (kind) {
    case frontend::Mark::Kind::Opened:
        return QColor(0x20, 0x60, 0xd0);
    case frontend::Mark::Kind::Won:
        return QColor(0x10, 0x90, 0x30);
    case frontend::Mark::Kind::GameOver:
        return QColor(0xd0, 0x20, 0x20);
    case frontend::Mark::Kind::End:
        break;
    }
    return Qt::black;
}

}  // namespace

TimelineSlider::TimelineSlider(QWidget* parent) : QWidget(parent)
{
    setObjectName("timeline");
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
    setMinimumHeight(kMinimumHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName("Timeline");
}

QSize TimelineSlider::sizeHint() const
{
    return kPreferredSize;
}

void TimelineSlider::setLength(runtime::Millis length)
{
    length = std::max<runtime::Millis>(length, 0);
    if (length != length_) {
        length_ = length;
        update();
    }
}

void TimelineSlider::setNow(runtime::Millis now)
{
    if (now != now_ && xOf(now) != xOf(now_))
        update();
    now_ = now;
}

void TimelineSlider::setMarks(const std::vector<frontend::Mark>& marks)
{
    if (marks != marks_) {
        marks_ = marks;
        update();
    }
}

int TimelineSlider::xOf(runtime::Millis t) const
{
    const int track = std::max(1, width() - 2 * kInset);
    if (length_ <= 0)
        return kInset;
    const runtime::Millis clamped = std::clamp<runtime::Millis>(t, 0, length_);
    return kInset + static_cast<int>(std::lround(static_cast<double>(clamped) * track / static_cast<double>(length_)));
}

runtime::Millis TimelineSlider::timeAt(int x) const
{
    const int track = std::max(1, width() - 2 * kInset);
    const double share = std::clamp(static_cast<double>(x - kInset) / track, 0.0, 1.0);
    return static_cast<runtime::Millis>(std::llround(share * static_cast<double>(length_)));
}

void TimelineSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const int middle = height() / 2;
    // The track.
    const int trackTop = middle - kTrackThickness / 2;
    painter.fillRect(QRect(kInset, trackTop, width() - 2 * kInset, kTrackThickness), colours.color(QPalette::Mid));
    painter.fillRect(QRect(kInset, trackTop, xOf(now_) - kInset, kTrackThickness), colours.color(QPalette::Highlight));
    // The marks, across it: a level's opening above the track, its win or
    // GAME OVER below, so that a win and the next opening at the same
    // millisecond both show; the end across.
    for (const frontend::Mark& mark : marks_) {
        const bool opened = mark.kind == frontend::Mark::Kind::Opened;
        const bool end = mark.kind == frontend::Mark::Kind::End;
        painter.fillRect(QRect(xOf(mark.at) - kMarkWidth / 2, opened || end ? middle - kMarkLength : middle, kMarkWidth,
                               end ? 2 * kMarkLength : kMarkLength),
                         colourOf(mark.kind));
    }
    // The handle.
    const QRect handle(xOf(now_) - kHandleWidth / 2, kHandleMargin, kHandleWidth, height() - 2 * kHandleMargin);
    painter.setPen(colours.color(QPalette::Dark));
    painter.setBrush(isEnabled() ? colours.color(QPalette::Button) : colours.color(QPalette::Window));
    painter.drawRect(handle.adjusted(0, 0, -1, -1));
}

void TimelineSlider::seekTo(int x)
{
    const runtime::Millis t = timeAt(x);
    if (onSeek)
        onSeek(t);
}

void TimelineSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    seekTo(static_cast<int>(event->position().x()));
}

void TimelineSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        seekTo(static_cast<int>(event->position().x()));
}

void TimelineSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

// The tip: the mark nearest the pointer, if one is close, else the time there.
bool TimelineSlider::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    std::string tip = frontend::clockText(timeAt(help->pos().x()));
    int nearest = kMarkReach + 1;
    for (const frontend::Mark& mark : marks_) {
        const int distance = std::abs(xOf(mark.at) - help->pos().x());
        if (distance < nearest) {
            nearest = distance;
            tip = frontend::markText(mark) + " at " + frontend::clockText(mark.at);
        }
    }
    QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
    return true;
}

}  // namespace ostravel::desktop
