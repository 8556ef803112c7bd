#pragma once

#include "frontend/mirror/Peers.h"
#include "runtime/Controls.h"

#include <functional>
#include <memory>

namespace ostravel::web {

// A control's element, the page's peer of it (frontend/Peers.h): a box, a
// button or a label. Only what changed crosses into the page.
class ControlElement : public frontend::ControlPeer {
public:
    ControlElement(const ControlElement&) = delete;
    ControlElement& operator=(const ControlElement&) = delete;

    int element() const { return element_; }

    void place(const frontend::PixelRect& rect) final;
    void show(bool visible) final;

protected:
    // Makes the element inside `parentElement`, behind its other children.
    ControlElement(const runtime::Control& control, int parentElement);

    // Its width in pixels, as placed last.
    int width() const { return width_; }

private:
    int element_;
    int width_ = 0;
};

// Makes the element for `control` inside `parentElement`.
std::unique_ptr<ControlElement> makeControlElement(const runtime::Control& control, int parentElement);

}  // namespace ostravel::web
