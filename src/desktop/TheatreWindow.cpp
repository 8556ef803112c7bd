/*
 * Builds the theatre's control window and keeps it in step with frontend::Theatre. The constructor
 * makes the buttons, labels and TimelineSlider, each wired to call back into the theatre, then
 * hands follow() to the theatre as its change callback; the destructor takes that callback back so
 * the theatre does not call into a destroyed window. follow() compares each part of the theatre's
 * state with what was last shown and touches only the widgets whose value differs. Keys reach the
 * theatre through commandOf(), which turns them into the names frontend::theatreCommandOf knows.
 */
#include "desktop/TheatreWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ostravel::desktop {

using frontend::TheatreCommand;

namespace {

// Between the window and the screen's edges.
constexpr int kScreenMargin = 16;
// A button's least width and height, in pixels: a target easy to hit.
constexpr int kButtonSide = 28;
// Between the stepping buttons and the speed's.
constexpr int kGroupGap = 12;
// Spare room beside the widest text a label is sized for ("0.25x", a time
// and a length), so that its text is never clipped.
constexpr int kLabelRoom = 8;

}  // namespace

// With no parent it is a top-level window of its own, and the hint keeps it above the game's
// windows.
TheatreWindow::TheatreWindow(frontend::Theatre& theatre)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), theatre_(theatre)
{
    setObjectName("theatre");
    setWindowTitle("Ostravel theatre");
    // The window itself takes the keyboard so that keyPressEvent sees the theatre's keys; its
    // buttons and slider take none.
    setFocusPolicy(Qt::StrongFocus);

    // This button gets its icon from the first follow(), since paused_ starts empty.
    playPause_ = makeButton("playPause", "Play or pause (Space)", TheatreCommand::PlayPause);
    stepBack_ = makeButton("stepBack", "A frame back (,)", TheatreCommand::StepBack);
    stepBack_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    stepForward_ = makeButton("stepForward", "A frame on (.)", TheatreCommand::StepForward);
    stepForward_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    slower_ = makeButton("slower", "Slower ([)", TheatreCommand::Slower);
    slower_->setText(QString::fromUtf8("\u2212"));
    faster_ = makeButton("faster", "Faster (])", TheatreCommand::Faster);
    faster_->setText("+");
    speed_ = new QLabel(this);
    speed_->setObjectName("speed");
    speed_->setAlignment(Qt::AlignCenter);
    // Sized once for the widest speed text, so the row does not shift as the speed changes.
    speed_->setMinimumWidth(speed_->fontMetrics().horizontalAdvance("0.25x") + kLabelRoom);
    time_ = new QLabel(this);
    time_->setObjectName("time");
    time_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    time_->setMinimumWidth(time_->fontMetrics().horizontalAdvance("00:00.000 / 00:00.000") + kLabelRoom);
    timeline_ = new TimelineSlider(this);
    timeline_->setToolTip("Drag to seek (Left, Right: a second; with Shift, ten)");
    // The seek goes straight to the theatre; the handle moves only when follow() later sets the
    // slider's now.
    timeline_->onSeek = [this](runtime::Millis t) { theatre_.seek(t); };

    auto* buttons = new QHBoxLayout;
    for (QWidget* widget :
         {static_cast<QWidget*>(playPause_), static_cast<QWidget*>(stepBack_), static_cast<QWidget*>(stepForward_)})
        buttons->addWidget(widget);
    buttons->addSpacing(kGroupGap);
    for (QWidget* widget :
         {static_cast<QWidget*>(slower_), static_cast<QWidget*>(speed_), static_cast<QWidget*>(faster_)})
        buttons->addWidget(widget);
    // The stretch pushes the time label to the row's right end.
    buttons->addStretch(1);
    buttons->addWidget(time_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(timeline_);

    theatre_.onChange([this] { follow(); });
    // The state fields all start empty, so this first call fills in every widget.
    follow();
}

TheatreWindow::~TheatreWindow()
{
    // Without this the theatre would go on calling follow() on a destroyed window.
    theatre_.onChange({});
}

QToolButton* TheatreWindow::makeButton(const char* name, const QString& tip, TheatreCommand command)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    // With no focus a button never takes the keyboard, so Space cannot press the one clicked last.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    button->setMinimumSize(kButtonSide, kButtonSide);
    QObject::connect(button, &QToolButton::clicked, this, [this, command] { apply(theatre_, command); });
    return button;
}

void TheatreWindow::open()
{
    // adjustSize() comes first so that width() and height() are the laid-out size; e.g. an
    // available area ending at 1919, 1079 and a 400 by 80 window put it at 1503, 983.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - kScreenMargin, area.bottom() - height() - kScreenMargin);
    }
    show();
    activateWindow();
    setFocus();
}

void TheatreWindow::follow()
{
    const frontend::Theatre::State state = theatre_.state();
    if (paused_ != state.paused) {
        paused_ = state.paused;
        playPause_->setIcon(style()->standardIcon(state.paused ? QStyle::SP_MediaPlay : QStyle::SP_MediaPause));
        playPause_->setAccessibleName(state.paused ? "Play (Space)" : "Pause (Space)");
    }
    if (speedShown_ != state.speed) {
        speedShown_ = state.speed;
        speed_->setText(QString::fromStdString(frontend::speedText(state.speed)));
        // At the first or last entry of kSpeeds there is no slower or faster speed, so that button
        // is disabled.
        slower_->setEnabled(state.speed != frontend::kSpeeds.front());
        faster_->setEnabled(state.speed != frontend::kSpeeds.back());
    }
    if (timelineShown_ != state.timeline) {
        timelineShown_ = state.timeline;
        // Without a timeline, stepping back and seeking are disabled; stepping on stays enabled.
        stepBack_->setEnabled(state.timeline);
        timeline_->setEnabled(state.timeline);
    }
    const std::string time = frontend::timeText(state);
    if (time != timeText_) {
        timeText_ = time;
        time_->setText(QString::fromStdString(time));
    }
    timeline_->setLength(state.length);
    timeline_->setMarks(state.marks);
    timeline_->setNow(state.now);
}

std::optional<TheatreCommand> TheatreWindow::commandOf(const QKeyEvent& key)
{
    // The key's name as the page has it (frontend::kTheatreKeys): the arrows
    // and Space by their keys, the rest by the character typed, wherever a
    // keyboard layout puts it.
    std::string name;
    switch (key.key()) {
    case Qt::Key_Space:
        name = " ";
        break;
    case Qt::Key_Left:
        name = "ArrowLeft";
        break;
    case Qt::Key_Right:
        name = "ArrowRight";
        break;
    default:
        // A single character only: no text a key types can name an arrow.
        if (key.text().size() != 1)
            return std::nullopt;
        name = key.text().toStdString();
        break;
    }
    // Shift is passed along beside the name, e.g. Shift with Right gives the command for
    // ArrowRight with Shift held.
    return frontend::theatreCommandOf(name, (key.modifiers() & Qt::ShiftModifier) != 0);
}

void TheatreWindow::keyPressEvent(QKeyEvent* event)
{
    if (const auto command = commandOf(*event)) {
        apply(theatre_, *command);
        event->accept();
        return;
    }
    // Any other key goes to QWidget's own handler.
    QWidget::keyPressEvent(event);
}

// Nobody could set a paused game going again without it.
void TheatreWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Only a paused theatre is told to play; its speed is left as it is.
    if (theatre_.state().paused)
        theatre_.play();
    // Hidden, not destroyed, so open() can show the same window again.
    hide();
}

}  // namespace ostravel::desktop
