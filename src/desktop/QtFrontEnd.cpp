#include "desktop/QtFrontEnd.h"

#include "desktop/Appearance.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ostravel::desktop {

namespace {

// The frame periods believed of a screen's refresh rate: a claim faster than
// 250 Hz or slower than 10 Hz is taken as the nearest of the two.
constexpr runtime::Millis kShortestFramePeriod = 4;
constexpr runtime::Millis kLongestFramePeriod = 100;

std::unique_ptr<frontend::WallClock> makeWallClock(QtFrontEnd::WallClockFunction read)
{
    if (read)
        return std::make_unique<frontend::FunctionWallClock>(std::move(read));
    return std::make_unique<QtWallClock>();
}

// Every window peer here is a WindowView.
const WindowView& viewOf(const frontend::WindowMirror& window)
{
    return static_cast<const WindowView&>(window.peer());
}

}  // namespace

QtFrontEnd::QtFrontEnd(runtime::Program& program, WallClockFunction wallClock)
    : Mirror(program),
      wallClock_(makeWallClock(std::move(wallClock))),
      wakeTimer_(*wallClock_, [this] { session().wake(); }),
      native_([this] { syncSoon(); }, [this](QWidget* widget) { windowDestroyed(widget); }),
      thinking_([this] { session().think(); })
{
    openSession(*wallClock_, wakeTimer_, QGuiApplication::styleHints()->mouseDoubleClickInterval());
    installFontSubstitutes();
    // Only the program decides when the game is over.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr && screen->refreshRate() >= 1) {
        session().setFramePeriod(std::clamp<runtime::Millis>(std::lround(1000.0 / screen->refreshRate()),
                                                             kShortestFramePeriod, kLongestFramePeriod));
    }

    session().addEndedListener([this] { programEnded(); });
}

QtFrontEnd::~QtFrontEnd() = default;

std::unique_ptr<frontend::WindowPeer> QtFrontEnd::makeWindowPeer(runtime::Window& window)
{
    auto view = std::make_unique<WindowView>(
        window, [this] { session().endFromOutside(); }, [this] { session().wake(); });
    view->widget()->onStateChanged = [this] { syncSoon(); };
    // A game window shown while the theatre's window has the keyboard leaves
    // it there: the game's windows take no keys.
    view->showWithoutActivating = [this] { return theatre_ != nullptr && theatre_->isActiveWindow(); };
    views_.push_back(view.get());
    return view;
}

bool QtFrontEnd::inView(const frontend::WindowMirror& window) const
{
    return !native_.covered(viewOf(window).widget());
}

// While every window is covered or minimised, nobody sees a frame: the driver
// need wake only now and then to keep the game running underneath.
void QtFrontEnd::windowsSynced()
{
    bool inView = false;
    for (const WindowView* view : views_) {
        QWidget* widget = view->widget();
        native_.follow(widget);
        if (view->window().visible() && !widget->isMinimized() && !native_.covered(widget))
            inView = true;
    }
    session().setInView(inView);
}

void QtFrontEnd::showTheatre(frontend::Theatre& theatre)
{
    if (theatre_ == nullptr)
        theatre_ = std::make_unique<TheatreWindow>(theatre);
    theatre_->open();
}

// The demo thinks once the frame has been painted, a slice at a time.
void QtFrontEnd::thinkAfterPaint()
{
    thinking_.post();
}

QWidget* QtFrontEnd::widgetFor(const runtime::Window& window) const
{
    for (const WindowView* view : views_) {
        if (&view->window() == &window)
            return view->widget();
    }
    return nullptr;
}

// Another program destroyed a shown game window under it: the player can no
// longer see or close it, so the game ends as if it had been closed.
void QtFrontEnd::windowDestroyed(QWidget* widget)
{
    for (const WindowView* view : views_) {
        if (view->widget() == widget && view->window().visible())
            session().endFromOutside();
    }
}

// Queued: the news comes from inside Qt's own event handling.
void QtFrontEnd::syncSoon()
{
    QMetaObject::invokeMethod(
        &wakeTimer_.qtimer(), [this] { session().sync(); }, Qt::QueuedConnection);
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
