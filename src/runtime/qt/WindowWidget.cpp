/*
 * A top-level picture surface that passes window-manager close requests to a callback.
 */
#include "runtime/qt/WindowWidget.h"

#include <QCloseEvent>

namespace ostravel::gui {

WindowWidget::WindowWidget() : PictureSurface(nullptr) {}

void WindowWidget::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (onCloseRequested)
        onCloseRequested();
}

}  // namespace ostravel::gui
