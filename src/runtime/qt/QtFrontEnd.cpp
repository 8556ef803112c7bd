#include "runtime/qt/QtFrontEnd.h"

#include "runtime/qt/Appearance.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ostravel::gui {

QtFrontEnd::QtFrontEnd(runtime::Program& program, RealTimeDriver::WallClock wallClock)
    : program_(program), driver_(program, std::move(wallClock), [this] { requestSync(); }),
      covered_([this] { requestSync(); })
{
    installFontSubstitutes();
    // Only the program decides when the game is over.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr && screen->refreshRate() >= 1)
        frameMillis_ = std::clamp(static_cast<int>(std::lround(1000.0 / screen->refreshRate())), 4, 100);
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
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
    for (std::size_t i = views_.size(); i < created.size(); ++i) {
        views_.push_back(std::make_unique<WindowView>(
            *created[i],
            [this](runtime::Window& window, runtime::Button& button) { driver_.click(window, button); },
            [this] { program_.end(); }));
    }
    for (auto& view : views_) {
        view->sync(!covered_.covered(view->widget()));
        covered_.follow(view->widget());
    }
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
    frameTimer_.start(static_cast<int>(std::max<qint64>(0, frameMillis_ - sinceLast)));
}

void QtFrontEnd::programEnded()
{
    if (previousOnEnded_)
        previousOnEnded_();
    requestSync();
    // Queued: the program may end from inside a click or a tick, and the
    // event loop may not be running yet.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace ostravel::gui
