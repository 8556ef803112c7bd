#include "frontend/qt/QtFrontEnd.h"

#include "frontend/qt/Appearance.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace ostravel::gui {

namespace {

std::unique_ptr<frontend::WallClock> makeWallClock(QtFrontEnd::WallClockFunction read)
{
    if (read)
        return std::make_unique<frontend::FunctionWallClock>(std::move(read));
    return std::make_unique<QtWallClock>();
}

}  // namespace

QtFrontEnd::QtFrontEnd(runtime::Program& program, WallClockFunction wallClock)
    : program_(program), wallClock_(makeWallClock(std::move(wallClock))),
      wakeTimer_(*wallClock_, [this] { driver_.wake(); }),
      driver_(program, *wallClock_, wakeTimer_, [this] { syncNow(); }),
      native_([this] { syncSoon(); }, [this](QWidget* widget) { windowDestroyed(widget); }),
      freshWindows_(QGuiApplication::styleHints()->mouseDoubleClickInterval()), thinking_([this] {
          if (driver_.think())
              thinkSoon();
      })
{
    installFontSubstitutes();
    // Only the program decides when the game is over.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr && screen->refreshRate() >= 1)
        driver_.setFramePeriod(std::clamp<runtime::Millis>(std::lround(1000.0 / screen->refreshRate()), 4, 100));

    endedListener_ = program_.addEndedListener([this] { programEnded(); });
}

QtFrontEnd::~QtFrontEnd()
{
    program_.removeEndedListener(endedListener_);
}

void QtFrontEnd::start()
{
    syncNow();
    driver_.start();
}

void QtFrontEnd::syncNow()
{
    const auto& created = program_.createdWindows();
    for (std::size_t i = views_.size(); i < created.size(); ++i) {
        views_.push_back(std::make_unique<WindowView>(
            *created[i], [this](runtime::Window& window, runtime::Button& button) { clicked(window, button); },
            [this] { driver_.endFromOutside(); }));
        views_.back()->widget()->onStateChanged = [this] { syncSoon(); };
    }
    const runtime::Millis wallNow = driver_.wallNow();
    for (auto& view : views_) {
        view->sync(!native_.covered(view->widget()));
        native_.follow(view->widget());
        if (view->window().visible())
            freshWindows_.noteShown(view->window(), wallNow);
    }
    followViewState();
    pressPending();
    if (driver_.wantsToThink())
        thinkSoon();
}

void QtFrontEnd::showPressed(const runtime::Window& window, const runtime::Button& button)
{
    // The button's widget may not exist yet: its window may have come up in
    // the step that clicks it. The next sync presses it.
    pendingPresses_.emplace_back(&window, &button);
}

void QtFrontEnd::pressPending()
{
    constexpr int kPressedFor = 150;  // ms, about as long as a mouse click holds a button down
    for (const auto& [window, button] : pendingPresses_) {
        for (const auto& view : views_) {
            if (&view->window() != window)
                continue;
            if (auto* push = view->widget()->findChild<QPushButton*>(QString::fromStdString(button->name()))) {
                push->setDown(true);
                // Brought up with the game advanced to now: that repaint is a
                // frame of its own, and shows the present like any other.
                QTimer::singleShot(kPressedFor, push, [this, push] {
                    push->setDown(false);
                    driver_.wake();
                });
            }
        }
    }
    pendingPresses_.clear();
}

// The demo thinks once the frame has been painted, a slice at a time.
void QtFrontEnd::thinkSoon()
{
    thinking_.post();
}

// While every window is covered or minimised, nobody sees a frame: the driver
// need wake only now and then to keep the game running underneath.
void QtFrontEnd::followViewState()
{
    bool inView = false;
    for (const auto& view : views_) {
        const QWidget* widget = view->widget();
        if (view->window().visible() && !widget->isMinimized() && !native_.covered(widget))
            inView = true;
    }
    driver_.setInView(inView);
}

QWidget* QtFrontEnd::widgetFor(const runtime::Window& window) const
{
    for (const auto& view : views_) {
        if (&view->window() == &window)
            return view->widget();
    }
    return nullptr;
}

void QtFrontEnd::clicked(runtime::Window& window, runtime::Button& button)
{
    if (freshWindows_.allowsClickOn(window, driver_.wallNow()))
        driver_.click(window, button);
}

// Another program destroyed a shown game window under it: the player can no
// longer see or close it, so the game ends as if it had been closed.
void QtFrontEnd::windowDestroyed(QWidget* widget)
{
    for (const auto& view : views_) {
        if (view->widget() == widget && view->window().visible())
            driver_.endFromOutside();
    }
}

// Queued: the news comes from inside Qt's own event handling.
void QtFrontEnd::syncSoon()
{
    QMetaObject::invokeMethod(
        &wakeTimer_.qtimer(), [this] { syncNow(); }, Qt::QueuedConnection);
}

void QtFrontEnd::programEnded()
{
    syncSoon();
    // Queued: the program may end from inside a click or a tick, and the
    // event loop may not be running yet.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace ostravel::gui
