#include "desktop/QtFrontEnd.h"

#include "desktop/Appearance.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ostravel::desktop {

namespace {

std::unique_ptr<frontend::WallClock> makeWallClock(QtFrontEnd::WallClockFunction read)
{
    if (read)
        return std::make_unique<frontend::FunctionWallClock>(std::move(read));
    return std::make_unique<QtWallClock>();
}

}  // namespace

QtFrontEnd::QtFrontEnd(runtime::Program& program, WallClockFunction wallClock)
    : wallClock_(makeWallClock(std::move(wallClock))),
      wakeTimer_(*wallClock_, [this] { session_.wake(); }),
      session_(program, *wallClock_, wakeTimer_, *this, QGuiApplication::styleHints()->mouseDoubleClickInterval()),
      native_([this] { syncSoon(); }, [this](QWidget* widget) { windowDestroyed(widget); }),
      thinking_([this] { session_.think(); })
{
    installFontSubstitutes();
    // Only the program decides when the game is over.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr && screen->refreshRate() >= 1)
        session_.setFramePeriod(std::clamp<runtime::Millis>(std::lround(1000.0 / screen->refreshRate()), 4, 100));

    session_.addEndedListener([this] { programEnded(); });
}

QtFrontEnd::~QtFrontEnd() = default;

void QtFrontEnd::adoptWindow(runtime::Window& window)
{
    views_.push_back(std::make_unique<WindowView>(
        window, [this](runtime::Window& shown, runtime::Button& button) { session_.click(shown, button); },
        [this] { session_.endFromOutside(); }));
    views_.back()->widget()->onStateChanged = [this] { syncSoon(); };
}

void QtFrontEnd::syncWindows()
{
    for (auto& view : views_) {
        view->sync(!native_.covered(view->widget()));
        native_.follow(view->widget());
    }
    followViewState();
}

void QtFrontEnd::showPress(const runtime::Window& window, const runtime::Button& button, runtime::Millis duration)
{
    for (const auto& view : views_) {
        if (&view->window() != &window)
            continue;
        if (auto* push = view->widget()->findChild<QPushButton*>(QString::fromStdString(button.name()))) {
            push->setDown(true);
            // Brought up with the game advanced to now: that repaint is a
            // frame of its own, and shows the present like any other.
            QTimer::singleShot(static_cast<int>(duration), push, [this, push] {
                push->setDown(false);
                session_.wake();
            });
        }
    }
}

// The demo thinks once the frame has been painted, a slice at a time.
void QtFrontEnd::thinkAfterPaint()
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
    session_.setInView(inView);
}

QWidget* QtFrontEnd::widgetFor(const runtime::Window& window) const
{
    for (const auto& view : views_) {
        if (&view->window() == &window)
            return view->widget();
    }
    return nullptr;
}

// Another program destroyed a shown game window under it: the player can no
// longer see or close it, so the game ends as if it had been closed.
void QtFrontEnd::windowDestroyed(QWidget* widget)
{
    for (const auto& view : views_) {
        if (view->widget() == widget && view->window().visible())
            session_.endFromOutside();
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

}  // namespace ostravel::desktop
