#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>
#include <unordered_map>

class QWidget;
struct xcb_connection_t;

namespace ostravel::gui {

// Which top-level windows the X server reports as wholly covered by others.
// A won level goes on running under the next one, but nobody can see it, so
// the front end need not repaint it: with LEVEL7 over six others that is five
// in six of the frames painted. Elsewhere than on X (offscreen, Wayland) no
// window is ever reported covered, and neither is any under a compositor.
class CoveredWindows final : public QAbstractNativeEventFilter {
public:
    // `onUncovered` is called when a window that was covered comes into view.
    explicit CoveredWindows(std::function<void()> onUncovered);
    ~CoveredWindows() override;
    CoveredWindows(const CoveredWindows&) = delete;
    CoveredWindows& operator=(const CoveredWindows&) = delete;

    // Starts following a top-level window once it has its native window;
    // before that, and for a window already followed, does nothing.
    void follow(QWidget* window);

    bool covered(const QWidget* window) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> onUncovered_;
    xcb_connection_t* connection_ = nullptr;
    std::unordered_map<std::uint32_t, bool> coveredById_;  // followed windows by X id
};

}  // namespace ostravel::gui
