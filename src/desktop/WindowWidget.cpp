/*
 * Passes the window manager's close requests and the window's state changes on to their callbacks,
 * doing nothing for a callback left unset.
 */
#include "desktop/WindowWidget.h"

#include <QCloseEvent>

namespace ostravel::desktop {

WindowWidget::WindowWidget() : PictureSurface(nullptr)
{
}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (onCloseRequested)
        onCloseRequested();
}

void WindowWidget::changeEvent(QEvent* event)
{
    PictureSurface::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && onStateChanged)
        onStateChanged();
}

}  // namespace ostravel::desktop
