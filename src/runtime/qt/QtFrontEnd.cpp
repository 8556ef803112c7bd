/*
 * Binds a runtime program to Qt widgets: one WindowView per created window, a RealTimeDriver
 * advancing the clock, a native-window watch for covering and destruction, and a guard against
 * clicks on freshly shown windows. Model changes never repaint directly. The driver and the watch
 * call requestSync(), which arms a single-shot frame timer, so syncNow() runs at most once per
 * frame interval. The constructor hooks program.onEnded and chains to the previous hook, and the
 * destructor restores it.
 */
#include "runtime/qt/QtFrontEnd.h"

#include "runtime/qt/Appearance.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace ostravel::gui {

QtFrontEnd::QtFrontEnd(runtime::Program& program, RealTimeDriver::WallClock wallClock)
    : program_(program), driver_(program, std::move(wallClock), [this] { requestSync(); }),
      native_([this] { requestSync(); }, [this](QWidget* widget) { windowDestroyed(widget); }),
      freshWindows_(QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
    installFontSubstitutes();
    // Only the program decides when the game is over.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // 60 Hz gives lround(16.67) = 17 ms, held within 4 to 100 ms; with no screen, or a rate below
    // 1, it stays 16.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr && screen->refreshRate() >= 1)
        frameMillis_ = std::clamp(static_cast<int>(std::lround(1000.0 / screen->refreshRate())), 4, 100);
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    // Using the timer as the connection context disconnects the slot when the timer is destroyed
    // with this object.
    QObject::connect(&frameTimer_, &QTimer::timeout, &frameTimer_, [this] { syncNow(); });

    previousOnEnded_ = program_.onEnded;
    program_.onEnded = [this] { programEnded(); };
}

QtFrontEnd::~QtFrontEnd()
{
    program_.onEnded = previousOnEnded_;
}

void QtFrontEnd::start()
{
    syncNow();
    driver_.start();
}

void QtFrontEnd::syncNow()
{
    frameTimer_.stop();
    const auto& created = program_.createdWindows();
    // The loop relies on createdWindows() only growing: entries past views_.size() are the new
    // ones, and views stay index-aligned with created windows.
    for (std::size_t i = views_.size(); i < created.size(); ++i) {
        views_.push_back(std::make_unique<WindowView>(
            *created[i],
            [this](runtime::Window& window, runtime::Button& button) { clicked(window, button); },
            [this] { program_.end(); }));
    }
    const runtime::Millis wallNow = driver_.wallNow();
    for (auto& view : views_) {
        // Covered widgets skip repainting. follow() runs on every pass, so a widget that has
        // gained its native window since the last pass starts being followed; before that,
        // follow() ignores it.
        view->sync(!native_.covered(view->widget()));
        native_.follow(view->widget());
        if (view->window().visible())
            freshWindows_.noteShown(view->window(), wallNow);
    }
    // Restarted last, so requestSync() measures from the end of the latest sync.
    sinceSync_.start();
}

QWidget* QtFrontEnd::widgetFor(const runtime::Window& window) const
{
    for (const auto& view : views_) {
        if (&view->window() == &window)
            return view->widget();
    }
    return nullptr;
}

void QtFrontEnd::requestSync()
{
    if (frameTimer_.isActive())
        return;
    const qint64 sinceLast = sinceSync_.isValid() ? sinceSync_.elapsed() : frameMillis_;
    // Only the rest of the frame is waited: 16 ms frames with 5 ms since the last sync give an 11
    // ms timer, and an overdue frame gives 0. Before the first sync a whole frame counts as
    // elapsed, so it fires at once.
    frameTimer_.start(static_cast<int>(std::max<qint64>(0, frameMillis_ - sinceLast)));
}

void QtFrontEnd::clicked(runtime::Window& window, runtime::Button& button)
{
    // Clicks that arrive within the guard's interval after the window was shown are dropped.
    if (freshWindows_.allowsClickOn(window, driver_.wallNow()))
        driver_.click(window, button);
}

// Another program destroyed a shown game window under it: the player can no
// longer see or close it, so the game ends as if it had been closed.
void QtFrontEnd::windowDestroyed(QWidget* widget)
{
    for (const auto& view : views_) {
        // Only a visible window's destruction ends the game; a hidden one's is ignored.
        if (view->widget() == widget && view->window().visible())
            program_.end();
    }
}

void QtFrontEnd::programEnded()
{
    if (previousOnEnded_)
        previousOnEnded_();
    // Requests a sync so the widgets can show the final model state.
    requestSync();
    // Queued: the program may end from inside a click or a tick, and the
    // event loop may not be running yet.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace ostravel::gui
