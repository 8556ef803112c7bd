#include "desktop/WindowView.h"

#include "desktop/Appearance.h"
#include "desktop/Pictures.h"
#include "frontend/mirror/ChangeCache.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace ostravel::desktop {

using frontend::changed;

WindowView::WindowView(runtime::Window& window, std::function<void()> onCloseRequested,
                       std::function<void()> afterPress)
    : window_(window), widget_(std::make_unique<WindowWidget>()), afterPress_(std::move(afterPress))
{
    widget_->setObjectName(QString::fromStdString(window.name()));
    widget_->onCloseRequested = std::move(onCloseRequested);
}

void WindowView::syncLook()
{
    if (changed(caption_, window_.caption))
        widget_->setWindowTitle(QString::fromStdString(window_.caption));
    widget_->setFill(toQColor(window_.background));
    if (changed(picture_, window_.backgroundPicture))
        widget_->setPicture(window_.backgroundPicture);
    if (changed(icon_, window_.icon))
        widget_->setWindowIcon(window_.icon != nullptr ? QIcon(pixmapFor(*window_.icon)) : QIcon());
}

void WindowView::show(bool again)
{
    // Without a window manager nothing would maximise the window, so it is
    // given the whole work area first.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        widget_->setGeometry(screen->availableGeometry());
    const bool quietly = showWithoutActivating && showWithoutActivating();
    widget_->setAttribute(Qt::WA_ShowWithoutActivating, quietly);
    widget_->showMaximized();
    // A window shown for the first time comes up on top by itself.
    if (again)
        widget_->raise();
    if (!quietly)
        widget_->activateWindow();
}

void WindowView::hide()
{
    widget_->hide();
}

std::unique_ptr<frontend::ControlPeer> WindowView::makePeer(const runtime::Control& control,
                                                            frontend::ControlPeer* parent,
                                                            std::function<void()> onClick)
{
    // Every control peer here is a ControlView, a box's the widget of its
    // children.
    QWidget* parentWidget = parent != nullptr ? static_cast<ControlView*>(parent)->widget() : widget_.get();
    return makeControlView(control, parentWidget, std::move(onClick), afterPress_);
}

}  // namespace ostravel::desktop
