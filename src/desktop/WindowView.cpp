#include "desktop/WindowView.h"

#include "desktop/Appearance.h"
#include "desktop/Pictures.h"
#include "frontend/ChangeCache.h"
#include "frontend/NewControls.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

namespace ostravel::desktop {

using frontend::changed;

WindowView::WindowView(runtime::Window& window, ClickHandler onClick, std::function<void()> onCloseRequested)
    : window_(window), onClick_(std::move(onClick)), widget_(std::make_unique<WindowWidget>())
{
    widget_->setObjectName(QString::fromStdString(window.name()));
    widget_->onCloseRequested = std::move(onCloseRequested);
}

void WindowView::sync(bool inView)
{
    adoptNewControls();
    const QPalette palette = QGuiApplication::palette();
    if (inView) {
        for (auto& view : views_)
            view->sync(palette);
    }
    syncWindow(palette);
}

void WindowView::adoptNewControls()
{
    if (frontend::adoptNewControls(window_, adopted_, [this](runtime::Control& control) { viewFor(control); }))
        restack();
}

ControlView& WindowView::viewFor(runtime::Control& control)
{
    if (auto found = byControl_.find(&control); found != byControl_.end())
        return *found->second;
    // A control inside a box is a child of that box's widget.
    QWidget* parent = control.parent != nullptr ? viewFor(*control.parent).widget() : widget_.get();
    runtime::Button* button =
        control.kind() == runtime::Control::Kind::Button ? static_cast<runtime::Button*>(&control) : nullptr;
    std::function<void()> click;
    if (button != nullptr)
        click = [this, button] { onClick_(window_, *button); };
    views_.push_back(makeControlView(control, parent, std::move(click)));
    byControl_.emplace(&control, views_.back().get());
    return *views_.back();
}

// The model lists controls front to back; Qt stacks siblings in the order
// they are raised, so raise them back to front.
void WindowView::restack()
{
    const auto& controls = window_.controls();
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
        byControl_.at(control->get())->widget()->raise();
}

void WindowView::syncWindow(const QPalette& palette)
{
    if (changed(caption_, window_.caption))
        widget_->setWindowTitle(QString::fromStdString(window_.caption));
    widget_->setFill(toQColor(window_.background, palette));
    if (changed(picture_, window_.backgroundPicture))
        widget_->setPicture(window_.backgroundPicture);
    if (changed(icon_, window_.icon))
        widget_->setWindowIcon(window_.icon != nullptr ? QIcon(pixmapFor(*window_.icon)) : QIcon());

    if (!changed(visible_, window_.visible()))
        return;
    if (window_.visible()) {
        // Without a window manager nothing would maximise the window, so it
        // is given the whole work area first.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            widget_->setGeometry(screen->availableGeometry());
        widget_->showMaximized();
        // A window shown for the first time comes up on top by itself.
        if (shownBefore_)
            widget_->raise();
        widget_->activateWindow();
        shownBefore_ = true;
    } else {
        widget_->hide();
    }
}

}  // namespace ostravel::desktop
