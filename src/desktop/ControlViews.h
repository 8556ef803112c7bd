#pragma once

#include "runtime/Controls.h"

#include <QPalette>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace ostravel::desktop {

// One control of the model and the widget that shows it. Each sync compares
// the control with what was last applied and touches the widget only where
// they differ, so an unchanged control costs Qt nothing and a moved one
// repaints only the two rectangles involved.
class ControlView {
public:
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    const runtime::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }

    void sync(const QPalette& palette);

protected:
    ControlView(const runtime::Control& control, QWidget* widget);

    // What the kind of control adds to position and visibility.
    virtual void syncDetails(const QPalette& palette) = 0;

private:
    const runtime::Control& control_;
    QWidget* widget_;  // owned by its parent widget
    std::optional<QRect> rect_;
    std::optional<bool> visible_;
};

// Makes the widget for `control` as a child of `parent`. `onClick` is called
// when a button is clicked; other controls ignore it.
std::unique_ptr<ControlView> makeControlView(runtime::Control& control, QWidget* parent, std::function<void()> onClick);

}  // namespace ostravel::desktop
