#pragma once

#include "frontend/session/Session.h"

namespace ostravel::frontend::tests {

// A view that shows nothing: for tests of what the session and the theatre
// decide, not of what a front end shows.
class QuietView final : public SessionView {
public:
    void adoptWindow(runtime::Window&) override {}
    void syncWindows() override {}
    void showPress(const runtime::Window&, const runtime::Button&, runtime::Millis) override {}
    void thinkAfterPaint() override {}
};

}  // namespace ostravel::frontend::tests
