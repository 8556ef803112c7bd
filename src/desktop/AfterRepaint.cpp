/*
 * Posts a private low-priority event to itself and runs the stored call when it arrives; posts
 * made while one is pending add nothing.
 */
#include "desktop/AfterRepaint.h"

#include <QCoreApplication>
#include <QEvent>

namespace ostravel::desktop {

namespace {

const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

void AfterRepaint::post()
{
    if (pending_)
        return;
    pending_ = true;
    QCoreApplication::postEvent(this, new QEvent(kCallEvent), Qt::LowEventPriority);
}

bool AfterRepaint::event(QEvent* event)
{
    if (event->type() != kCallEvent)
        return QObject::event(event);
    // Cleared first, so a call that posts again gets a fresh delivery.
    pending_ = false;
    if (call_)
        call_();
    return true;
}

}  // namespace ostravel::desktop
