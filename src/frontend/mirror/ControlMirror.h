#pragma once

#include "frontend/mirror/Peers.h"
#include "frontend/mirror/PixelGeometry.h"
#include "runtime/Controls.h"

#include <memory>
#include <optional>
#include <string>

namespace ostravel::frontend {

// One control of the model and the peer that shows it. Each sync compares
// the control with what was last applied and hands the peer only what
// differs, in one order for every toolkit: the rectangle first, then what
// the kind shows, visibility last, so that a control never shows up where it
// was. A label's text is fitted again when its width, text or font changes.
class ControlMirror {
public:
    ControlMirror(const runtime::Control& control, std::unique_ptr<ControlPeer> peer);
    ControlMirror(const ControlMirror&) = delete;
    ControlMirror& operator=(const ControlMirror&) = delete;

    const runtime::Control& control() const { return control_; }
    ControlPeer& peer() const { return *peer_; }

    void sync();

private:
    void syncText(const runtime::Label& label, bool widthChanged);

    const runtime::Control& control_;
    std::unique_ptr<ControlPeer> peer_;
    std::optional<PixelRect> rect_;
    std::optional<bool> visible_;
    std::optional<std::string> text_;    // a label's
    std::optional<runtime::Font> font_;  // a label's
};

}  // namespace ostravel::frontend
