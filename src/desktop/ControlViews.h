#pragma once

#include "frontend/mirror/Peers.h"
#include "runtime/Controls.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace ostravel::desktop {

// A control's widget, the desktop's peer of it (frontend/Peers.h). Each
// widget goes behind its siblings made before it, so that the model's
// front-to-back order is Qt's stacking order. Touching only what changed,
// an unchanged control costs Qt nothing and a moved one repaints only the
// two rectangles involved.
class ControlView : public frontend::ControlPeer {
public:
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    QWidget* widget() const { return widget_; }

    void place(const frontend::PixelRect& rect) final;
    void show(bool visible) final;

protected:
    ControlView(const runtime::Control& control, QWidget* widget);

private:
    QWidget* widget_;  // owned by its parent widget
};

// Makes the widget for `control` as a child of `parent`. A button calls
// `onClick` when clicked, and `afterPress` once a press it was shown (press())
// is over.
std::unique_ptr<ControlView> makeControlView(const runtime::Control& control, QWidget* parent,
                                             std::function<void()> onClick, std::function<void()> afterPress);

}  // namespace ostravel::desktop
