#pragma once

#include <QObject>

#include <functional>

namespace ostravel::desktop {

// Calls a function once the repaints asked for before it have been painted.
// Qt posts a widget's repaint at low event priority, so a call posted after it
// at that same priority is delivered after it; a zero-time timer or a queued
// call, at normal priority, would run first and hold the frame up.
class AfterRepaint final : public QObject {
public:
    explicit AfterRepaint(std::function<void()> call) : call_(std::move(call)) {}

    // Posts the call unless one is pending already.
    void post();

protected:
    bool event(QEvent* event) override;

private:
    std::function<void()> call_;
    bool pending_ = false;
};

}  // namespace ostravel::desktop
