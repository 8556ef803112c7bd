/*
 * Raw X events, taken through Qt's native event filter, tell which followed top-level windows are
 * wholly obscured and which have been destroyed. The constructor installs the filter only on an
 * X11 application; otherwise connection_ stays null, follow returns early and covered finds
 * nothing. follow records a window in byId_ by its X id and asks the server for visibility events.
 * nativeEventFilter keeps the covered flags up to date and calls the callbacks, but always returns
 * false, so Qt still handles every event itself.
 */
#include "desktop/NativeWindowWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#if defined(OSTRAVEL_HAVE_XCB) && !QT_CONFIG(xcb)
#undef OSTRAVEL_HAVE_XCB
#endif
#ifdef OSTRAVEL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace ostravel::desktop {

NativeWindowWatch::NativeWindowWatch(std::function<void()> onUncovered, std::function<void(QWidget*)> onDestroyed)
    : onUncovered_(std::move(onUncovered)), onDestroyed_(std::move(onDestroyed))
{
#ifdef OSTRAVEL_HAVE_XCB
    // nativeInterface gives null unless the application runs on X11.
    if (auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        connection_ = x11->connection();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

NativeWindowWatch::~NativeWindowWatch()
{
    // The filter was installed only if a connection was found, and cannot be removed once the
    // application is gone.
    if (connection_ != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void NativeWindowWatch::follow(QWidget* window)
{
#ifdef OSTRAVEL_HAVE_XCB
    if (connection_ == nullptr || window->internalWinId() == 0)
        return;
    const auto id = static_cast<std::uint32_t>(window->internalWinId());
    // A window already followed returns here, so its event mask is changed only once.
    if (!byId_.try_emplace(id, Followed{window, false}).second)
        return;
    // Qt does not ask for visibility changes; add them to what it asks for.
    // Destruction comes with the structure events Qt asks for already.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id), nullptr);
    if (attributes == nullptr)
        return;
    // The new mask keeps every event Qt already selected and adds visibility changes; setting the
    // bit alone would drop them.
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    // The xcb reply is allocated with malloc, so it is released with free.
    std::free(attributes);
    xcb_change_window_attributes(connection_, id, XCB_CW_EVENT_MASK, &mask);
    // Flushed so that the request goes out now, before any visibility change it should catch.
    xcb_flush(connection_);
#else
    (void)window;
#endif
}

bool NativeWindowWatch::covered(const QWidget* window) const
{
    if (byId_.empty())
        return false;
    const auto found = byId_.find(static_cast<std::uint32_t>(window->internalWinId()));
    return found != byId_.end() && found->second.covered;
}

bool NativeWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef OSTRAVEL_HAVE_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit only marks an event another client sent, so those events count as well.
    switch (event->response_type & 0x7F) {
    case XCB_VISIBILITY_NOTIFY: {
        const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
        const auto found = byId_.find(visibility->window);
        if (found == byId_.end())
            return false;
        // A partly obscured window counts as in view.
        const bool nowCovered = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
        // A window flagged covered that now reports unobscured or partly obscured is uncovered and
        // triggers onUncovered_.
        const bool uncovered = found->second.covered && !nowCovered;
        found->second.covered = nowCovered;
        if (uncovered && onUncovered_)
            onUncovered_();
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        const auto found = byId_.find(destroyed->window);
        if (found == byId_.end())
            return false;
        QWidget* widget = found->second.widget;
        // The entry is erased before the callback, so the destroyed id no longer matches later
        // events.
        byId_.erase(found);
        if (onDestroyed_)
            onDestroyed_(widget);
        break;
    }
    default:
        break;
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false;
}

}  // namespace ostravel::desktop
