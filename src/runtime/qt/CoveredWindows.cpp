/*
 * Tracks, on X11 only, which followed top-level windows the server reports as fully obscured. The
 * constructor installs this object as a native event filter when the application has an X11
 * connection. follow() asks the server for visibility events on a window's native id and records
 * the window as uncovered. nativeEventFilter() updates that record from each VisibilityNotify
 * event and calls the callback when a covered window becomes visible. Without an X connection the
 * map stays empty, so every window reads as not covered.
 */
#include "runtime/qt/CoveredWindows.h"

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

namespace ostravel::gui {

CoveredWindows::CoveredWindows(std::function<void()> onUncovered) : onUncovered_(std::move(onUncovered))
{
#ifdef OSTRAVEL_HAVE_XCB
    // qGuiApp is null when only a QCoreApplication exists, and nativeInterface yields null off
    // X11; in either case connection_ stays null and no filter is installed.
    if (auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
        connection_ = x11->connection();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

CoveredWindows::~CoveredWindows()
{
    // The filter was installed only when connection_ was set, and the application may already be
    // gone when this object is destroyed.
    if (connection_ != nullptr && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void CoveredWindows::follow(QWidget* window)
{
#ifdef OSTRAVEL_HAVE_XCB
    if (connection_ == nullptr || window->internalWinId() == 0)
        return;
    const auto id = static_cast<std::uint32_t>(window->internalWinId());
    // For a window already followed, try_emplace reports false in second, so each window's event
    // mask is changed only once.
    if (!coveredById_.try_emplace(id, false).second)
        return;
    // Qt does not ask for visibility changes; add them to what it asks for.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, id), nullptr);
    if (attributes == nullptr)
        return;
    // OR-ing into the current mask keeps the events Qt already selected on this connection;
    // setting the visibility bit alone would replace them.
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(connection_, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
#else
    (void)window;
#endif
}

bool CoveredWindows::covered(const QWidget* window) const
{
    if (coveredById_.empty())
        return false;
    const auto found = coveredById_.find(static_cast<std::uint32_t>(window->internalWinId()));
    return found != coveredById_.end() && found->second;
}

bool CoveredWindows::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef OSTRAVEL_HAVE_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit of response_type marks events sent by another client; masking it off treats
    // those as visibility events too.
    if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    const auto found = coveredById_.find(visibility->window);
    if (found == coveredById_.end())
        return false;
    const bool nowCovered = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED;
    const bool uncovered = found->second && !nowCovered;
    found->second = nowCovered;
    if (uncovered && onUncovered_)
        onUncovered_();
#else
    (void)eventType;
    (void)message;
#endif
    // Always false, so Qt still handles every event itself.
    return false;
}

}  // namespace ostravel::gui
